#include "cli/message_capture.h"

#include <stdexcept>
#include <string_view>

#include "platform/display.h"
#include "screen/windows.h"

namespace quillon {

namespace {

constexpr int STRAY_WAITS_MAX = 16;
constexpr std::string_view PRESS_SPACE = "Press SPACE bar to continue";

// The words of the message box's rows (frame characters count as spaces).
std::string box_words(const Display& d, const TextWindow& w) {
    std::string out;
    bool space = false;
    for (int row = w.top + 1; row < w.bottom; ++row) {
        for (char c : d.text(w.left + 1, row, w.right - w.left - 1) + " ") {
            if (c == ' ' || static_cast<unsigned char>(c) >= 0x80) {
                space = !out.empty();
                continue;
            }
            if (space) out += ' ';
            space = false;
            out += c;
        }
    }
    if (out.ends_with(PRESS_SPACE)) {
        out.erase(out.size() - PRESS_SPACE.size());
        while (!out.empty() && out.back() == ' ') out.pop_back();
    }
    return out;
}

}  // namespace

MessageCapture::MessageCapture(bool yes) : yes_(yes) {
    // The checks write into the message box: it must be open, as start-up leaves it.
    if (window_entry(WIN_MESSAGE).style == FRAME_CLOSED) {
        set_colour(COLOUR_FRAME);
        open_window(WIN_PROMPT, FRAME_DOUBLE, 61, 80, 1, 5, " Instructions ");
        open_window(WIN_MESSAGE, FRAME_DOUBLE, 61, 80, 6, 20, "");
        set_colour(COLOUR_TEXT);
    }
    Platform p = platform();
    p.keyboard = this;
    previous_ = install_platform(p);
}

MessageCapture::~MessageCapture() { install_platform(previous_); }

BiosKey MessageCapture::wait_key() {
    const TextWindow& w = window_entry(WIN_MESSAGE);
    const std::string top = display().text(w.left, w.top, w.right - w.left + 1);
    const bool warning = top.find(" Warning ") != std::string::npos;
    const bool error = top.find(" Error ") != std::string::npos;
    if (!warning && !error) {
        // Only the message boxes wait for keys while values are checked; anything else
        // would wait for ever here.
        if (++stray_waits_ > STRAY_WAITS_MAX) throw std::runtime_error("a key was awaited outside a message box");
        return {0x1B, SCAN_ESCAPE};
    }
    stray_waits_ = 0;
    messages_.push_back({warning, box_words(display(), w)});
    if (warning && yes_) return {'Y', scan_code_of('Y')};
    if (warning) return {'N', scan_code_of('N')};
    return {' ', SCAN_SPACE};
}

std::string MessageCapture::last_error() const {
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it)
        if (!it->warning) return it->text;
    return messages_.empty() ? std::string() : messages_.back().text;
}

}  // namespace quillon
