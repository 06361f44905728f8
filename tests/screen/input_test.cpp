/*
 * Feeds scripted keys to the key reader and the one-line editor, then checks the key returned, the
 * text left behind and where the cursor stands. The key reader cases vary the accepted classes and
 * the extra characters, and put unwanted keys ahead of the wanted one. The editor cases draw a
 * text in a window and let the editor change it in place. The edit position is state shared
 * between calls: an edit starts where the last one stopped unless the test sets it first.
 */
#include "screen/input.h"

#include <gtest/gtest.h>

#include <cstring>

#include "screen/windows.h"
#include "support/harness.h"

namespace quillon {
namespace {

class ReadKeyTest : public test::ProgramTest {};

struct KeyCase {
    const char* script;
    KeyMask mask;
    // Characters accepted on top of the mask's classes; an empty string adds none.
    const char* extra;
    int expected;  // key returned (the script's last key always ends the wait)
};

// GoogleTest finds this by argument lookup and names a failing case by its script instead of
// dumping the struct's bytes.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << '"' << c.script << '"'; }

class ReadKeyCases : public ReadKeyTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ReadKeyCases, ReturnsTheFirstAcceptedKey) {
    keys(GetParam().script);
    EXPECT_EQ(read_key(GetParam().mask, GetParam().extra), GetParam().expected);
}

// Keys before the accepted one must be skipped, not returned: with KM_HEX, "gf" passes over g and
// gives 'F'.
INSTANTIATE_TEST_SUITE_P(
    Classes, ReadKeyCases,
    ::testing::Values(
        KeyCase{"a", KM_UPPER, "", 'A'},                           // lower case comes back upper
        KeyCase{"a", KM_UPPER | KM_LOWER, "", 'a'},                // unless lower case is accepted
        KeyCase{"aB", KM_LOWER, "", 'a'},
        KeyCase{"Ba", KM_LOWER, "", 'a'},                          // upper case not accepted alone
        KeyCase{"<UP><F1>x5", KM_DIGIT, "", '5'},                  // no KM_NAV: cursor and F keys ignored
        KeyCase{"<UP><F1>x<ENTER>", KM_DIGIT, "", KEY_ENTER},      // Enter always accepted
        KeyCase{"x<TAB>", KM_SPACE, "", KEY_TAB},
        KeyCase{"<UP>", KM_NAV, "", KEY_UP},
        KeyCase{"<BTAB>", KM_NAV, "", KEY_BACKTAB},
        KeyCase{"<F8>", KM_NAV, "", KEY_F8},
        KeyCase{"<DEL><F9><HOME><PGDN><INS><F1>", KM_NAV, "", KEY_F1},  // Delete needs a text class
        KeyCase{"<DEL>", KM_NAV | KM_DIGIT, "", KEY_DEL},
        KeyCase{"<BS>1 ", KM_SPACE, "", ' '},
        KeyCase{"<BS>", KM_HEX, "", KEY_BS},
        KeyCase{"gf", KM_HEX, "", 'F'},
        KeyCase{"m", KM_HEX, "MmWw", 'M'},                         // extra lower case comes back upper
        KeyCase{"<ESC>(", KM_HEX, "()", '('},                      // Escape only when listed
        KeyCase{"<ESC>", KM_HEX, "\x1b", KEY_ESC},
        KeyCase{"a!", KM_PUNCT, "", '!'},
        KeyCase{"  1", KM_DIGIT, "", '1'}));

TEST_F(ReadKeyTest, BackspaceWithoutTextClassIsIgnored) {
    keys("<BS> ");
    EXPECT_EQ(read_key(KM_SPACE, ""), ' ');
}

class EditLineTest : public test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        open_window(15, FRAME_DOUBLE, 1, 60, 1, 20, "");
    }
    // Edits text shown at column offset 10, row 5 from the current edit position.
    int edit(char* text, KeyMask mask, const char* extra = "") {
        // The editor writes into this buffer, so callers pass a char array, never a literal. Its
        // length is the width of the field.
        write_at(15, 10, 5, text);
        // The cursor has to start at the edit position, because the tests expect the two to move
        // together.
        goto_window_pos(15, 10 + edit_position(), 5);
        return edit_line(text, mask, extra);
    }
    int cursor_offset() const { return display_.cursor_col() - 11; }  // window column 1 + offset 10
};

constexpr KeyMask DIGITS = KM_DIGIT | KM_NAV;

// The three digits fill offsets 0 to 2; offset 3 is the full stop, so the position goes on to 4.
TEST_F(EditLineTest, TypingStepsOverTheFullStop) {
    char t[] = "146.12500";
    keys("155<ENTER>");
    EXPECT_EQ(edit(t, DIGITS), KEY_ENTER);
    EXPECT_STREQ(t, "155.12500");
    EXPECT_EQ(edit_position(), 4);
    EXPECT_EQ(cursor_offset(), 4);
    EXPECT_EQ(text_at(11, 6, 9), "155.12500");
}

