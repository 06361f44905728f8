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
#include "support/message_boxes.h"

namespace quillon::test {

// Reads the message box from the screen before handing over to the scripted keys.
class BoxReadingKeyboard : public Keyboard {
public:
    BoxReadingKeyboard(const Display& display, Keyboard& keys) : display_(display), keys_(keys) {}

    BiosKey wait_key() override {
        if (auto box = read_message_box(display_)) shown.push_back(std::move(*box));
        return keys_.wait_key();
    }

    std::vector<ShownBox> shown;

private:
    const Display& display_;
    Keyboard& keys_;
};

// The edit position a test starts from, kept by every check that leaves it alone.
inline constexpr int16_t EDIT_POSITION_UNTOUCHED = 77;

class MessageBoxTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        open_side_boxes();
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
        EXPECT_LE(seen.size(), 1u) << "more than one box; the second: " << seen.back().text;
        return seen.empty() ? std::string{} : seen.front().title + ": " + seen.front().text;
    }

    BoxReadingKeyboard box_keys_{display_, keyboard_};
};

}  // namespace quillon::test
