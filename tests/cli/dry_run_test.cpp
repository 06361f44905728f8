// --dry-run of program and write: the radio identified and every check made, the question
// shown, and the job stopped where the real run begins to write, with what was on the bus
// decoded by sigrok-cli from the trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/exit_status.h"
#include "radio/program_radio.h"
#include "support/files.h"
#include "support/harness.h"
#include "support/job_run.h"
#include "support/sigrok.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using test::file_bytes;
using test::file_text;
using test::ProgramRun;

// A transaction as the decoder gives it ("S A0+ 22+ 5A+ P"), in words.
std::vector<std::string> words_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

struct BusUse {
    int eeprom_bytes_written = 0;  // data bytes sent to the EEPROM after its word address
    int eeprom_bytes_read = 0;
};

BusUse bus_use(const std::string& vcd) {
    const test::Decoded d = test::decode_with_sigrok(vcd);
    EXPECT_TRUE(d.ran) << d.why;
    BusUse use;
    for (const std::string& line : d.lines) {
        const std::vector<std::string> w = words_of(line);
        if (w.size() < 2) continue;
        const std::string device = w[1].substr(0, 2);
        const int bytes = static_cast<int>(w.size()) - 2 - (w.back() == "P" ? 1 : 0);
        if (device == "A0" || device == "A2") use.eeprom_bytes_written += bytes > 1 ? bytes - 1 : 0;
        if (device == "A1" || device == "A3") use.eeprom_bytes_read += bytes;
    }
    return use;
}

class DryRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(fs::path(QUILLON_SOURCE_DIR) / "docs/examples/FLEET.QDL", dir_ / "FLEET.QDL");
    }
    // A job in the test's directory on a simulated radio kept in radio.bin, its log and
    // backups beside it.
    ProgramRun job(const std::string& args, const std::string& knobs = "") {
        return test::run_job(args + " --log shop.log --backup-dir backups --radio sim:image=radio.bin,clock=virtual" + knobs,
                             dir_.path());
    }
    static bool says(const ProgramRun& r, const std::string& text) {
        return r.err.find("quillon: " + text) != std::string::npos;
    }
    size_t backups() const {
        return fs::exists(dir_ / "backups") ? static_cast<size_t>(std::distance(fs::directory_iterator(dir_ / "backups"), {})) : 0;
    }

    test::TempDir dir_{false};
};

TEST_F(DryRunTest, ProgramChecksAsksAndStopsBeforeTheFirstByteWritten) {
    ProgramRun r = job("program FLEET.QDL --dry-run --trace dry.vcd");
    ASSERT_EQ(r.status, EXIT_DONE) << r.err;
    EXPECT_TRUE(says(r, "Checking radio version")) << r.err;
    EXPECT_TRUE(says(r, "This set requires a  9.6MHz TCXO and 20.945MHz 2nd oscillator crystal.  Press 'Y' to start "
                        "programming\n"))
        << r.err;
    EXPECT_TRUE(says(r, std::string(DRY_RUN_PASSED) + "\n")) << r.err;
    EXPECT_EQ(r.err.find("question not answered"), std::string::npos) << r.err;
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), std::vector<uint8_t>(512, 0xFF));  // as it was made
    EXPECT_EQ(backups(), 0u);
    EXPECT_FALSE(fs::exists(dir_ / "shop.log")) << "a dry run did nothing to a radio";
    // On the bus: the identification, and block 1 asked whether it is there (the selcall
    // package needs it: its address acknowledged or not), no byte of the EEPROM read.
    const BusUse dry = bus_use((dir_ / "dry.vcd").string());
    EXPECT_EQ(dry.eeprom_bytes_written, 0);
    EXPECT_EQ(dry.eeprom_bytes_read, 0);

    // The real run after it does all that a dry run leaves out.
    r = job("program FLEET.QDL --yes --trace real.vcd");
    ASSERT_EQ(r.status, EXIT_DONE) << r.err;
    const BusUse real = bus_use((dir_ / "real.vcd").string());
    EXPECT_GT(real.eeprom_bytes_written, 250);
    EXPECT_GE(real.eeprom_bytes_read, 1024);  // the backup, then the read-back of both blocks
    EXPECT_EQ(backups(), 1u);
    const std::vector<uint8_t> programmed = file_bytes(dir_ / "radio.bin");
    EXPECT_NE(programmed, std::vector<uint8_t>(512, 0xFF));

    // A programmed radio: the dry run still writes nothing.
    r = job("program FLEET.QDL --dry-run");
    EXPECT_EQ(r.status, EXIT_DONE) << r.err;
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), programmed);
    EXPECT_EQ(backups(), 1u);
}

