// One program per port, seen from the radio commands: while another process holds the
// simulated radio's image file, PROGRAM RADIO, UPLOAD DATA and the Eeprom Page say so and
// put nothing on the bus; once it has gone, the radio is used with what it left in the file.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "radio/audit_log.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/radio_link.h"
#include "shell/page_machine.h"
#include "support/customisation.h"
#include "support/radio_commands.h"

namespace quillon {
namespace {

namespace E = enhanced;

// Another program on the radio: a process that locks the image file, and when told to go
// writes its own content into it and ends.
class OtherProgram {
public:
    OtherProgram(const std::string& image, std::vector<uint8_t> leaves) {
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(go[1]);
            const int fd = ::open(image.c_str(), O_RDWR);
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
            char c;
            while (::read(go[0], &c, 1) > 0) {
            }
            const bool written = ::pwrite(fd, leaves.data(), leaves.size(), 0) == static_cast<ssize_t>(leaves.size());
            ::_exit(written ? 0 : 3);
        }
        ::close(ready[1]);
        ::close(go[0]);
        go_ = go[1];
        char ok = 0;
        holding_ = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
        ::close(ready[0]);
    }
    ~OtherProgram() { end(); }
    bool holding() const { return holding_; }
    pid_t pid() const { return pid_; }
    void end() {
        if (go_ < 0) return;
        ::close(go_);
        go_ = -1;
        int status = 0;
        ::waitpid(pid_, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

private:
    pid_t pid_ = -1;
    int go_ = -1;
    bool holding_ = false;
};

class PortClaimTest : public test::RadioCommandTest {
protected:
    std::string image_path() const { return (dir_ / "radio.bin").string(); }
    std::string in_use(pid_t pid) const {
        return "error Radio port in use by another program (pid " + std::to_string(pid) + ")";
    }
};

TEST_F(PortClaimTest, CommandsSayWhoHasThePortAndLeaveTheBusAlone) {
    install_sim("hq523,image=" + image_path());
    const std::vector<uint8_t> before = eeprom();
    test::fill_enhanced_customisation();
    OtherProgram other(image_path(), test::test_pattern(512));
    ASSERT_TRUE(other.holding());
    sim().clear_trace();
    const std::string log = (dir_ / "shop.log").string();
    set_audit_log(log);

    struct Case {
        PageId page;
        const char* keys;
    };
    for (const Case& c : {Case{PAGE_CHANNEL_DATA, "<F1> "}, Case{PAGE_CHANNEL_DATA, "<F2> "}}) {
        screen_.clear();
        run_pages(c.page, c.keys);
        EXPECT_EQ(screen_.since("error").front(), in_use(other.pid())) << screen_.dump();
    }
    const PageDef eeprom_page = page_def(PAGE_EEPROM);
    draw_page(eeprom_page);
    current_field() = 1;
    screen_.clear();
    keys("5A<TAB> <F2> <F8>");  // a byte typed, then a compare: each refused with the message
    run_page(eeprom_page);
    int said = 0;
    for (const std::string& e : screen_.events()) said += e == in_use(other.pid()) ? 1 : 0;
    EXPECT_EQ(said, 2) << screen_.dump();
    // Each refusal is logged as such: no radio was asked, so none is named.
    set_audit_log("");
    std::ifstream in(log);
    int logged = 0;
    for (std::string line; std::getline(in, line); ++logged) {
        EXPECT_NE(line.find("\"radio\":null,\"serial\":null,"), std::string::npos) << line;
        EXPECT_NE(line.find("Radio port in use by another program (pid " + std::to_string(other.pid()) + ")\",\"exit_status\":7,"),
                  std::string::npos)
            << line;
    }
    EXPECT_EQ(logged, 4);
    in.close();
    std::remove(log.c_str());

    EXPECT_TRUE(bus_lines().empty()) << bus_trace();
    EXPECT_EQ(eeprom(), before);
    EXPECT_TRUE(test::ProgramTest::HasFailure() || files() == std::vector<std::string>{"radio.bin"});

    // The other program ends, leaving its content in the file: that is what is read now.
    other.end();
    restart();
    screen_.clear();
    run_pages(PAGE_CHANNEL_DATA, "<F2>x");
    EXPECT_EQ(screen_.since("error").front().rfind("error Radio port in use", 0), std::string::npos) << screen_.dump();
    EXPECT_EQ(eeprom(), test::test_pattern(512)) << screen_.dump() << bus_trace().substr(0, 300);
    EXPECT_EQ(std::vector<uint8_t>(eeprom_image().begin(), eeprom_image().end()), test::test_pattern(512));
}

}  // namespace
}  // namespace quillon
