#include "cli/line_display.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "cli/cli_args.h"
#include "cli/progress.h"
#include "screen/windows.h"
#include "support/harness.h"

namespace quillon {
namespace {

// The line display installed over the test platform, writing into a temporary file.
class LineDisplayTest : public test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        out_ = std::tmpfile();
        ASSERT_NE(out_, nullptr);
    }
    void TearDown() override {
        platform().display = &display_;
        std::fclose(out_);
        ProgramTest::TearDown();
    }
    LineDisplay& install(bool yes, bool quiet, bool terminal = false) {
        line_ = std::make_unique<LineDisplay>(out_, terminal);
        line_->set_yes(yes);
        line_->set_quiet(quiet);
        platform().display = line_.get();
        return *line_;
    }
    std::string written() {
        std::fflush(out_);
        std::rewind(out_);
        std::string s;
        for (int c; (c = std::fgetc(out_)) != EOF;) s += static_cast<char>(c);
        return s;
    }

    std::FILE* out_ = nullptr;
    std::unique_ptr<LineDisplay> line_;
};

constexpr char QUESTION[] = "File already exists - type 'Y' to overwrite old file";
constexpr char NOTICE[] = "Data file contains an unknown parameter (#042) which has been ignored";

TEST_F(LineDisplayTest, BoxesBecomeLinesAndQuestionsAreAnsweredByYesOnly) {
    struct Case {
        bool yes, quiet;
        int answer, notice_answer;
        const char* lines;
    };
    const Case cases[] = {
        {false, false, 'N', ' ',
         "quillon: Checking radio version\nquillon: Radio not connected or not switched on\n"
         "quillon: File already exists - type 'Y' to overwrite old file\n"
         "quillon: question not answered: --yes answers it 'Y'\n"
         "quillon: Data file contains an unknown parameter (#042) which has been ignored\n"},
        {true, false, 'Y', ' ',
         "quillon: Checking radio version\nquillon: Radio not connected or not switched on\n"
         "quillon: File already exists - type 'Y' to overwrite old file\nquillon: answered 'Y' (--yes)\n"
         "quillon: Data file contains an unknown parameter (#042) which has been ignored\n"},
        // Quiet keeps the errors, a refused question among them.
        {false, true, 'N', ' ',
         "quillon: Radio not connected or not switched on\n"
         "quillon: File already exists - type 'Y' to overwrite old file\n"
         "quillon: question not answered: --yes answers it 'Y'\n"},
        {true, true, 'Y', ' ', "quillon: Radio not connected or not switched on\n"},
    };
    for (const Case& c : cases) {
        std::freopen(nullptr, "w+", out_);
        reset_windows();
        LineDisplay& line = install(c.yes, c.quiet);
        show_prompt("Checking radio version");
        show_prompt("");  // the prompt taken away is no line
        error_box("Radio not connected or not switched on");
        EXPECT_EQ(warning_box(QUESTION), c.answer);
        EXPECT_EQ(warning_box(NOTICE), c.notice_answer);
        EXPECT_EQ(written(), c.lines) << c.yes << c.quiet;
        EXPECT_EQ(line.question_refused(), !c.yes);
        EXPECT_EQ(line.last_error(), c.yes ? "Radio not connected or not switched on"
                                           : "question not answered: --yes answers it 'Y'");
    }
    // Nothing was drawn on the grid and no key was read.
    EXPECT_EQ(line_->row_text(7).find("Error"), std::string::npos);
    EXPECT_EQ(keyboard_.remaining(), 0u);
}

// An error with a line that says more about it (a printer's missing library): a line of
// its own, kept by --quiet too; the job's result is the first.
TEST_F(LineDisplayTest, AnErrorsSecondLineIsALineOfItsOwn) {
    LineDisplay& line = install(false, true);
    error_box("Printer not found or not ready\ncups:Shop needs libcups.so.2 (libcups2), which cannot be loaded");
    EXPECT_EQ(written(), "quillon: Printer not found or not ready\n"
                         "quillon: cups:Shop needs libcups.so.2 (libcups2), which cannot be loaded\n");
    EXPECT_EQ(line.last_error(), "Printer not found or not ready");
}

