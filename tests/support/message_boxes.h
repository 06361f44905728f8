// Reading the right-hand boxes off the virtual screen, for tests of code that talks to the
// user through them.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/display.h"

namespace quillon::test {

// Opens the prompt box and the message box on the right of the screen, as start-up does.
void open_side_boxes();

// The words of a text joined by single spaces; frame characters count as spaces.
std::string words_of(std::string_view text);

// The words inside a window's frame, row by row.
std::string window_words(const Display& display, int window);

struct ShownBox {
    std::string title;  // "Error" or "Warning"
    std::string text;   // the wrapped lines, trimmed and joined by single spaces
    bool operator==(const ShownBox&) const = default;
};

inline void PrintTo(const ShownBox& b, std::ostream* os) { *os << b.title << ": \"" << b.text << "\""; }

// The error or warning the message box shows now, without the error box's own "Press
// SPACE bar to continue"; nothing when it shows neither.
std::optional<ShownBox> read_message_box(const Display& display);

}  // namespace quillon::test
