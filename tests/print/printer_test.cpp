/*
 * Drives the printer layer directly: opening the first ready port, moving the head with print_at,
 * and closing the job. Column offsets stand 10 columns in from the paper's edge. Row 0 starts a
 * new block below the lowest line used, other rows count from the block's first line, and column 0
 * with row 0 ends the sheet. The head position outlives a job, so what one report leaves behind
 * decides the first bytes of the next until a reset.
 */
#include "print/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/escp_render.h"
#include "platform/printers.h"
#include "print/printer_stream.h"
#include "shell/state.h"
#include "support/harness.h"

namespace quillon {
namespace {

// One line of feed down, and its counterpart on the next line, one line back up.
const std::string PRINTER_FWD = "\x1bJ\x24";
const std::string PRINTER_BACK = "\x1bj\x24";
// The length is given because the second byte is zero; without it the string would end after the
// form feed.
const std::string NEW_SHEET = std::string("\x0c\x00", 2);

std::string text_of(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Puts a capturing printer on every port, so that a test can set each port's status and see which
// one got the job.
class PrinterTest : public test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        for (int i = 0; i < PRINTER_PORTS; ++i) {
            auto sink = std::make_unique<CapturePrinter>();
            // The port owns the sink after the move; the array keeps plain pointers for the
            // checks.
            lpt[i] = sink.get();
            printers_.set_port(i, std::move(sink));
        }
        platform().printers = &printers_;
    }

    // A report's job on LPT1 from open to close; returns its bytes.
    template <typename Print>
    std::string job(Print print) {
        PrinterStream* out = open_printer();
        EXPECT_NE(out, nullptr);
        if (out == nullptr) return {};
        print(*out);
        close_printer(*out);
        return text_of(lpt[0]->jobs().back());
    }

    Printers printers_;
    CapturePrinter* lpt[PRINTER_PORTS] = {};
};

// The status must match as a whole: one extra bit, as in 0x91, or one missing bit, as in 0x80,
// rules a port out. A port that refuses to open is passed over like one that is not ready.
TEST_F(PrinterTest, OpensTheFirstPortWhoseStatusIsExactly0x90) {
    struct Case {
        uint8_t status[3];
        bool refuses_open[3];
        int chosen;  // -1: none
    };
    const Case cases[] = {
        {{0x90, 0x90, 0x90}, {}, 0},
        {{0x91, 0x90, 0x90}, {}, 1},            // time-out bit
        {{0xD0, 0x98, 0x90}, {}, 2},            // acknowledge, I/O error
        {{0xB0, 0x80, 0x10}, {}, -1},           // paper out, not selected, busy
        {{0x90, 0x90, 0x00}, {true, false}, 1}, // ready but will not open
        {{0x90, 0x90, 0x90}, {true, true, true}, -1},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < PRINTER_PORTS; ++i) {
            lpt[i]->set_status(c.status[i]);
            lpt[i]->refuse_open(c.refuses_open[i]);
        }
        PrinterStream* out = open_printer();
        EXPECT_EQ(out != nullptr, c.chosen >= 0) << c.chosen;
        // Exactly the chosen port may hold an open job; with -1 none may.
        for (int i = 0; i < PRINTER_PORTS; ++i) EXPECT_EQ(lpt[i]->job_open(), i == c.chosen) << c.chosen;
        // Ends the job so that the next case starts with no port in use.
        if (out != nullptr) close_printer(*out);
    }
}

TEST_F(PrinterTest, NoPrinterWithoutPorts) {
    platform().printers = nullptr;
    EXPECT_EQ(open_printer(), nullptr);
}

