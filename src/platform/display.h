// The text screen: an 80x25 grid of cells (code page 437 character + foreground colour)
// with the conio-style current text window, text position and colour that the screen
// primitives are written against. The grid itself is the test display; the ncurses
// terminal derives from it and shows the grid whenever a key is awaited.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

inline constexpr int SCREEN_COLS = 80;
inline constexpr int SCREEN_ROWS = 25;

struct Cell {
    uint8_t ch = ' ';    // code page 437
    uint8_t colour = 7;  // foreground attribute, 0 to 15
    bool operator==(const Cell&) const = default;
};

// Cursor shape as the BIOS keeps it: start and end scan line; start bit 0x20 hides it.
struct CursorShape {
    uint8_t start = 6;
    uint8_t end = 7;
    bool hidden() const { return (start & 0x20) != 0; }
    bool operator==(const CursorShape&) const = default;
};

// The three kinds of text the prompt box and the message box show.
enum MessageKind {
    MESSAGE_PROMPT,   // the instruction in the prompt box
    MESSAGE_ERROR,    // an error box, acknowledged
    MESSAGE_WARNING,  // a warning box, answered with a key
};

class Display {
public:
    Display();
    virtual ~Display() = default;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // conio operations; every position is 1-based, text positions relative to the window.
    void set_window(int left, int top, int right, int bottom);
    void gotoxy(int x, int y);
    int wherex() const { return x_; }
    int wherey() const { return y_; }
    void set_colour(uint8_t colour) { colour_ = static_cast<uint8_t>(colour & 0x0F); }
    uint8_t colour() const { return colour_; }
    // Writes one character at the text position and moves on; at the right edge of the
    // window the position wraps to the next line, below the last line the window scrolls.
    void put_char(uint8_t ch);
    void put_text(std::string_view text);
    // Blanks the current window (in the current colour) and homes the text position.
    void clear_window();
    // Blanks the whole screen and makes it the current window.
    void clear_screen();

    CursorShape cursor_shape() const { return shape_; }
    void set_cursor_shape(CursorShape shape) { shape_ = shape; }

    // Absolute screen position of the text cursor.
    int cursor_col() const { return win_left_ + x_ - 1; }
    int cursor_row() const { return win_top_ + y_ - 1; }

    const Cell& cell(int col, int row) const;
    // The characters of len cells from (col, row) on, as bytes.
    std::string text(int col, int row, int len) const;
    std::string row_text(int row) const { return text(1, row, SCREEN_COLS); }

    // Everything on the screen and the text state, to be put back after a message that
    // stood over something else.
    struct Saved {
        std::array<Cell, SCREEN_COLS * SCREEN_ROWS> cells;
        int win_left, win_top, win_right, win_bottom, x, y;
        uint8_t colour;
        CursorShape shape;
    };
    Saved save() const;
    void restore(const Saved& saved);

    // Called before every key wait: a real terminal shows the grid now. Long operations
    // that wait without a key call it too, so their prompt is seen while they run.
    virtual void present() {}

    // A display without a screen (the command-line jobs) takes the prompt and the boxes
    // as lines of text instead of having them drawn on the grid, and answers the warnings
    // itself. True when it took the message; for a warning, `answer` is then the key that
    // answers it (letters in upper case). The grid takes none.
    virtual bool take_message(MessageKind kind, std::string_view text, int& answer) {
        (void)kind, (void)text, (void)answer;
        return false;
    }

    // The console bell. The grid counts the rings; a real terminal sounds them as well.
    virtual void bell() { ++bells_; }
    int bells() const { return bells_; }

private:
    void scroll_window_up();

    std::array<Cell, SCREEN_COLS * SCREEN_ROWS> cells_{};
    int win_left_ = 1, win_top_ = 1, win_right_ = SCREEN_COLS, win_bottom_ = SCREEN_ROWS;
    int x_ = 1, y_ = 1;
    uint8_t colour_ = 7;
    CursorShape shape_{};
    int bells_ = 0;
};

}  // namespace quillon