// From offset 4 the position passes the full stop to offset 2 and blanks that digit. Nothing
// shifts, so the decimals keep their places.
TEST_F(EditLineTest, BackspaceAfterTheFullStopBlanksTheDigitBeforeIt) {
    char t[] = "155.12500";
    edit_position() = 4;
    keys("<BS><ENTER>");
    edit(t, DIGITS);
    EXPECT_STREQ(t, "15 .12500");
    EXPECT_EQ(edit_position(), 2);
    EXPECT_EQ(cursor_offset(), 2);
    EXPECT_EQ(text_at(11, 6, 9), "15 .12500");
}

// Each group closes up by itself and is padded with a blank: "12500" becomes "2500 ", while
// deleting at offset 1 turns "155" into "15 " and leaves the full stop at 3.
TEST_F(EditLineTest, DeleteShiftsOnlyUpToTheNextFullStop) {
    char t[] = "155.12500";
    edit_position() = 4;
    keys("<DEL><ENTER>");
    edit(t, DIGITS);
    EXPECT_STREQ(t, "155.2500 ");
    EXPECT_EQ(edit_position(), 4);
    EXPECT_EQ(cursor_offset(), 4);
    EXPECT_EQ(text_at(11, 6, 9), "155.2500 ");
    char u[] = "155.12500";
    edit_position() = 1;
    keys("<DEL><ENTER>");
    edit(u, DIGITS);
    EXPECT_STREQ(u, "15 .12500");
}

// B at offset 1 goes, CDE moves left and a blank fills the end.
TEST_F(EditLineTest, BackspaceInsideAGroupDeletesTheCharacterBefore) {
    char t[] = "ABCDE";
    edit_position() = 2;
    keys("<BS><ENTER>");
    edit(t, KM_UPPER | KM_NAV);
    EXPECT_STREQ(t, "ACDE ");
    EXPECT_EQ(edit_position(), 1);
}

TEST_F(EditLineTest, LeftOnTheFirstAndRightOnTheLastCharacterEndTheEditing) {
    char t[] = "146.12500";
    keys("<LEFT>");
    EXPECT_EQ(edit(t, DIGITS), KEY_LEFT);
    edit_position() = 8;
    keys("<RIGHT>");
    EXPECT_EQ(edit(t, DIGITS), KEY_RIGHT);
    edit_position() = 2;
    keys("<RIGHT><ENTER>");  // over the full stop
    edit(t, DIGITS);
    EXPECT_EQ(edit_position(), 4);
    // Starts from offset 4, where the edit before left the position.
    keys("<LEFT><ENTER>");  // and back over it
    edit(t, DIGITS);
    EXPECT_EQ(edit_position(), 2);
}

// After y the position stays on the last offset, 1, so z overwrites y.
TEST_F(EditLineTest, TypingNeverLeavesTheTemplate) {
    char t[] = "ab";
    keys("xyz<TAB>");
    EXPECT_EQ(edit(t, KM_UPPER | KM_LOWER | KM_NAV), KEY_TAB);
    EXPECT_STREQ(t, "xz");
    EXPECT_EQ(edit_position(), 1);
    EXPECT_EQ(cursor_offset(), 1);
}

TEST_F(EditLineTest, EndingKeysAndIgnoredOnes) {
    char t[] = "12";
    const std::pair<const char*, int> ending[] = {
        {"<UP>", KEY_UP}, {"<DOWN>", KEY_DOWN}, {"<BTAB>", KEY_BACKTAB}, {"<F3>", KEY_F3}};
    for (const auto& [name, code] : ending) {
        keys(std::string("<BS><F9>") + name);  // Backspace at position 0 and F9 are ignored
        // Set anew for each key, since Backspace is ignored only at the start of the text.
        edit_position() = 0;
        EXPECT_EQ(edit(t, DIGITS), code) << name;
    }
    EXPECT_STREQ(t, "12");
}

// If the full stop were still stepped over, x would move the position to 2 and the typed stop
// would replace B, giving "x..".
TEST_F(EditLineTest, WithPunctuationTheFullStopIsAnOrdinaryCharacter) {
    char t[] = "A.B";
    keys("x.<ENTER>");
    edit(t, KM_UPPER | KM_LOWER | KM_PUNCT | KM_NAV);
    EXPECT_STREQ(t, "x.B");
    EXPECT_EQ(edit_position(), 2);
}

// The shape set by cursor_on is its own, so only the restore brings back the saved 6 and 7.
TEST_F(ReadKeyTest, CursorPrimitivesSetAndRestoreTheShape) {
    display_.set_cursor_shape(CursorShape{6, 7});
    cursor_save();
    cursor_off();
    EXPECT_TRUE(display_.cursor_shape().hidden());
    cursor_on();
    EXPECT_EQ(display_.cursor_shape(), (CursorShape{1, 9}));
    cursor_restore();
    EXPECT_EQ(display_.cursor_shape(), (CursorShape{6, 7}));
}

}  // namespace
}  // namespace quillon
