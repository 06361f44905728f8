// Every way a radio operation can end, through both of its paths: the status the job ends
// with and the exit_status of its line in the audit log are the one the table gives for
// its result.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "files/data_file.h"
#include "params/save_lists.h"
#include "platform/exit_status.h"
#include "platform/port_io.h"
#include "platform/port_lock.h"
#include "radio/link/radio_link.h"
#include "radio/radio_result.h"
#include "support/customisation.h"
#include "support/files.h"
#include "support/harness.h"
#include "support/job_run.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

TEST(RadioResults, EachGivesTheStatusOfTheTable) {
    struct Row {
        RadioResult result;
        int status;
    };
    const Row rows[] = {
        {RadioResult::DONE, EXIT_DONE},
        {RadioResult::DIFFERENT, EXIT_DIFFERENT},
        {RadioResult::REFUSED, EXIT_REFUSED},
        {RadioResult::DECLINED, EXIT_REFUSED},
        {RadioResult::INVALID, EXIT_REFUSED},
        {RadioResult::NO_RADIO, EXIT_NO_RADIO},
        {RadioResult::TYPE_UNKNOWN, EXIT_NO_RADIO},
        {RadioResult::READ_FAILED, EXIT_NO_RADIO},
        {RadioResult::PORT_REFUSED, EXIT_PORT_IN_USE},
        {RadioResult::PORT_UNAVAILABLE, EXIT_PORT_UNAVAILABLE},
        {RadioResult::WRITE_FAILED, EXIT_WRITE_FAILED},
        {RadioResult::VERIFY_FAILED, EXIT_WRITE_FAILED},
        {RadioResult::BACKUP_FAILED, EXIT_FILE_ERROR},
        {RadioResult::FILE_FAILED, EXIT_FILE_ERROR},
    };
    ASSERT_EQ(std::size(rows), static_cast<size_t>(RADIO_RESULT_COUNT));
    for (const Row& r : rows) EXPECT_EQ(exit_status_of(r.result), r.status) << static_cast<int>(r.result);
}

// A process that holds the simulated radio's image file, as another program on the port.
class PortHolder {
public:
    explicit PortHolder(const char* image) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            const int fd = ::open(image, O_RDWR | O_CREAT, 0644);
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
            if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char ok = 0;
        holding_ = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
        ::close(ready[0]);
    }
    ~PortHolder() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;
    bool holding() const { return holding_; }

private:
    pid_t pid_ = -1;
    bool holding_ = false;
};

// Printer ports that are granted and answer nothing: the lpt link opens, its lock decides.
class SilentPorts final : public PortIoCalls {
public:
    int ioperm(unsigned long, unsigned long, int) override { return 0; }
    uint8_t inb(uint16_t) override { return 0xFF; }
    void outb(uint8_t, uint16_t) override {}
};

class RadioStatusTest : public test::ProgramTest {
protected:
    // The last line of the log and the status it records.
    static std::string last_line(const std::string& log) {
        const size_t end = log.find_last_of('\n');
        if (end == std::string::npos) return "";
        const size_t start = log.find_last_of('\n', end - 1);
        return log.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
    }
    static std::string logged_status(const std::string& line) {
        const std::string key = "\"exit_status\":";
        const size_t at = line.find(key);
        return at == std::string::npos ? "<missing>" : line.substr(at + key.size(), line.find(',', at) - at - key.size());
    }

    test::TempDir dir_;
};

