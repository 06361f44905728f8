/*
 * Checks how framed windows are opened, titled, written to, cleared and closed, and how the prompt
 * and the error and warning boxes built on them behave. The tests call the window functions and
 * then read characters and colours back from the emulated display, in screen columns and rows
 * counted from 1. Box input comes from a key script, and a box that asks for a key once the script
 * is used up throws ScriptExhausted, which leaves it on screen for inspection. Window ids refer to
 * a shared table, so a window has to be opened before it is written to, cleared or closed.
 */
#include "screen/windows.h"

#include <gtest/gtest.h>

#include "screen/input.h"
#include "support/harness.h"
#include "support/message_boxes.h"

namespace quillon {
namespace {

class WindowsTest : public test::ProgramTest {
protected:
    void open_boxes() { test::open_side_boxes(); }  // the prompt and message boxes, as at start-up
};

// The prompt box spans columns 61 to 80 and rows 1 to 5, and the message box starts directly below
// it in row 6. The cells checked here are the corners, edges and title of the first and the top
// left corner of the second.
TEST_F(WindowsTest, DoubleFrameWithCentredTitle) {
    open_boxes();
    // (80 - 61 - 14) / 2 + 1 = 3: the title starts at column 64.
    EXPECT_EQ(text_at(64, 1, 14), " Instructions ");
    EXPECT_EQ(display_.cell(61, 1).ch, 0xC9);
    EXPECT_EQ(display_.cell(63, 1).ch, 0xCD);
    EXPECT_EQ(display_.cell(80, 1).ch, 0xBB);
    EXPECT_EQ(display_.cell(61, 3).ch, 0xBA);
    EXPECT_EQ(display_.cell(80, 3).ch, 0xBA);
    EXPECT_EQ(display_.cell(61, 5).ch, 0xC8);
    EXPECT_EQ(display_.cell(80, 5).ch, 0xBC);
    EXPECT_EQ(colour_at(61, 1), COLOUR_FRAME);
    EXPECT_EQ(colour_at(64, 1), COLOUR_FRAME);
    // A frame drawn at the bottom-right never scrolls the screen.
    EXPECT_EQ(display_.cell(61, 6).ch, 0xC9);
}

TEST_F(WindowsTest, SingleFrameAndRefusals) {
    // The bounds are given as left, right, top, bottom. A call returns -1 when it succeeds and 0
    // when it is refused.
    EXPECT_EQ(open_window(1, FRAME_SINGLE, 1, 10, 21, 24, "f1"), -1);
    EXPECT_EQ(display_.cell(1, 21).ch, 0xDA);
    EXPECT_EQ(display_.cell(10, 24).ch, 0xD9);
    EXPECT_EQ(text_at(5, 21, 2), "f1");  // (10 - 1 - 2) / 2 + 1 = 4
    // FRAME_CLOSED is the style of an unused entry, so asking to open a window with it is refused
    // and the entry still reads as closed.
    EXPECT_EQ(open_window(2, FRAME_CLOSED, 11, 20, 21, 24, ""), 0);
    EXPECT_EQ(window_entry(2).style, FRAME_CLOSED);
    // The title has 14 characters and the window only 8 columns between its sides. A result of 0
    // therefore does not prove that nothing was opened.
    EXPECT_EQ(open_window(3, FRAME_SINGLE, 21, 30, 21, 24, "too long title"), 0);
    EXPECT_EQ(window_entry(3).style, FRAME_SINGLE);  // stored and framed, title refused
    // Window 4 has not been opened, and each operation on it reports 0.
    EXPECT_EQ(close_window(4), 0);
    EXPECT_EQ(clear_window(4), 0);
    EXPECT_EQ(write_at(4, 1, 1, "x"), 0);
    EXPECT_EQ(close_window(1), -1);
    // Closing blanks the frame as well as the inside: rows 21 and 24 are the top and bottom edges.
    EXPECT_EQ(text_at(1, 21, 10), "          ");
    EXPECT_EQ(text_at(1, 24, 10), "          ");
}

TEST_F(WindowsTest, WriteAtLimits) {
    open_window(15, FRAME_DOUBLE, 1, 60, 1, 20, "");
    // Positions are offsets from the top left frame corner, so column 1, row 19 is screen column
    // 2, row 20. That is the bottom frame row, which still counts as writable; offset 20 would be
    // row 21, outside the window.
    EXPECT_EQ(write_at(15, 1, 19, std::string(58, 'x')), -1);  // fits: right - left - 1
    EXPECT_EQ(text_at(2, 20, 58), std::string(58, 'x'));
    // One character too many refuses the whole text instead of cutting it, which the blank at
    // column 2, row 2 confirms below.
    EXPECT_EQ(write_at(15, 1, 1, std::string(59, 'y')), 0);
    EXPECT_EQ(write_at(15, 1, 20, "z"), 0);
    EXPECT_EQ(write_at(15, 1, -1, "z"), 0);
    EXPECT_EQ(text_at(2, 2, 1), " ");
}

TEST_F(WindowsTest, PromptWrapsIntoCentredLines) {
    open_boxes();
    show_prompt("Press space bar to continue");
    // The inside is 18 columns wide. The first line has 15 characters, so its offset is (18 - 15 +
    // 2) / 2 = 2, column 63; the second has 11, which gives offset 4, column 65.
    EXPECT_EQ(text_at(63, 2, 15), "Press space bar");
    EXPECT_EQ(text_at(65, 3, 11), "to continue");
    EXPECT_EQ(colour_at(63, 2), COLOUR_PROMPT);
    // The prompt colour must not leak into later output, so the current colour is back to the text
    // colour afterwards.
    EXPECT_EQ(display_.colour(), COLOUR_TEXT);
}

TEST_F(WindowsTest, PromptIsComparedByIdentity) {
    open_boxes();
    static const char first[] = "Enter digits 0-9";
    // Two named arrays have different addresses even when their contents match, whereas equal
    // string literals may be merged into one. The test depends on that difference.
    static char same_text[] = "Enter digits 0-9";
    show_prompt(first);
    // Scribbling over the prompt makes a redraw visible: if the text survives the next call,
    // nothing was drawn.
    write_at(WIN_PROMPT, 1, 1, "scribble");
    show_prompt(first);  // the same prompt: not drawn again
    EXPECT_EQ(text_at(62, 2, 8), "scribble");
    show_prompt(same_text);  // another text that reads alike: drawn again
    EXPECT_EQ(text_at(62, 2, 18), " Enter digits 0-9 ");
}

struct WrapCase {
    const char* text;
    std::vector<std::string> lines;  // expected, trimmed, from row offset 1
};

class WriteWrappedTest : public WindowsTest, public ::testing::WithParamInterface<WrapCase> {};

// The message box has its frame in row 6, so expected line i belongs in screen row 7 + i. Each row
// is trimmed and compared, then its left margin is checked against the centring formula.
TEST_P(WriteWrappedTest, LinesAreCentredAndWordsNeverLost) {
    open_boxes();
    write_wrapped(WIN_MESSAGE, GetParam().text);
    const auto& lines = GetParam().lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int row = 7 + static_cast<int>(i);
        const std::string inside = text_at(62, row, 18);
        const size_t first = inside.find_first_not_of(' ');
        // A blank row has to end the test here, because the npos result would make the substr
        // below throw.
        ASSERT_NE(first, std::string::npos) << "row " << row << " empty\n" << screen_dump();
        const size_t last = inside.find_last_not_of(' ');
        EXPECT_EQ(inside.substr(first, last - first + 1), lines[i]) << screen_dump();
        // Centred: (w - n + 2) / 2 from the frame column.
        EXPECT_EQ(static_cast<int>(first) + 1, (18 - static_cast<int>(lines[i].size()) + 2) / 2);
    }
    // The row after the last expected line must be blank, or the text was wrapped into more lines
    // than it should be.
    EXPECT_EQ(text_at(62, 7 + static_cast<int>(lines.size()), 18), std::string(18, ' '));
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WrapCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// Lines hold up to 18 characters. "Data file not found" has 19, so its last word moves down, and
// "Data file not" starts at offset (18 - 13 + 2) / 2 = 3. A line break or space directly after a
// full line of 18 adds no blank row.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteWrappedTest,
    ::testing::Values(WrapCase{"Data file not found", {"Data file not", "found"}},
                      WrapCase{"123456789012345678", {"123456789012345678"}},
                      WrapCase{"Printer not found or not ready", {"Printer not found", "or not ready"}},
                      // a word longer than the line is cut at the line width
                      WrapCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ end", {"ABCDEFGHIJKLMNOPQR", "STUVWXYZ end"}},
                      WrapCase{"123456789012345678 next", {"123456789012345678", "next"}},
                      // a line break starts a paragraph on a row of its own
                      WrapCase{"Not ready\nno lib", {"Not ready", "no lib"}},
                      WrapCase{"123456789012345678\nnext", {"123456789012345678", "next"}}));

TEST_F(WindowsTest, ErrorBoxShowsWaitsAndRestores) {
    open_boxes();
    keys("xq7<F1><ENTER>");
    error_box("Data file not found");
    EXPECT_EQ(keyboard_.remaining(), 0u);  // letters, digits and F1 ignored; Enter ends
    // The box is restored: no title, empty inside, frame in brown.
    EXPECT_EQ(display_.cell(67, 6).ch, 0xCD);
    EXPECT_EQ(colour_at(67, 6), COLOUR_FRAME);
    EXPECT_EQ(text_at(62, 7, 18), std::string(18, ' '));
    // Row 18 held the request to press the space bar, which has to go along with the message.
    EXPECT_EQ(text_at(63, 18, 15), std::string(15, ' '));
    EXPECT_EQ(display_.colour(), COLOUR_TEXT);
}

TEST_F(WindowsTest, ErrorBoxLayoutWhileShown) {
    open_boxes();
    // Look at the screen while the box waits: the key script runs out inside it.
    EXPECT_THROW(error_box("Data file not found"), ScriptExhausted);
    EXPECT_EQ(text_at(67, 6, 7), " Error ");  // (18 - 7 + 2) / 2 = 6
    EXPECT_EQ(colour_at(67, 6), COLOUR_ERROR);
    EXPECT_EQ(text_at(63, 18, 15), "Press SPACE bar");
    EXPECT_EQ(text_at(65, 19, 11), "to continue");
    EXPECT_EQ(colour_at(63, 18), COLOUR_ERROR);
}

TEST_F(WindowsTest, WarningBoxReturnsTheAnswerInUpperCase) {
    open_boxes();
    // F8 and the digit are passed over, and the first acceptable key ends the box. A letter, a
    // space and Tab all count as answers here, while the error box above ignores letters.
    keys("<F8>1y");
    EXPECT_EQ(warning_box("Type 'Y' to return to DOS"), 'Y');
    keys(" ");
    EXPECT_EQ(warning_box("Type 'Y' to return to DOS"), ' ');
    keys("<TAB>");
    EXPECT_EQ(warning_box("Type 'Y' to return to DOS"), KEY_TAB);
    // The nine columns that held the title are plain frame again.
    EXPECT_EQ(text_at(66, 6, 9), std::string(9, static_cast<char>(0xCD)));
}

TEST_F(WindowsTest, WarningTitleWhileShown) {
    open_boxes();
    EXPECT_THROW(warning_box("Type 'Y' to return to DOS"), ScriptExhausted);
    EXPECT_EQ(text_at(66, 6, 9), " Warning ");  // (18 - 9 + 2) / 2 = 5
    EXPECT_EQ(colour_at(70, 7), COLOUR_WARNING);
}

TEST_F(WindowsTest, ClearWindowBlanksOnlyTheInside) {
    open_boxes();
    write_at(WIN_PROMPT, 1, 1, "abc");
    clear_window(WIN_PROMPT);
    EXPECT_EQ(text_at(62, 2, 3), "   ");
    EXPECT_EQ(text_at(64, 1, 14), " Instructions ");
}

TEST_F(WindowsTest, WriteCharBackspaceMovesLeftWithoutWriting) {
    open_boxes();
    // Offset 3, 2 is column 64, row 3. The 'a' lands there and moves the cursor to 65, two
    // backspaces bring it to 63, and 'b' is written in front of the 'a', which is still there
    // because backspace erases nothing.
    goto_window_pos(WIN_PROMPT, 3, 2);
    write_char('a');
    write_char(0x08);
    write_char(0x08);
    write_char('b');
    EXPECT_EQ(text_at(63, 3, 2), "ba");
}

TEST(KeyPhrases, AMessageForALineOrALogLosesThePhrasesThatAskForAKey) {
    struct Case {
        const char* message;
        const char* words;
    };
    // The phrase is matched whatever its case and has to include "to continue", so a bare "Press
    // any key" stays. The spaces before it and a full stop after it go too, while other text after
    // it is kept.
    for (const Case& c : {
             Case{"Frequencies are outside specified switching bandwidth. Press any key to continue",
                  "Frequencies are outside specified switching bandwidth."},
             Case{"No data uploaded.  Press any key to continue", "No data uploaded."},
             Case{"Wrong value.  Press SPACE bar to continue.", "Wrong value."},
             Case{"Press space bar to continue", ""},
             Case{"Channel 1 lies in no band.  PRESS ANY KEY TO CONTINUE and more", "Channel 1 lies in no band. and more"},
             Case{"Press 'Y' to start programming", "Press 'Y' to start programming"},  // a question keeps its answer
             Case{"Press any key", "Press any key"},
         })
        EXPECT_EQ(without_key_phrases(c.message), c.words) << c.message;
}

}  // namespace
}  // namespace quillon
