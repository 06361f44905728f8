#include "support/message_log.h"

#include "platform/display.h"
#include "screen/windows.h"

namespace quillon::test {

namespace {

// Words of the text joined by single spaces.
std::string words_of(std::string_view s) {
    std::string out;
    bool space = false;
    for (char c : s) {
        if (c == ' ') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

}  // namespace

void open_side_boxes() {
    set_colour(COLOUR_FRAME);
    open_window(WIN_PROMPT, FRAME_DOUBLE, 61, 80, 1, 5, " Instructions ");
    open_window(WIN_MESSAGE, FRAME_DOUBLE, 61, 80, 6, 20, "");
    set_colour(COLOUR_TEXT);
}

MessageLog::MessageLog(Keyboard& keys) : keys_(keys) {
    Platform p = platform();
    p.keyboard = this;
    previous_ = install_platform(p);
}

MessageLog::~MessageLog() { install_platform(previous_); }

BiosKey MessageLog::wait_key() {
    const TextWindow& w = window_entry(WIN_MESSAGE);
    if (w.style != FRAME_CLOSED) {
        const Display& d = display();
        std::string text;
        for (int row = w.top + 1; row < w.bottom; ++row) text += d.text(w.left + 1, row, w.right - w.left - 1) + " ";
        std::string title = d.text(w.left + 1, w.top, w.right - w.left - 1);
        for (char& c : title)
            if (static_cast<unsigned char>(c) >= 0x80) c = ' ';  // the frame line
        const Message m{words_of(title), words_of(text)};
        if (!m.text.empty() && (shown_.empty() || shown_.back().text != m.text || shown_.back().box != m.box))
            shown_.push_back(m);
    }
    return keys_.wait_key();
}

bool MessageLog::saw(std::string_view words) const {
    const std::string wanted = words_of(words);
    for (const Message& m : shown_)
        if (m.text.find(wanted) != std::string::npos) return true;
    return false;
}

std::string MessageLog::dump() const {
    std::string out;
    for (const Message& m : shown_) out += "[" + m.box + "] " + m.text + "\n";
    return out;
}

}  // namespace quillon::test
