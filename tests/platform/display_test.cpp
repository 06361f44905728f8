#include "platform/display.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

TEST(Display, WritesInsideTheWindowAndWrapsAtItsRightEdge) {
    Display d;
    d.set_window(10, 5, 12, 6);
    d.gotoxy(2, 1);
    d.put_text("abc");
    EXPECT_EQ(d.text(11, 5, 2), "ab");
    EXPECT_EQ(d.text(10, 6, 1), "c");
    EXPECT_EQ(d.cursor_col(), 11);
    EXPECT_EQ(d.cursor_row(), 6);
}

TEST(Display, ScrollsTheWindowWhenWritingPastItsLastLine) {
    Display d;
    d.set_window(1, 1, 3, 2);
    d.put_text("abcdef");
    EXPECT_EQ(d.text(1, 1, 3), "def");
    EXPECT_EQ(d.text(1, 2, 3), "   ");
    EXPECT_EQ(d.text(4, 1, 1), " ");  // outside the window nothing moved
}

// A text is written a row at a time: the same cells, colours and cursor as a character at a
// time, however it lies across the window's edge and its last line.
TEST(Display, TextLeavesWhatItsCharactersOneByOneLeave) {
    struct Case {
        int left, top, right, bottom, x, y;
        size_t length;
    } const cases[] = {
        {1, 1, 80, 25, 1, 1, 5},     {1, 1, 80, 25, 78, 25, 10},  {10, 5, 12, 6, 2, 1, 3},
        {10, 5, 12, 6, 3, 2, 20},    {5, 3, 5, 4, 1, 1, 7},       {20, 10, 60, 12, 41, 3, 200},
        {1, 1, 80, 25, 80, 1, 1},    {1, 1, 80, 25, 1, 1, 2100},  {30, 2, 49, 2, 20, 1, 45},
    };
    for (const Case& c : cases) {
        std::string text;
        for (size_t i = 0; i < c.length; ++i) text += static_cast<char>('!' + i % 90);
        Display whole, each;
        for (Display* d : {&whole, &each}) {
            d->clear_screen();
            d->set_window(c.left, c.top, c.right, c.bottom);
            d->gotoxy(c.x, c.y);
            d->set_colour(static_cast<uint8_t>(c.length % 16));
        }
        whole.put_text(text);
        for (char ch : text) each.put_char(static_cast<uint8_t>(ch));
        for (int row = 1; row <= SCREEN_ROWS; ++row)
            for (int col = 1; col <= SCREEN_COLS; ++col)
                ASSERT_EQ(whole.cell(col, row), each.cell(col, row)) << "window at " << c.left << "," << c.top
                                                                     << ", " << c.length << " characters: " << col << "," << row;
        EXPECT_EQ(whole.cursor_col(), each.cursor_col());
        EXPECT_EQ(whole.cursor_row(), each.cursor_row());
    }
}

TEST(Display, IgnoresWindowsAndPositionsOffTheScreen) {
    Display d;
    d.set_window(70, 20, 81, 25);  // ignored: the whole screen stays the window
    d.gotoxy(80, 24);
    d.put_char('x');
    EXPECT_EQ(d.text(80, 24, 1), "x");
    EXPECT_EQ(d.cursor_col(), 1);
    EXPECT_EQ(d.cursor_row(), 25);
    d.gotoxy(81, 1);  // ignored: the position stays
    EXPECT_EQ(d.cursor_row(), 25);
}

}  // namespace
}  // namespace quillon
