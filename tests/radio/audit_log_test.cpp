// The audit log: what a programming run, an upload and the Eeprom Page write into it, the
// bytes a failed read-back names, the JSON it writes for awkward texts, a log that cannot be
// written, several programs appending to one log, and where the backups go.
#include "radio/audit_log.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "platform/sha256.h"
#include "platform/version.h"
#include "platform/stop_signals.h"
#include "radio/eeprom_page.h"
#include "radio/radio_backup.h"
#include "shell/page_machine.h"
#include "support/customisation.h"
#include "support/radio_commands.h"

namespace quillon {
namespace {

namespace E = enhanced;

// A file that does not exist gives an empty list rather than an error, so a test that expects a
// log line fails on the count when nothing was logged.
std::vector<std::string> lines_of(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The raw JSON value of a top-level field: a string without its quotes, or the literal.
std::string field(const std::string& line, const std::string& name) {
    // The key is searched with its quotes and colon, and the first match counts. For
    // "exit_status":0, the value starts at the 0 and ends before the comma. A string ends at the
    // next quote and is not unescaped, so tests of texts with escaped quotes search the whole line
    // instead.
    const std::string key = "\"" + name + "\":";
    const size_t at = line.find(key);
    // A field that is absent must not look like one that is there and null, which comes back as
    // the text null.
    if (at == std::string::npos) return "<missing>";
    size_t from = at + key.size();
    if (line[from] == '"') return line.substr(from + 1, line.find('"', from + 1) - from - 1);
    return line.substr(from, line.find_first_of(",}", from) - from);
}

// The characters are copied into the returned string before the temporary result that owns them
// goes away.
std::string sha_of(const std::vector<uint8_t>& bytes) { return sha256_hex(bytes).data(); }

// Fixture for tests that need the simulated radio and a log of their own. The log lies in the
// test's directory, beside the backups that a run makes when no backup directory is set.
class AuditLogTest : public test::RadioCommandTest {
protected:
    void SetUp() override {
        RadioCommandTest::SetUp();
        set_audit_log(log_.string());
    }
    // Log and backup directory are set through free functions and outlive the test object, so both
    // are put back here, before the base fixture is torn down. The error text is required by the
    // call but of no interest at this point.
    void TearDown() override {
        set_audit_log("");
        char error[200];
        set_backup_directory("", error, sizeof error);
        RadioCommandTest::TearDown();
    }
    // The radio gets a known 512-byte content, whose first four bytes give the serial number
    // 030A1118 seen in the log lines. The trace is cleared last, so that it starts with what the
    // test itself does.
    void install(const char* options) {
        install_sim(options);
        load_radio(test::test_pattern(512));
        sim().clear_trace();
    }
    std::vector<std::string> log_lines() const { return lines_of(log_); }

    std::filesystem::path log_ = dir_ / "shop.log";
};

// One key sequence does both jobs: F1 and y program the radio, F2 uploads from it. Each job leaves
// one line, in that order, and the two are then compared with each other.
TEST_F(AuditLogTest, AProgrammingRunAndTheUploadAfterItAgreeOnTheImage) {
    install("hq523");
    test::fill_enhanced_customisation();
    run_pages(PAGE_CHANNEL_DATA, "<F1>y<F2>");
    const std::vector<std::string> lines = log_lines();
    ASSERT_EQ(lines.size(), 2u) << screen_.dump();
    const std::string& program = lines[0];
    // Searching backwards from position 0 can match nowhere but at the start, so this also fixes
    // time and operation as the first two fields. The time is the test's fixed clock, which gives
    // the backup its name too.
    EXPECT_EQ(program.rfind("{\"time\":\"1996-01-01T00:00:00+00:00\",\"operation\":\"program\"", 0), 0u) << program;
    EXPECT_EQ(field(program, "link"), "sim:hq523");
    EXPECT_EQ(field(program, "radio"), "HQ523");
    EXPECT_EQ(field(program, "serial"), "030A1118");
    EXPECT_EQ(field(program, "backup"), "radio-030A1118-19960101-000000.bin");
    EXPECT_EQ(field(program, "result"), "Programming completed");
    EXPECT_EQ(field(program, "exit_status"), "0");
    EXPECT_EQ(field(program, "image_bytes"), "512");
    EXPECT_EQ(field(program, "image_sha256"), sha_of(eeprom())) << "the hash is of what the radio now holds";
    // The text compared is 17 characters long, closing brace included. Taking it from the end
    // checks that the list is empty and that it is the last field.
    EXPECT_EQ(program.substr(program.size() - 17), "\"differences\":[]}");

    const std::string& upload = lines[1];
    EXPECT_EQ(field(upload, "operation"), "upload");
    EXPECT_EQ(field(upload, "result"), "Upload completed");
    // Nothing writes to the radio between the two jobs, so the image read back by the upload must
    // hash to what the programming run left there.
    EXPECT_EQ(field(upload, "image_sha256"), field(program, "image_sha256"));
    // An upload writes nothing to the radio, so there is no earlier content to save and the field
    // is null, not an empty name.
    EXPECT_EQ(field(upload, "backup"), "null");
}

// The cases differ in how far the run gets. A radio that does not answer is logged as "none", one
// that answers without a recognisable type as "unknown", and both end with status 4. A refused
// confirmation gives 3, a write that breaks off gives 5, and by then the type is known.
TEST_F(AuditLogTest, EachEndOfARunIsLoggedInTheProgramsWords) {
    struct Case {
        const char* options;
        const char* keys;
        const char* result;
        const char* status;
        const char* radio;
    };
    const Case cases[] = {
        {"dropout=0", "<F1> ", "Radio not connected or not switched on", "4", "none"},
        {"hq523", "<F1>N", "Not confirmed: nothing written", "3", "HQ523"},
        {"hq523,dropout=100", "<F1>y ", "Writing to radio failed", "5", "HQ523"},
        {"hq523,noid", "<F2> ", "Radio type cannot be determined. Please switch off and on again", "4", "unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        restart();
        // Lines are appended, so the line of the case before has to go, or the count of one below
        // would fail. Removing a file that is not there is no error.
        std::filesystem::remove(log_);
        install(c.options);
        test::fill_enhanced_customisation();
        run_pages(PAGE_CHANNEL_DATA, c.keys);
        const std::vector<std::string> lines = log_lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(field(lines[0], "result"), c.result);
        EXPECT_EQ(field(lines[0], "exit_status"), c.status);
        EXPECT_EQ(field(lines[0], "radio"), c.radio);
        // A hash is expected in the one case where writing had begun, status 5. It is that of the
        // whole intended image, not of the half-written radio. In the other cases nothing was
        // written and the field is null.
        EXPECT_EQ(field(lines[0], "image_sha256"), std::string(c.status) == "5" ? sha_of([&] {
            // The expected image is built in a copy, so the program's own image stays as the run
            // left it.
            std::vector<uint8_t> intended(eeprom_image().begin(), eeprom_image().end());
            // Bytes 0 to 3 hold the radio's serial number. They come from the pattern loaded into
            // the radio, because a run leaves them as they are there.
            std::copy_n(test::test_pattern(4).begin(), 4, intended.begin());
            intended[34] = 0xC0;  // what the run meant to leave: committed
            return intended;
        }())
                                                                                : "null");
    }
}

// The simulated radio is told to spoil one byte, so the read-back differs from the image at a
// known address. The log must give that address, both values and the parameter stored there.
TEST_F(AuditLogTest, AFailedReadBackNamesEveryDifferingByteAndItsParameter) {
    struct Case {
        const char* options;
        int address;
        const char* parameter;
    };
    // Address 40 lies in the first channel record, so its parameter name carries the channel.
    // Address 300 belongs to a parameter that exists once and has no such suffix.
    for (const Case& c : {Case{"hq523,flip=40", 40, "RX frequencies [channel 1]"},
                          Case{"hq523,flip=300", 300, "Group call identity"}}) {
        SCOPED_TRACE(c.options);
        restart();
        // The backups of the case before go as well as its log, so each case starts with an empty
        // directory.
        for (const std::string& name : files()) std::filesystem::remove(dir_ / name);  // log and backups
        install(c.options);
        test::fill_enhanced_customisation();
        run_pages(PAGE_CHANNEL_DATA, "<F1>y ");
        const std::vector<std::string> lines = log_lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(field(lines[0], "result"), "Data verification error");
        EXPECT_EQ(field(lines[0], "exit_status"), "5");
        char expected[160];
        // The expected value is taken from the image after the run, since the run fills it from
        // the parameters.
        const uint8_t byte = eeprom_image()[static_cast<size_t>(c.address)];
        // The flip changes bit 0, hence the found value is the byte XOR 1. Addresses are padded to
        // three hex digits: 40 becomes 0x028, 300 becomes 0x12C. The text runs from the opening to
        // the closing bracket, so a second difference in the list would fail the test too.
        std::snprintf(expected, sizeof expected,
                      "\"differences\":[{\"address\":\"0x%03X\",\"expected\":\"0x%02X\",\"found\":\"0x%02X\","
                      "\"parameter\":\"%s\"}]}",
                      c.address, byte, byte ^ 1, c.parameter);
        EXPECT_NE(lines[0].find(expected), std::string::npos) << lines[0];
    }
}

TEST_F(AuditLogTest, ABackupThatCouldNotBeMadeIsNotNamed) {
    install("hq523");
    // The backup directory is a plain file by the time the radio is read.
    char error[300];
    // Setting the directory must succeed while it can still be made. The failure is meant to come
    // later, during the run.
    ASSERT_TRUE(set_backup_directory((dir_ / "backups").string(), error, sizeof error)) << error;
    std::filesystem::remove(dir_ / "backups");
    // The stream is a temporary and closes at the end of this statement, so the plain file is in
    // place before the run looks for its directory.
    std::ofstream(dir_ / "backups") << "not a directory";
    test::fill_enhanced_customisation();
    run_pages(PAGE_CHANNEL_DATA, "<F1>y ");
    const std::vector<std::string> lines = log_lines();
    ASSERT_EQ(lines.size(), 1u);
    // The backup comes before the first write, so its failure ends the run with the radio
    // untouched. The radio has been read by then, which is why the serial number is known while
    // backup and hash are null.
    EXPECT_EQ(field(lines[0], "result"), "Cannot back up the radio's present data - nothing written");
    EXPECT_EQ(field(lines[0], "exit_status"), "6");
    EXPECT_EQ(field(lines[0], "backup"), "null");
    EXPECT_EQ(field(lines[0], "serial"), "030A1118") << "the radio was read";
    EXPECT_EQ(field(lines[0], "image_sha256"), "null") << "nothing was written";
}

// These tests format an entry directly, without a radio or a file, so time, link and origin can be
// chosen freely.
TEST(AuditLogLine, TextsAreValidJsonWhateverTheyHold) {
    struct Case {
        std::string file;
        const char* json;
    };
    const Case cases[] = {
        {"JOBS\\RADIO\"7\".QDL", "\"file\":\"JOBS\\\\RADIO\\\"7\\\".QDL\""},
        {"a\tb\nc\x01\x7f", "\"file\":\"a\\tb\\nc\\u0001\\u007f\""},
        {"M\xc3\xbcller \xe2\x82\xac.QDL", "\"file\":\"M\xc3\xbcller \xe2\x82\xac.QDL\""},
        {"bad\xff\xc3(\xed\xa0\x80.QDL", "\"file\":\"bad\\ufffd\\ufffd(\\ufffd\\ufffd\\ufffd.QDL\""},
        {"", "\"file\":null"},
    };
    for (const Case& c : cases) {
        AuditEntry e;
        e.operation = "write";
        e.file = c.file;
        const std::string line =
            audit_log_line(e, DateTime{2026, 12, 24, 1, 2, 3, -150}, "i2c:/dev/i2c-1", {"anna", "bench\"2"});
        EXPECT_NE(line.find(c.json), std::string::npos) << line;
        // The expected start fixes the order of the leading fields. The offset of -150 minutes is
        // written as -02:30, and the quote in the host name is escaped like one in a file name.
        EXPECT_EQ(line.rfind("{\"time\":\"2026-12-24T01:02:03-02:30\",\"operation\":\"write\",\"user\":\"anna\","
                             "\"host\":\"bench\\\"2\",\"version\":\"" + std::string(PROGRAM_VERSION) +
                                 "\",\"link\":\"i2c:/dev/i2c-1\",\"radio\":null,\"serial\":null,",
                             0),
                  0u)
            << line;
        // One entry is one line, so a newline inside a text must not reach the log as such. The
        // second case has one in its file name.
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

TEST(AuditLogLine, AnOriginNotFoundAndAFileWithoutHashAreNull) {
    AuditEntry e;
    e.operation = "upload";
    e.file = "UP.QDL";
    // The message is given as the screen shows it. The log keeps the sentence and drops the
    // request for a key together with the blanks before it.
    e.result = "Radio customisation has been corrupted or is invalid for an Enhanced set.  No data uploaded.  "
               "Press any key to continue";
    const std::string line = audit_log_line(e, DateTime{}, "sim", {"", ""});
    EXPECT_NE(line.find("\"user\":null,\"host\":null,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"file\":\"UP.QDL\",\"file_sha256\":null,"), std::string::npos) << line;
    EXPECT_NE(line.find("\"result\":\"Radio customisation has been corrupted or is invalid for an Enhanced set.  "
                        "No data uploaded.\","),
              std::string::npos)
        << line;
}

TEST(AuditLogLine, DifferencesCarryTheirParameterOrNull) {
    AuditEntry e;
    e.operation = "verify";
    // The first difference has no parameter name and must give null, the second has quotes in its
    // name and must give them escaped.
    e.differences = {{0x04B, 0xFF, 0x00, ""}, {0x1FF, 0x12, 0x13, "Custom \"decode\" tones"}};
    const std::string line = audit_log_line(e, DateTime{}, "sim");
    // Comparing from the key to the end of the line shows that both differences keep their order
    // and that nothing follows the list.
    EXPECT_EQ(line.substr(line.find("\"differences\"")),
              "\"differences\":[{\"address\":\"0x04B\",\"expected\":\"0xFF\",\"found\":\"0x00\",\"parameter\":null},"
              "{\"address\":\"0x1FF\",\"expected\":\"0x12\",\"found\":\"0x13\","
              "\"parameter\":\"Custom \\\"decode\\\" tones\"}]}");
}

// Two uploads run with a log that cannot be opened. The failure is to be shown at the first one
// and not repeated, and neither upload may be held up by it.
TEST_F(AuditLogTest, ALogThatCannotBeWrittenIsSaidOnceAndTheJobsGoOn) {
    struct Case {
        const char* name;
        bool fifo;  // a named pipe nobody reads: the job must not wait for a reader
        const char* said;
    };
    const Case cases[] = {
        {"no such dir/shop.log", false, "no such dir/shop.log: No such file or directory"},
        {"shop.fifo", true, "shop.fifo: No such device or address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        install("hq523");
        log_ = dir_ / c.name;
        if (c.fifo) {
            // Opening a pipe for writing normally waits until someone reads it. The expected
            // reason, "No such device or address", is what a non-blocking open reports when there
            // is no reader.
            ASSERT_EQ(::mkfifo(log_.c_str(), 0600), 0);
        }
        set_audit_log(log_.string());
        run_pages(PAGE_CHANNEL_DATA, "<F2>x <F2>x");  // each upload warns of the pattern, a key each
        // The message is counted in the recorded screen events, since a box that was shown and
        // closed again need not be in the final picture.
        int said = 0;
        for (const std::string& e : screen_.events())
            if (e.starts_with("error Cannot write the log")) ++said;
        EXPECT_EQ(said, 1) << screen_.dump();
        // The box wraps the long path; its end and the reason are what must be read.
        EXPECT_NE(screen_.dump().find(c.said), std::string::npos) << screen_.dump();
        // The result of the job is checked besides the message: the upload has to set the radio
        // type although its log line was lost.
        EXPECT_EQ(E::radio_type().choice().index, 3);
        // This takes the pipe away again. In the first case there is nothing to remove, which is
        // no error.
        std::filesystem::remove(log_);
    }
}

TEST_F(AuditLogTest, SeveralProgramsAppendWholeLinesToOneLog) {
    install("hq523");
    // Four processes with 200 entries each make 800 lines, enough for the writers to overlap.
    constexpr int WRITERS = 4, ENTRIES = 200;
    std::vector<pid_t> children;
    for (int w = 0; w < WRITERS; ++w) {
        const pid_t child = ::fork();
        // The child leaves through _exit, so it neither returns into the test runner nor runs the
        // parent's cleanup. It makes no test assertions and tells its outcome by its exit status.
        if (child == 0) {
            AuditEntry e;
            e.operation = "read";
            e.file = std::string(3000, static_cast<char>('a' + w));  // lines longer than a pipe's atomic write
            // File name and image both come from the writer's number: writer 2 logs a name of 3000
            // times c and an image of 512 bytes of 2. Parts of two writers' lines mixed into one
            // can thus be recognised.
            e.image.assign(512, static_cast<uint8_t>(w));
            for (int i = 0; i < ENTRIES; ++i) audit_log_record(e);
            ::_exit(0);
        }
        children.push_back(child);
    }
    // The log is read after every child has ended, when no more lines can arrive.
    for (const pid_t c : children) {
        int status = 0;
        ::waitpid(c, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::vector<std::string> lines = log_lines();
    ASSERT_EQ(lines.size(), static_cast<size_t>(WRITERS * ENTRIES));
    for (const std::string& l : lines) {
        ASSERT_EQ(l.rfind("{\"time\":", 0), 0u) << l.substr(0, 80);
        ASSERT_EQ(l.substr(l.size() - 2), "]}");
        const std::string file = field(l, "file");
        // All 3000 characters must equal the first one, so a piece of another writer's line inside
        // the name shows up.
        ASSERT_EQ(file, std::string(3000, file[0]));
        // The letter leads back to the writer's number, c minus a being 2, and so to the image
        // whose hash the same line must carry.
        EXPECT_EQ(field(l, "image_sha256"), sha_of(std::vector<uint8_t>(512, static_cast<uint8_t>(file[0] - 'a'))));
    }
}

TEST_F(AuditLogTest, TheEepromPageLogsEachByteWrittenAndEachCompare) {
    install("hq523,twr=0");  // the compare follows the byte at once
    const PageDef page = page_def(PAGE_EEPROM);
    draw_page(page);
    current_field() = 1;
    // The keys enter the value 5A, write it and start the compare. The two jobs must leave two
    // separate lines in that order.
    keys("5A<F2><F8>");
    run_page(page);
    const std::vector<std::string> lines = log_lines();
    ASSERT_EQ(lines.size(), 2u) << screen_.dump();
    EXPECT_EQ(field(lines[0], "operation"), "eeprom-byte");
    EXPECT_EQ(field(lines[0], "result"), "Byte 0x000 set to 0x5A");
    EXPECT_EQ(field(lines[1], "operation"), "compare");
    // Byte 0 is the first byte of the serial number, so writing 5A there turns 030A1118 into
    // 5A0A1118. The compare logs the number as it stands in the radio after the write.
    EXPECT_EQ(field(lines[1], "serial"), "5A0A1118");
    EXPECT_EQ(field(lines[1], "image_sha256"), sha_of(eeprom()));
}

// SIGTERM on the Eeprom Page, at a moment the simulated radio chooses: a byte being written
// is written first, a compare that has written nothing stops there; each leaves its line,
// with the status the program ends with.
TEST_F(AuditLogTest, TheEepromPagesOperationsLeaveTheirLinesUnderASignal) {
    struct Case {
        const char* knob;
        std::vector<std::pair<std::string, std::string>> lines;  // operation, result
        const char* statuses;                                      // of the lines, in order
    };
    // Status 143 is 128 plus 15, the number of SIGTERM. In the first case the signal comes during
    // the byte write, which is finished and logged with 143. In the second the byte is logged with
    // 0 before the signal stops the compare.
    const Case cases[] = {
        {"signal=TERM:0", {{"eeprom-byte", "Byte 0x000 set to 0x5A"}}, "143"},
        {"signal=TERM:1",
         {{"eeprom-byte", "Byte 0x000 set to 0x5A"}, {"compare", "Stopped by SIGTERM before anything was written"}},
         "0,143"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(log_);
        // The block runs in a child process, so what it changes in memory is lost to the test. The
        // log file on disk and the exit status are what can be judged afterwards. If the signal
        // did not end the program, the block would leave with 0 and the expectation would fail.
        EXPECT_EXIT(
            {
                install((std::string("hq523,twr=0,") + c.knob).c_str());
                install_stop_signals(nullptr);
                const PageDef page = page_def(PAGE_EEPROM);
                draw_page(page);
                current_field() = 1;
                keys("5A<F2><F8>");
                run_page(page);
                std::_Exit(0);  // not ended by the signal
            },
            testing::ExitedWithCode(128 + SIGTERM), "")
            << c.knob;
        const std::vector<std::string> lines = log_lines();
        ASSERT_EQ(lines.size(), c.lines.size()) << c.knob;
        std::string statuses;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(field(lines[i], "operation"), c.lines[i].first) << c.knob;
            EXPECT_EQ(field(lines[i], "result"), c.lines[i].second) << c.knob;
            // The statuses are joined with commas, so one comparison covers their values and their
            // order, as in 0,143.
            statuses += (i == 0 ? "" : ",") + field(lines[i], "exit_status");
        }
        EXPECT_EQ(statuses, c.statuses) << c.knob;
    }
}

// Another backup of the same serial number in the same second holds other bytes: this
// one is kept beside it under the next number, and the same bytes again make no new file.
TEST_F(AuditLogTest, ABackupNameTakenByOtherBytesGoesToTheNextNumber) {
    install("hq523");
    // The name is made of the serial number and the fixed clock, so the next backup of this radio
    // would take the same one.
    const std::filesystem::path first = dir_ / "radio-030A1118-19960101-000000.bin";
    std::ofstream(first) << "someone else's";
    RadioContent content;
    std::string path;
    ASSERT_TRUE(back_up_radio(content, path));
    // The file without a number counts as the first, so numbering starts at 2.
    EXPECT_EQ(path, "radio-030A1118-19960101-000000-2.bin");
    const auto bytes_of = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes_of(dir_ / path), test::test_pattern(512));
    std::string again;
    // The radio's content has not changed, so the second call finds its bytes in the numbered file
    // and returns that name again.
    ASSERT_TRUE(back_up_radio(content, again));
    EXPECT_EQ(again, path);
    // The file that was there first must keep its bytes. Overwriting it would lose another radio's
    // backup.
    EXPECT_EQ(bytes_of(first), std::vector<uint8_t>({'s', 'o', 'm', 'e', 'o', 'n', 'e', ' ', 'e', 'l', 's', 'e',
                                                      '\'', 's'}));
    // The file found at the start and the numbered one are all there is. The log would lie in the
    // same directory, so this also shows that making a backup by itself logs nothing.
    EXPECT_EQ(files().size(), 2u);
}

TEST_F(AuditLogTest, BackupsGoToTheBackupDirectoryMadeWhereMissing) {
    install("hq523");
    // Neither of the two levels exists yet, so the parent directory has to be made along with the
    // last one.
    const std::filesystem::path backups = dir_ / "shop" / "backups";
    char error[300];
    ASSERT_TRUE(set_backup_directory(backups.string(), error, sizeof error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(backups));
    // The directory is not made once and for all when it is set: the run has to make it again
    // before it stores the backup.
    std::filesystem::remove_all(dir_ / "shop");  // gone again before the radio is written
    run_pages(PAGE_CHANNEL_DATA, "<F1>y");
    const std::string name = "radio-030A1118-19960101-000000.bin";
    EXPECT_TRUE(std::filesystem::is_regular_file(backups / name)) << screen_.dump();
    ASSERT_EQ(log_lines().size(), 1u);
    // With a backup directory set the log names the full path, while a backup in the default place
    // is logged by its bare name.
    EXPECT_EQ(field(log_lines()[0], "backup"), (backups / name).string());

    std::ofstream(dir_ / "plain") << "x";
    // A directory cannot be made below a plain file. The call must return false and name the
    // option, the path and the system's reason.
    EXPECT_FALSE(set_backup_directory((dir_ / "plain" / "sub").string(), error, sizeof error));
    EXPECT_EQ(std::string(error), "--backup-dir: cannot make the directory " + (dir_ / "plain" / "sub").string() +
                                      ": Not a directory");
}

}  // namespace
}  // namespace quillon
