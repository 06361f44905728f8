// Fixture for the field screens: the prompt and message boxes open as at start-up, and a
// page drawn and run on scripted keys.
#pragma once

#include <string>
#include <string_view>

#include "pages/pages.h"
#include "screen/windows.h"
#include "shell/page_machine.h"
#include "shell/state.h"
#include "support/harness.h"
#include "support/message_boxes.h"

namespace quillon::test {

class FieldScreenTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        test::open_side_boxes();
    }

    // Every value and window back to its start, for a test that runs several cases.
    void restart() {
        reset_program_state();
        keyboard_.clear();
        test::open_side_boxes();
    }

    // Draws the page, puts the runner on the field and runs it on the keys; returns what
    // the runner returned. The keys must end the run (a function key, as a rule).
    int run(PageId page, std::string_view script, int16_t field = 1) {
        const PageDef p = page_def(page);
        draw_page(p);
        current_field() = field;
        keys(script);
        return run_page(p);
    }

    // Text at offsets of a page's window (every page is columns 1-60, rows 1-20).
    std::string at(int col, int row, int len) const { return text_at(col + 1, row + 1, len); }
    // The prompt box's first line.
    bool prompt_shows(std::string_view text) const { return row_contains(2, text) || row_contains(3, text); }
};

}  // namespace quillon::test
