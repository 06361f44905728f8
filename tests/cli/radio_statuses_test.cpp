// Every way a radio operation can end, through both of its paths: the status the job ends
// with and the exit_status of its line in the audit log are the one the table gives for
// its result.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "files/data_file.h"
#include "params/save_lists.h"
#include "platform/exit_status.h"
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
        {RadioResult::PORT_REFUSED, EXIT_NO_RADIO},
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
        test::ProgramRun r;
        {
            const PortHolder holder(c.held ? "radio.bin" : "held.bin");
            ASSERT_TRUE(holder.holding());
            r = test::run_job(c.args + sim + c.knobs);
        }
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
