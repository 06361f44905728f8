// The real terminal: the grid shown through ncurses, and its keys mapped to BIOS pairs.
// This is the only module that touches ncurses; it owns starting the terminal and giving
// it back sane on every way out, signals included.
#pragma once

#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/keyboard.h"

namespace quillon {

// A terminal the screens cannot be drawn on: none at all, one that cannot put the cursor at
// a row and column (TERM=dumb), or one whose type is unknown. The jobs, which need no terminal, still run.
struct UnsuitableTerminal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The keys are read as the characters the terminal sends and decoded by decode_key
// (platform/key_decoder.h), never by the terminal library's own key table, so that every
// sequence is taken whole whatever TERM says.
class Terminal : public Display, public Keyboard {
public:
    // Starts ncurses on standard input and output; throws UnsuitableTerminal when there is
    // no terminal there or its type is one the screens cannot use.
    Terminal();
    // The same on the given terminal streams, with the terminal type `term` (null: TERM).
    Terminal(std::FILE* in, std::FILE* out, const char* term);
    ~Terminal() override;

    void present() override;
    void bell() override;
    // Ctrl-C comes as BIOS_CTRL_C.
    BiosKey wait_key() override;

private:
    bool big_enough() const;
    void draw_too_small();
    // One byte within timeout_ms; false when none came (a resize is shown at once).
    bool read_byte(int timeout_ms, char& byte);
    // One character within timeout_ms (take_terminal_unit); false when none came.
    bool read_unit(int timeout_ms, char32_t& unit);

    // What the last present left in the library's screen: only cells changed since are
    // given to it again (the title alone is two thousand), and a present with nothing new
    // costs nothing. Not known at the start, after the too-small line or a resize.
    std::array<Cell, SCREEN_COLS * SCREEN_ROWS> shown_{};
    bool shown_known_ = false;
    int shown_cursor_ = -1;  // the cursor's place, row * SCREEN_COLS + column; -1 hidden

    std::string bytes_;       // read but not yet made a character
    std::u32string pending_;  // read but not yet decoded
    bool in_string_ = false;  // inside a control string too long to hold whole
};

// Gives the terminal back (idempotent); safe to call from the exit paths.
void restore_terminal();

}  // namespace quillon
