// A keyboard for tests of code that talks through the message box: at every key wait it
// notes the box on the screen (" Error " or " Warning " and its text), then answers an
// error with the space bar and a warning with the next scripted answer ('N' when none).
#pragma once

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "screen/windows.h"

namespace quillon::test {

struct ShownBox {
    std::string title;  // "Error" or "Warning"
    std::string text;   // the message, its wrapped lines joined by single spaces
    bool operator==(const ShownBox&) const = default;
};

inline void PrintTo(const ShownBox& b, std::ostream* os) { *os << b.title << ": \"" << b.text << "\""; }

class MessageKeyboard final : public Keyboard {
public:
    explicit MessageKeyboard(const Display& display) : display_(display) {}

    void answer_warnings(const std::string& keys) { answers_.insert(answers_.end(), keys.begin(), keys.end()); }
    const std::vector<ShownBox>& boxes() const { return boxes_; }
    void clear() { boxes_.clear(); }

    BiosKey wait_key() override {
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
    // The message box: columns 61 to 80, rows 6 (frame and title) to 20.
    ShownBox read_box() const {
        ShownBox box;
        const std::string top = display_.text(61, 6, 20);
        if (top.find(" Error ") != std::string::npos) box.title = "Error";
        if (top.find(" Warning ") != std::string::npos) box.title = "Warning";
        for (int row = 7; row <= 19; ++row) {
            std::string line = display_.text(62, row, 18);
            line.erase(0, line.find_first_not_of(' '));
            line.erase(line.find_last_not_of(' ') + 1);
            if (line.empty()) continue;
            if (!box.text.empty()) box.text += ' ';
            box.text += line;
        }
        const std::string prompt = " Press SPACE bar to continue";
        if (box.text.size() >= prompt.size() &&
            box.text.compare(box.text.size() - prompt.size(), prompt.size(), prompt) == 0)
            box.text.erase(box.text.size() - prompt.size());
        return box;
    }

    const Display& display_;
    std::deque<char> answers_;
    std::vector<ShownBox> boxes_;
    long waits_ = 0;
};

// The message box of the right-hand side, as start-up opens it.
inline void open_message_box() {
    set_colour(COLOUR_FRAME);
    open_window(WIN_PROMPT, FRAME_DOUBLE, 61, 80, 1, 5, " Instructions ");
    open_window(WIN_MESSAGE, FRAME_DOUBLE, 61, 80, 6, 20, "");
    set_colour(COLOUR_TEXT);
}

}  // namespace quillon::test