TEST_F(LineDisplayTest, QuietSaysTheNoticeAFailedJobEndedOnAndNoKeyPhrase) {
    struct Case {
        int status;
        bool error_after;
        const char* lines;
    };
    const Case cases[] = {
        {3, false, "quillon: Radio customisation is invalid.  No data uploaded.\n"},
        {0, false, ""},
        {1, false, ""},   // the differences are the answer
        {143, false, ""},  // an ending signal is its own reason
        {4, true, "quillon: Radio not connected or not switched on\n"},
    };
    for (const Case& c : cases) {
        std::freopen(nullptr, "w+", out_);
        LineDisplay& line = install(false, true);
        show_prompt("Checking radio version");
        warning_box("Radio customisation is invalid.  No data uploaded.  Press any key to continue");
        if (c.error_after) error_box("Radio not connected or not switched on");
        line.end_job(c.status);
        EXPECT_EQ(written(), c.lines) << c.status;
    }
    // Without --quiet the notice has been said, once, without the key it asks for.
    std::freopen(nullptr, "w+", out_);
    LineDisplay& line = install(false, false);
    warning_box("Frequencies are outside specified switching bandwidth. Press any key to continue");
    line.end_job(3);
    EXPECT_EQ(written(), "quillon: Frequencies are outside specified switching bandwidth.\n");
}

TEST_F(LineDisplayTest, ControlCharactersFromOutsideNeverReachTheTerminal) {
    LineDisplay& line = install(false, false);
    // A CSV heading or a file name quoted in a message: an escape sequence, a line break, a
    // bell, a NUL that would cut the line, a DEL. Letters beyond ASCII stay as they are.
    using namespace std::string_literals;
    line.error("bad.csv:1:2: unknown column \"\x1b]0;owned\x07\""s);
    line.note("two\nlines\rand\0NUL\x7f"s);
    error_box("Fr\xc3\xa9quence");
    EXPECT_EQ(written(), "quillon: bad.csv:1:2: unknown column \"?]0;owned?\"\n"
                         "quillon: two?lines?and?NUL?\n"
                         "quillon: Fr\xc3\xa9quence\n");
}

