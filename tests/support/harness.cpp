/*
 * Installs the fixture's own devices over a copy of the current platform for each test, and puts
 * the earlier platform back afterwards.
 */
#include "support/harness.h"

#include "shell/state.h"

namespace quillon::test {

void ProgramTest::SetUp() {
    Platform p = platform();
    p.display = &display_;
    p.keyboard = &keyboard_;
    p.clock = &clock_;
    p.printers = &printers_;
    previous_ = install_platform(p);
    reset_program_state();
}

void ProgramTest::TearDown() { install_platform(previous_); }

std::string ProgramTest::screen_dump() const {
    std::string out;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        std::string line = display_.row_text(row);
        for (char& c : line)
            if (static_cast<unsigned char>(c) >= 0x80) c = '#';
        out += line + "\n";
    }
    return out;
}

bool ProgramTest::row_contains(int row, std::string_view text) const {
    return display_.row_text(row).find(text) != std::string::npos;
}

}  // namespace quillon::test
