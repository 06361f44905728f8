// A keyboard for tests of code that talks through the message box: at every key wait it
// notes the box on the screen (" Error " or " Warning " and its text), then answers an
// error with the space bar and a warning with the next scripted answer ('N' when none).
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "screen/windows.h"
#include "support/harness.h"
#include "support/message_boxes.h"

namespace quillon::test {

class MessageKeyboard final : public Keyboard {
public:
    explicit MessageKeyboard(const Display& display) : display_(display) {}

    void answer_warnings(const std::string& keys) { answers_.insert(answers_.end(), keys.begin(), keys.end()); }
    // Called at every key wait, while the box stands on the screen.
    std::function<void()> on_wait;
    const std::vector<ShownBox>& boxes() const { return boxes_; }
    void clear() { boxes_.clear(); }

    BiosKey wait_key() override {
        if (on_wait) on_wait();
        ShownBox box = read_box();
        if (++waits_ > 100000) throw ScriptExhausted();  // a loop that never ends
        const bool error = box.title == "Error";
        boxes_.push_back(std::move(box));
        if (error) return {' ', SCAN_SPACE};
        char key = 'N';
        if (!answers_.empty()) {
            key = answers_.front();
            answers_.pop_front();
        }
        return {static_cast<uint8_t>(key), scan_code_of(static_cast<uint8_t>(key))};
    }

private:
    ShownBox read_box() const { return read_message_box(display_).value_or(ShownBox{}); }

    const Display& display_;
    std::deque<char> answers_;
    std::vector<ShownBox> boxes_;
    long waits_ = 0;
};

// A program test in a fresh current directory whose message boxes are answered by a
// MessageKeyboard, with the side boxes open as at start-up.
class MessageKeyboardTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        Platform p = platform();
        p.keyboard = &messages_;
        install_platform(p);
        open_side_boxes();
    }

    TempDir dir_;
    MessageKeyboard messages_{display_};
};

}  // namespace quillon::test