TEST_F(LineDisplayTest, ProgressIsABarInPlaceOnATerminalAndPlainLinesOtherwise) {
    LineDisplay& plain = install(false, false);
    {
        // A plain line for every 128 bytes of a phase and at its end, each phase counted on
        // its own; a block read that arrives whole is one step.
        TransferProgress progress(plain, "programming");
        begin_transfer_phase(PHASE_BACKUP, 512);
        clock_.advance(10);
        report_transfer(256, TRANSFER_READ);
        report_no_transfer(256, TRANSFER_READ);  // no block 1
        begin_transfer_phase(PHASE_WRITE, 300);
        for (int i = 0; i < 300; ++i) {
            clock_.advance(10);
            report_transfer(1, TRANSFER_WRITE);
        }
        begin_transfer_phase(PHASE_READ_BACK, 256);
        report_transfer(256, TRANSFER_READ);
        report_transfer(1, TRANSFER_WRITE);  // the commit: of no phase's kind
    }
    EXPECT_EQ(written(), "quillon: programming, backup: 256/512 bytes\n"
                         "quillon: programming, backup: 256/256 bytes\n"
                         "quillon: programming, write: 128/300 bytes, 2 s left\n"
                         "quillon: programming, write: 256/300 bytes, 1 s left\n"
                         "quillon: programming, write: 300/300 bytes\n"
                         "quillon: programming, read-back: 256/256 bytes\n");

    std::freopen(nullptr, "w+", out_);
    LineDisplay& bar = install(false, false, true);
    {
        // A read, then 20 bytes written at 1 s for every five: each phase's bar stays on
        // its line once whole, and the time left is known once a byte has been timed.
        TransferProgress progress(bar, "writing");
        begin_transfer_phase(PHASE_BACKUP, 20);
        clock_.advance(1200);  // the identification: no measure of a transfer
        report_transfer(20, TRANSFER_READ);
        begin_transfer_phase(PHASE_WRITE, 20);
        clock_.advance(1000);
        report_transfer(5, TRANSFER_WRITE);
        clock_.advance(1000);
        report_transfer(5, TRANSFER_WRITE);
        bar.note("Writing to radio failed");  // takes the bar off its line first
    }
    EXPECT_EQ(written(), "\rquillon: writing, backup [####################] 20/20 bytes\033[K\n"
                         "\rquillon: writing, write [#####...............] 5/20 bytes\033[K"
                         "\rquillon: writing, write [##########..........] 10/20 bytes, 2 s left\033[K"
                         "\r\033[Kquillon: Writing to radio failed\n");

    {
        // On a terminal narrower than the line, the bar is cut short of its last column:
        // a line that wrapped would leave a copy of itself at every redraw.
        int master = -1, slave = -1;
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 40;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
        termios raw{};
        tcgetattr(slave, &raw);
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
        std::FILE* tty = fdopen(slave, "w");
        {
            LineDisplay narrow(tty, true);
            TransferProgress progress(narrow, "programming");
            begin_transfer_phase(PHASE_READ_BACK, 512);
            for (int i = 0; i < 4; ++i) report_transfer(128, TRANSFER_READ);
        }
        std::fclose(tty);
        std::string shown;
        char buffer[4096];
        for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, static_cast<size_t>(n));
        close(master);
        EXPECT_NE(shown.find("\rquillon: programming, read-back [######"), std::string::npos) << shown;
        for (size_t start = 0, end; start < shown.size(); start = end + 1) {
            end = shown.find_first_of("\r\n", start);
            if (end == std::string::npos) end = shown.size();
            const std::string piece = shown.substr(start, end - start);
            EXPECT_LE(piece.size() - (piece.ends_with("\033[K") ? 3 : 0), 39u) << piece;
        }
    }

    std::freopen(nullptr, "w+", out_);
    LineDisplay& quiet = install(false, true, true);
    {
        TransferProgress progress(quiet, "writing");
        begin_transfer_phase(PHASE_WRITE, 40);
        report_transfer(40, TRANSFER_WRITE);
    }
    EXPECT_EQ(written(), "");
    // Out of its lifetime nobody is told any more.
    begin_transfer_phase(PHASE_WRITE, 40);
    report_transfer(10, TRANSFER_WRITE);
    EXPECT_EQ(written(), "");
}

TEST(CliArgs, JobOptionsScreensOptionsAndOperands) {
    const char* argv[] = {"quillon", "read", "-o", "x.hex", "--radio=sim:hq520", "--format", "bin",
                          "--quiet", "--drive", "a=/tmp", "--", "--odd"};
    CliArgs args;
    std::string error;
    ASSERT_TRUE(parse_cli_args(12, argv, 2, CLI_OUTPUT | CLI_FORMAT, args, error)) << error;
    EXPECT_EQ(args.output, "x.hex");
    EXPECT_EQ(args.screen.radio, "sim:hq520");
    EXPECT_EQ(args.format, IMAGE_FORMAT_BIN);
    EXPECT_EQ(image_format_for(args, "x.hex"), IMAGE_FORMAT_BIN);
    EXPECT_TRUE(args.quiet);
    ASSERT_EQ(args.screen.drives.size(), 1u);
    EXPECT_EQ(args.operands, std::vector<std::string>{"--odd"});

    const std::vector<std::pair<std::vector<const char*>, std::string>> bad = {
        {{"--yes"}, "option '--yes' does not go with this command"},
        {{"--force=1"}, "option '--force' does not go with this command"},
        {{"-o"}, "option '-o' needs a value"},
        {{"--quiet=yes"}, "option '--quiet' takes no value"},
        {{"--radio"}, "option '--radio' needs a value"},
        {{"-x"}, "unknown option '-x'"},
        {{"--output="}, "option '--output': needs a file name"},
    };
    for (const auto& [rest, message] : bad) {
        std::vector<const char*> v = {"quillon", "read"};
        v.insert(v.end(), rest.begin(), rest.end());
        CliArgs a;
        EXPECT_FALSE(parse_cli_args(static_cast<int>(v.size()), v.data(), 2, CLI_OUTPUT, a, error)) << message;
        EXPECT_EQ(error, message);
    }
}

}  // namespace
}  // namespace quillon
