#include "platform/display.h"

#include <gtest/gtest.h>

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