TEST_F(RadioStatusTest, EveryResultEndsTheJobAndItsLogLineWithTheStatusOfTheTable) {
    test::fill_enhanced_customisation();
    ASSERT_EQ(save_data_file("FLEET.QDL", DATA_VERSION_CURRENT, enhanced_save_list()), -1);
    const std::string sim = " --log shop.log --radio sim:image=radio.bin,twr=0,clock=virtual";
    struct Case {
        RadioResult result;
        const char* args;
        const char* knobs;
        bool programmed;  // the radio holds FLEET.QDL first
        bool held;        // another program has the port
        const char* result_text;  // how the line says it ended
        bool unlockable = false;  // the printer ports' lock files cannot be made
    };
    const Case cases[] = {
        {RadioResult::DONE, "program FLEET.QDL --yes", "", false, false, "Programming completed"},
        {RadioResult::DIFFERENT, "verify FLEET.QDL", ",flip=0x2B", true, false, "Differences found"},
        {RadioResult::REFUSED, "program FLEET.QDL --yes", ",hq520", false, false, "Cannot program Standard set"},
        {RadioResult::DECLINED, "program FLEET.QDL", "", false, false, "Not confirmed: nothing written"},
        {RadioResult::INVALID, "upload -o UP.QDL", "", false, false, "Radio customisation has been corrupted"},
        {RadioResult::NO_RADIO, "read -o out.bin", ",dropout=0", false, false, "Radio not connected"},
        {RadioResult::TYPE_UNKNOWN, "upload -o UP.QDL", ",noid", false, false, "Radio type cannot be determined"},
        // The clock held after each acknowledge longer than a read waits for it.
        {RadioResult::READ_FAILED, "read -o out.bin", ",stretch=40000", false, false, "Loading from radio failed"},
        {RadioResult::PORT_REFUSED, "read -o out.bin", "", false, true, "Radio port in use by another program"},
        // The printer ports opened, but where their lock file should be stands a directory.
        {RadioResult::PORT_UNAVAILABLE, "read -o out.bin", " --radio lpt", false, false, "Radio port cannot be locked",
         true},
        {RadioResult::WRITE_FAILED, "program FLEET.QDL --yes", ",dropout=100", false, false, "Writing to radio failed"},
        {RadioResult::VERIFY_FAILED, "program FLEET.QDL --yes", ",flip=0x2B", false, false, "Data verification error"},
        {RadioResult::BACKUP_FAILED, "program FLEET.QDL --yes --backup-dir /proc/self", "", false, false,
         "Cannot back up the radio's present data"},
        {RadioResult::FILE_FAILED, "read -o /proc/self/out.bin", "", false, false, "/proc/self/out.bin: "},
        // The radio read whole, its data file not written: the line says so, as the status.
        {RadioResult::FILE_FAILED, "upload -o /proc/self/UP.QDL", "", true, false, "Unable to open output file"},
    };
    std::set<RadioResult> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + std::string(c.knobs));
        fs::remove(dir_ / "radio.bin");
        fs::remove(dir_ / "out.bin");
        if (c.programmed) {
            ASSERT_EQ(test::run_job("program FLEET.QDL --yes" + sim).status, 0);
        }
        const std::string before = test::file_text(dir_ / "shop.log");
        SilentPorts ports;
        if (c.unlockable) {
            fs::create_directories(dir_ / "locks" / port_lock_name("lpt-0x378"));
            fs::create_directories(dir_ / "parport");  // no port the kernel lists
            set_link_system({&ports, (dir_ / "parport").string(), (dir_ / "locks").string()});
        }
        test::ProgramRun r;
        {
            const PortHolder holder(c.held ? "radio.bin" : "held.bin");
            ASSERT_TRUE(holder.holding());
            r = test::run_job(c.args + sim + c.knobs);
        }
        set_link_system(LinkSystem{});
        const std::string log = test::file_text(dir_ / "shop.log");
        ASSERT_EQ(log.size() > before.size() ? log.compare(0, before.size(), before) : 1, 0) << "one line more:\n" << log;
        const std::string line = last_line(log);
        EXPECT_EQ(r.status, exit_status_of(c.result)) << r.err;
        EXPECT_EQ(logged_status(line), std::to_string(r.status)) << line;
        EXPECT_NE(line.find("\"result\":\"" + std::string(c.result_text)), std::string::npos) << line;
        seen.insert(c.result);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(RADIO_RESULT_COUNT)) << "a result without its case";
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// Printer ports this user may not touch: neither ioperm nor /dev/port.
class ForbiddenPorts final : public PortIoCalls {
public:
    int ioperm(unsigned long, unsigned long, int) override {
        errno = EPERM;
        return -1;
    }
    int open(const char*, int) override {
        errno = EACCES;
        return -1;
    }
};

// A link named right that cannot be opened (no adapter there, no permission for the
// ports) is the radio port's status, 8; a link named wrong is the command line's, 2. A job
// that does not use the radio does not open the link.
TEST_F(RadioStatusTest, APortThatCannotBeOpenedIsEightALinkNamedWrongTwo) {
    test::fill_enhanced_customisation();
    ASSERT_EQ(save_data_file("FLEET.QDL", DATA_VERSION_CURRENT, enhanced_save_list()), -1);
    const std::vector<std::pair<std::string, int>> cases = {
        {"read -o out.bin --radio i2c:/dev/i2c-99", EXIT_PORT_UNAVAILABLE},
        {"program FLEET.QDL --yes --radio i2c:/dev/null", EXIT_PORT_UNAVAILABLE},  // no adapter
        {"verify FLEET.QDL --radio sim:image=" + dir_.path().string(), EXIT_PORT_UNAVAILABLE},
        {"read -o out.bin --radio i2c:", EXIT_USAGE},
        {"read -o out.bin --radio lpt:0xZZ", EXIT_USAGE},
        {"read -o out.bin --radio sim:hq999", EXIT_USAGE},
        {"read -o out.bin --radio parport", EXIT_USAGE},
        {"show FLEET.QDL --radio i2c:/dev/i2c-99 --backup-dir /proc/self/none", EXIT_DONE},
        {"export FLEET.QDL --radio sim:hq999", EXIT_DONE},
    };
    for (const auto& [args, status] : cases) {
        const test::ProgramRun r = test::run_job(args + " --log shop.log");
        EXPECT_EQ(r.status, status) << args << "\n" << r.err;
        if (status == EXIT_PORT_UNAVAILABLE) {
            EXPECT_EQ(r.err.find("Usage:"), std::string::npos) << r.err;
            EXPECT_EQ(r.err.rfind("quillon: " + args.substr(0, args.find(' ')) + ": --radio ", 0), 0u) << r.err;
        }
    }
    EXPECT_FALSE(fs::exists(dir_ / "out.bin"));
    EXPECT_EQ(test::file_text(dir_ / "shop.log"), "");  // none of them reached a radio

    ForbiddenPorts ports;
    fs::create_directories(dir_ / "parport");
    set_link_system({&ports, (dir_ / "parport").string(), (dir_ / "locks").string()});
    const test::ProgramRun r = test::run_job("read -o out.bin --radio lpt");
    set_link_system(LinkSystem{});
    EXPECT_EQ(r.status, EXIT_PORT_UNAVAILABLE);
    EXPECT_NE(r.err.find("no access to the printer ports"), std::string::npos) << r.err;

    // The screens program, before any terminal is asked for.
    const test::ProgramRun screens = test::run_program("--radio i2c:/dev/i2c-99 </dev/null", dir_.path());
    EXPECT_EQ(screens.status, EXIT_PORT_UNAVAILABLE) << screens.err;
    EXPECT_EQ(screens.err.rfind("quillon: --radio i2c: ", 0), 0u) << screens.err;
}

}  // namespace
}  // namespace quillon
