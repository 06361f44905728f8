// A fixture for the checks and rules that talk through the message box: the prompt and
// message boxes are open as at start-up, and every key wait inside an error or warning box
// records the box's title and message as they stand on the screen at that moment.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "screen/input.h"
#include "screen/windows.h"
#include "support/harness.h"

namespace quillon::test {

struct ShownBox {
    std::string title;    // "Error" or "Warning"
    std::string message;  // the wrapped lines, trimmed and joined by single spaces
};

// Reads the message box from the screen before handing over to the scripted keys.
class BoxReadingKeyboard : public Keyboard {
public:
    BoxReadingKeyboard(const Display& display, Keyboard& keys) : display_(display), keys_(keys) {}

    BiosKey wait_key() override {
        read_box();
        return keys_.wait_key();
    }

    std::vector<ShownBox> shown;

private:
    // The message box spans columns 61-80 and rows 6-20; its inside is 62-79 by 7-19, and
    // an error box keeps rows 18 and 19 for its "Press SPACE bar" lines.
    void read_box() {
        const std::string top = display_.text(61, 6, 20);
        ShownBox box;
        int last_row = 19;
        if (top.find(" Error ") != std::string::npos) {
            box.title = "Error";
            last_row = 17;
        } else if (top.find(" Warning ") != std::string::npos) {
            box.title = "Warning";
        } else {
            return;
        }
        for (int row = 7; row <= last_row; ++row) {
            const std::string line = display_.text(62, row, 18);
            const size_t first = line.find_first_not_of(' ');
            if (first == std::string::npos) continue;
            if (!box.message.empty()) box.message += ' ';
            box.message += line.substr(first, line.find_last_not_of(' ') - first + 1);
        }
        shown.push_back(box);
    }

    const Display& display_;
    Keyboard& keys_;
};

// The edit position a test starts from, kept by every check that leaves it alone.
inline constexpr int16_t EDIT_POSITION_UNTOUCHED = 77;

class MessageBoxTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        open_window(WIN_PROMPT, FRAME_DOUBLE, 61, 80, 1, 5, " Instructions ");
        open_window(WIN_MESSAGE, FRAME_DOUBLE, 61, 80, 6, 20, "");
        Platform p = platform();
        p.keyboard = &box_keys_;
        install_platform(p);
        edit_position() = EDIT_POSITION_UNTOUCHED;
    }

    // The one box shown since the last call, as "Error: text" or "Warning: text"; "" when
    // none was shown. A second box fails the test.
    std::string box() {
        std::vector<ShownBox> seen;
        seen.swap(box_keys_.shown);
        EXPECT_LE(seen.size(), 1u) << "more than one box; the second: " << seen.back().message;
        return seen.empty() ? std::string{} : seen.front().title + ": " + seen.front().message;
    }

    BoxReadingKeyboard box_keys_{display_, keyboard_};
};

}  // namespace quillon::test