// Whatever the real run refuses, the dry run refuses with its status, having written
// nothing. (For a radio of undetermined type the real run goes on to make it whole, after
// its own question; the dry run only says what it is.)
TEST_F(DryRunTest, EndsAsTheRealRunWouldBeforeWriting) {
    struct Case {
        const char* knobs;
        int status;
        const char* said;
    };
    const Case cases[] = {
        {",hq520", EXIT_REFUSED, "Cannot program Standard set with Enhanced data."},
        {",eeprom=256", EXIT_REFUSED, "Radio memory size too small for customisation"},
        {",noid", EXIT_NO_RADIO, "Radio type cannot be determined."},
        {",dropout=0", EXIT_NO_RADIO, "Radio not connected or not switched on"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knobs);
        fs::remove(dir_ / "radio.bin");
        const ProgramRun dry = job("program FLEET.QDL --dry-run", c.knobs);
        EXPECT_EQ(dry.status, c.status) << dry.err;
        EXPECT_TRUE(says(dry, c.said)) << dry.err;
        const std::vector<uint8_t> held = file_bytes(dir_ / "radio.bin");
        EXPECT_EQ(held, std::vector<uint8_t>(held.size(), 0xFF));
        fs::remove(dir_ / "radio.bin");
        const ProgramRun real = job("program FLEET.QDL --yes", c.knobs);
        EXPECT_EQ(real.status, dry.status) << real.err;
    }
    // The option is for the commands that write.
    const ProgramRun read = job("read -o out.bin --dry-run");
    EXPECT_EQ(read.status, EXIT_USAGE);
    EXPECT_TRUE(says(read, "read: option '--dry-run' does not go with this command")) << read.err;
}

TEST_F(DryRunTest, WriteChecksTheImageAgainstTheRadioAndWritesNothing) {
    ASSERT_EQ(job("program FLEET.QDL --yes").status, EXIT_DONE);
    ASSERT_EQ(job("read -o held.bin").status, EXIT_DONE);
    fs::remove(dir_ / "radio.bin");  // a blank radio, for the programmed one's backup
    ASSERT_EQ(job("read -o blank.bin").status, EXIT_DONE);
    const std::vector<uint8_t> other = file_bytes(dir_ / "radio.bin");
    const size_t made = backups();

    ProgramRun r = job("write held.bin --dry-run --trace dry.vcd");
    ASSERT_EQ(r.status, EXIT_DONE) << r.err;
    EXPECT_TRUE(says(r, "Write held.bin into the radio, replacing what it holds.  Press 'Y' to start programming\n"))
        << r.err;
    EXPECT_TRUE(says(r, DRY_RUN_PASSED)) << r.err;
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), other);
    EXPECT_EQ(backups(), made);
    const BusUse dry = bus_use((dir_ / "dry.vcd").string());
    EXPECT_EQ(dry.eeprom_bytes_written, 0);
    EXPECT_EQ(dry.eeprom_bytes_read, 0);

    // An Enhanced image for an HQ520: refused as the real run refuses it.
    fs::remove(dir_ / "radio.bin");
    r = job("write held.bin --dry-run", ",hq520");
    EXPECT_EQ(r.status, EXIT_REFUSED) << r.err;
    EXPECT_TRUE(says(r, "Cannot program Standard set with Enhanced data.")) << r.err;
    EXPECT_EQ(r.err.find(DRY_RUN_PASSED), std::string::npos);
}

}  // namespace
}  // namespace quillon
