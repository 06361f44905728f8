// The real terminal: the grid shown through ncurses, and its keys mapped to BIOS pairs.
// This is the only module that touches ncurses; it owns starting the terminal and giving
// it back sane on every way out, signals included.
#pragma once

#include <optional>

#include "platform/cp437.h"
#include "platform/display.h"
#include "platform/keyboard.h"

namespace quillon {


// The BIOS key for an ncurses key code (as wget_wch gives it: is_function_key tells
// whether it came back as KEY_CODE_YES), or nothing for keys the PC BIOS would not give.
std::optional<BiosKey> bios_key_from_curses(int code, bool is_function_key);

class Terminal : public Display, public Keyboard {
public:
    // Starts ncurses; throws std::runtime_error when there is no usable terminal.
    Terminal();
    ~Terminal() override;

    void present() override;
    void bell() override;
    BiosKey wait_key() override;

private:
    bool big_enough() const;
    void draw_too_small();
};

// Gives the terminal back (idempotent); safe to call from the exit paths.
void restore_terminal();

}  // namespace quillon
