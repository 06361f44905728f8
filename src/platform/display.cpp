/*
 * Keeps a grid of character cells and a text window laid over it. The writers turn the
 * window-relative position into an absolute cell, store the character in the current colour and
 * move on, wrapping at the window's right edge and scrolling it below the last line. set_window
 * and gotoxy ignore requests that do not fit, so the writers index the grid without a check of
 * their own.
 */
#include "platform/display.h"

#include <algorithm>

namespace quillon {

Display::Display() = default;

void Display::set_window(int left, int top, int right, int bottom) {
    // conio ignores a window that does not fit the screen.
    if (left < 1 || top < 1 || right > SCREEN_COLS || bottom > SCREEN_ROWS || left > right ||
        top > bottom)
        return;
    win_left_ = left;
    win_top_ = top;
    win_right_ = right;
    win_bottom_ = bottom;
    // The old position may lie outside the new window, so it goes back to the top left; the cells
    // stay as they are.
    x_ = 1;
    y_ = 1;
}

void Display::gotoxy(int x, int y) {
    // A window over columns 10 to 20 is 11 wide, so x may be 1 to 11 here.
    if (x < 1 || y < 1 || x > win_right_ - win_left_ + 1 || y > win_bottom_ - win_top_ + 1) return;
    x_ = x;
    y_ = y;
}

void Display::put_char(uint8_t ch) {
    const int col = cursor_col();
    const int row = cursor_row();
    cells_[static_cast<size_t>((row - 1) * SCREEN_COLS + (col - 1))] = Cell{ch, colour_};
    if (++x_ > win_right_ - win_left_ + 1) {
        x_ = 1;
        if (++y_ > win_bottom_ - win_top_ + 1) {
            scroll_window_up();
            y_ = win_bottom_ - win_top_ + 1;
        }
    }
}

void Display::put_text(std::string_view text) {
    // The cells before the window's right edge at once; the one at the edge, which wraps
    // and may scroll, as put_char writes it.
    while (!text.empty()) {
        const int width = win_right_ - win_left_ + 1;
        // With width 80 and x_ at 78, two characters are stored directly and the third, at column
        // 80, goes through put_char.
        const size_t before_edge = std::min(text.size(), static_cast<size_t>(std::max(width - x_, 0)));
        Cell* at = &cells_[static_cast<size_t>((cursor_row() - 1) * SCREEN_COLS + (cursor_col() - 1))];
        for (size_t i = 0; i < before_edge; ++i) at[i] = Cell{static_cast<uint8_t>(text[i]), colour_};
        x_ += static_cast<int>(before_edge);
        text.remove_prefix(before_edge);
        if (text.empty()) break;
        put_char(static_cast<uint8_t>(text.front()));
        text.remove_prefix(1);
    }
}

void Display::scroll_window_up() {
    // Runs from the top down, so that each row is copied upwards before the row below overwrites
    // it.
    for (int row = win_top_; row < win_bottom_; ++row)
        for (int col = win_left_; col <= win_right_; ++col)
            cells_[static_cast<size_t>((row - 1) * SCREEN_COLS + (col - 1))] =
                cells_[static_cast<size_t>(row * SCREEN_COLS + (col - 1))];
    for (int col = win_left_; col <= win_right_; ++col)
        cells_[static_cast<size_t>((win_bottom_ - 1) * SCREEN_COLS + (col - 1))] = Cell{' ', colour_};
}

void Display::clear_window() {
    for (int row = win_top_; row <= win_bottom_; ++row)
        std::fill_n(cells_.begin() + (row - 1) * SCREEN_COLS + (win_left_ - 1), win_right_ - win_left_ + 1,
                    Cell{' ', colour_});
    x_ = 1;
    y_ = 1;
}

void Display::clear_screen() {
    win_left_ = 1;
    win_top_ = 1;
    win_right_ = SCREEN_COLS;
    win_bottom_ = SCREEN_ROWS;
    clear_window();
}

Display::Saved Display::save() const {
    return Saved{cells_, win_left_, win_top_, win_right_, win_bottom_, x_, y_, colour_, shape_};
}

// Takes the values unchecked, so they must come from save(); the bell count is not among them.
void Display::restore(const Saved& saved) {
    cells_ = saved.cells;
    win_left_ = saved.win_left;
    win_top_ = saved.win_top;
    win_right_ = saved.win_right;
    win_bottom_ = saved.win_bottom;
    x_ = saved.x;
    y_ = saved.y;
    colour_ = saved.colour;
    shape_ = saved.shape;
}

const Cell& Display::cell(int col, int row) const {
    col = std::clamp(col, 1, SCREEN_COLS);
    row = std::clamp(row, 1, SCREEN_ROWS);
    return cells_[static_cast<size_t>((row - 1) * SCREEN_COLS + (col - 1))];
}

std::string Display::text(int col, int row, int len) const {
    std::string out;
    // Stops at the right screen edge, so the result can be shorter than len.
    for (int i = 0; i < len && col + i <= SCREEN_COLS; ++i)
        out.push_back(static_cast<char>(cell(col + i, row).ch));
    return out;
}

}  // namespace quillon
