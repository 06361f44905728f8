// Shared fixture for component tests: program state reset, the virtual display, scripted
// keys and the virtual clock installed; helpers to read the screen.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/printers.h"
#include "support/platform_fixture.h"

namespace quillon::test {

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends keys to the script (see ScriptKeyboard for the names).
    void keys(std::string_view script) { keyboard_.add(script); }
    std::string text_at(int col, int row, int len) const { return display_.text(col, row, len); }
    uint8_t colour_at(int col, int row) const { return display_.cell(col, row).colour; }
    // The whole screen as 25 lines, for failure messages.
    std::string screen_dump() const;
    // True when the text stands anywhere on the given screen row.
    bool row_contains(int row, std::string_view text) const;

    Display display_;
    ScriptKeyboard keyboard_;
    VirtualClock clock_;
    Printers printers_;  // every port without a printer unless a test sets one

private:
    Platform previous_{};
};

}  // namespace quillon::test