// Empty text feeds the line but leaves the column at 0, so the 11 spaces come with "RULE". That
// ends at column 15, where "Name" starts; "Name" ends at 19, and "X" at column 13 needs six
// backspaces.
TEST_F(PrinterTest, MovesWithPaperFeedsSpacesAndBackspacesOnly) {
    std::string bytes = job([](PrinterStream& out) {
        print_at(out, 1, 0, "");      // a new block: one feed, nothing printed
        print_at(out, 1, 0, "RULE");  // the next block's line 0, column 11
        print_at(out, 5, 2, "Name");  // two lines down; the head is already at column 15
        print_at(out, 3, 1, "X");     // one line back, six columns back
        print_at(out, 0, 0, "text is not printed");
    });
    EXPECT_EQ(bytes, PRINTER_FWD + PRINTER_FWD + std::string(11, ' ') + "RULE" + PRINTER_FWD + PRINTER_FWD + "Name" + PRINTER_BACK +
                         std::string(6, '\b') + "X" + NEW_SHEET);
    EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(print_position(), PrintPosition{});  // a new sheet starts at its top left
}

TEST_F(PrinterTest, NewBlockStartsOneLineBelowTheLowestLineUsed) {
    PrinterStream* out = open_printer();
    ASSERT_NE(out, nullptr);
    print_at(*out, 1, 0, "top");
    print_at(*out, 1, 4, "low");
    print_at(*out, 1, 2, "mid");
    // Column, row and lowest row used: "mid" starts at column 11 and ends at 14 on row 2, while
    // row 4 is remembered from "low".
    EXPECT_EQ(print_position(), (PrintPosition{14, 2, 4}));
    print_at(*out, 1, 0, "next");
    EXPECT_EQ(print_position(), (PrintPosition{15, 0, 0}));
    close_printer(*out);
    PrintedPaper paper = render_escp(lpt[0]->bytes());
    ASSERT_TRUE(paper.ok()) << paper.error;
    EXPECT_EQ(paper.text_at(0, 1, 11, 3), "top");
    EXPECT_EQ(paper.text_at(0, 3, 11, 3), "mid");
    EXPECT_EQ(paper.text_at(0, 5, 11, 3), "low");
    EXPECT_EQ(paper.text_at(0, 6, 11, 4), "next");
}

TEST_F(PrinterTest, RowsOfABlockCountFromItsFirstLine) {
    // Each page of a report: header blocks, an empty block, the rule's block with fields
    // at their rows, then a new sheet; a page without a header starts two feeds down.
    job([](PrinterStream& out) {
        print_at(out, 19, 0, "HQ520 Portable Radio");
        print_at(out, 10, 0, "Corvane Telecom - Private Mobile Radio");
        print_at(out, 5, 2, "Customer name");
        print_at(out, 21, 2, "ACME");
        print_at(out, 5, 4, "Date            05-03-1996  09:07");
        print_at(out, 1, 0, "");
        print_at(out, 1, 0, std::string(60, '-'));
        print_at(out, 5, 2, "Hardware Type");
        print_at(out, 20, 2, "VHF");
        print_at(out, 0, 0, "");
        print_at(out, 1, 0, "");
        print_at(out, 1, 0, "--- Transceiver Options ---");
        print_at(out, 0, 0, "");
    });
    PrintedPaper paper = render_escp(lpt[0]->bytes());
    ASSERT_TRUE(paper.ok()) << paper.error;
    EXPECT_EQ(paper.overstrikes, 0);
    // The closing new sheet adds no third one, because nothing is printed on it.
    ASSERT_EQ(paper.sheets.size(), 2u);
    EXPECT_EQ(paper.line(0, 0), "");
    EXPECT_EQ(paper.line(0, 1), std::string(29, ' ') + "HQ520 Portable Radio");
    EXPECT_EQ(paper.line(0, 2), std::string(20, ' ') + "Corvane Telecom - Private Mobile Radio");
    EXPECT_EQ(paper.line(0, 4), std::string(15, ' ') + "Customer name   ACME");
    EXPECT_EQ(paper.line(0, 6), std::string(15, ' ') + "Date            05-03-1996  09:07");
    EXPECT_EQ(paper.line(0, 7), "");
    EXPECT_EQ(paper.line(0, 8), std::string(11, ' ') + std::string(60, '-'));
    EXPECT_EQ(paper.line(0, 10), std::string(15, ' ') + "Hardware Type  VHF");
    EXPECT_EQ(paper.sheets[0].lines.size(), 11u);
    EXPECT_EQ(paper.line(1, 1), "");
    EXPECT_EQ(paper.line(1, 2), std::string(11, ' ') + "--- Transceiver Options ---");
}

