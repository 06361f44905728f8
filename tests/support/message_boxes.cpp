/*
 * Reads text back from the virtual display, so tests can compare what a window says without its
 * frame and line breaks. The window table gives the coordinates and the display the characters.
 */
#include "support/message_boxes.h"

#include "screen/windows.h"

namespace quillon::test {

// The qualified name reaches the program's function; unqualified, this one would call itself.
void open_side_boxes() { quillon::open_side_boxes(); }

std::string words_of(std::string_view text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        // Blanks and bytes from 0x80 up separate words. A run of them gives one space, and none at
        // either end: "  a  b " becomes "a b".
        if (c == ' ' || static_cast<unsigned char>(c) >= 0x80) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

std::string window_words(const Display& display, int window) {
    const TextWindow& w = window_entry(window);
    std::string text;
    for (int row = w.top + 1; row < w.bottom; ++row)
        text += display.text(w.left + 1, row, w.right - w.left - 1) + " ";
    return words_of(text);
}

std::optional<ShownBox> read_message_box(const Display& display) {
    const TextWindow& w = window_entry(WIN_MESSAGE);
    if (w.style == FRAME_CLOSED) return std::nullopt;
    ShownBox box;
    // The title stands in the top border; a box titled neither Error nor Warning counts as none.
    const std::string top = display.text(w.left, w.top, w.right - w.left + 1);
    if (top.find(" Error ") != std::string::npos)
        box.title = "Error";
    else if (top.find(" Warning ") != std::string::npos)
        box.title = "Warning";
    else
        return std::nullopt;
    for (int row = w.top + 1; row < w.bottom; ++row) {
        const std::string line = display.text(w.left + 1, row, w.right - w.left - 1);
        const size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        if (!box.text.empty()) box.text += ' ';
        box.text += line.substr(first, line.find_last_not_of(' ') - first + 1);
    }
    constexpr std::string_view press_space = "Press SPACE bar to continue";
    if (box.text.ends_with(press_space)) {
        box.text.erase(box.text.size() - press_space.size());
        while (!box.text.empty() && box.text.back() == ' ') box.text.pop_back();
    }
    return box;
}

}  // namespace quillon::test