TEST_F(PrinterTest, PositionIsKeptAcrossReportsUntilReset) {
    job([](PrinterStream& out) { print_at(out, 4, 3, "ab"); });
    // Offset 4 is paper column 14, and two characters move the head to 16; the second job
    // therefore starts with two backspaces.
    const PrintPosition left{16, 3, 3};
    EXPECT_EQ(print_position(), left);
    std::string second = job([](PrinterStream& out) { print_at(out, 4, 3, "cd"); });
    EXPECT_EQ(second, "\b\bcd");  // no new sheet on opening: the head is where it was
    reset_program_state();
    EXPECT_EQ(print_position(), PrintPosition{});
}

// The text is still held in the stream when the reset comes, so it is dropped and the printer gets
// no byte, not even on the later close.
TEST_F(PrinterTest, ResetForgetsAReportLeftOpen) {
    PrinterStream* out = open_printer();
    ASSERT_NE(out, nullptr);
    print_at(*out, 1, 1, "lost");
    reset_printing();
    EXPECT_FALSE(out->is_open());
    print_at(*out, 1, 1, "nowhere");  // a forgotten stream takes nothing
    close_printer(*out);
    EXPECT_TRUE(lpt[0]->bytes().empty());
}

TEST_F(PrinterTest, OpeningAgainEndsAReportThatWasNotClosed) {
    PrinterStream* out = open_printer();
    ASSERT_NE(out, nullptr);
    print_at(*out, 1, 1, "cut short");
    // Makes the second opening pass over LPT1, so the two jobs can be told apart by port.
    lpt[0]->set_status(PRN_PAPER_OUT);
    // The same stream object serves both reports. Opening it again first sends what the old job
    // still held and then closes that job, so earlier pointers now write to LPT2.
    ASSERT_EQ(open_printer(), out);  // now on LPT2
    EXPECT_FALSE(lpt[0]->job_open());
    EXPECT_EQ(render_escp(lpt[0]->bytes()).text_at(0, 1, 11, 9), "cut short");
    EXPECT_TRUE(lpt[1]->job_open());
    close_printer(*out);
}

TEST_F(PrinterTest, ASinkThatFailsMidwayDoesNotStopTheReport) {
    auto report = [](PrinterStream& out) {
        for (int sheet = 0; sheet < 4; ++sheet) {
            // Rows start at 1, so column offset 0, which comes up at rows 7 and 14, does not ask
            // for a new sheet.
            for (int row = 1; row <= 20; ++row) print_at(out, row % 7, row, "channel line");
            print_at(out, 0, 0, "");
        }
        print_at(out, 3, 2, "after");
    };
    std::string whole = job(report);
    ASSERT_GT(whole.size(), 2048u);  // several buffers' worth
    // "after" leaves the head in mid-sheet, so this differs from the position after a reset and
    // the later comparison means something.
    const PrintPosition end = print_position();

    // Both runs must start from the top left, or their bytes and final positions could not be
    // compared.
    reset_printing();
    lpt[0]->fail_after(700);
    const int calls_before = lpt[0]->write_calls();
    PrinterStream* out = open_printer();
    ASSERT_NE(out, nullptr);
    report(*out);
    EXPECT_TRUE(out->failed());
    close_printer(*out);
    EXPECT_EQ(print_position(), end);  // the head moved on as if every byte had gone out
    EXPECT_EQ(text_of(lpt[0]->jobs().back()), whole.substr(0, 700));
    // The first buffer went out whole and the second was cut at byte 700; later ones were not
    // offered to the printer.
    EXPECT_EQ(lpt[0]->write_calls() - calls_before, 2);  // nothing more was tried after the failure
    EXPECT_FALSE(lpt[0]->job_open());
}

}  // namespace
}  // namespace quillon
