/*
 * Keeps a table of text boxes by window number and draws them through the shared display.
 * open_window fills an entry; while a number is closed, the calls that draw in it do nothing. Text
 * is placed through goto_window_pos, which first sets the display to the whole box, because
 * clear_window leaves it narrowed to the inside. Prompts, errors and warnings are offered to the
 * display with take_message first and are drawn here only when it declines.
 */
#include "screen/windows.h"

#include <array>
#include <cctype>
#include <cstring>

#include "platform/display.h"
#include "platform/platform.h"
#include "screen/input.h"

namespace quillon {

namespace {

// Code page 437 frame characters: top-left, top-right, bottom-left, bottom-right,
// horizontal, vertical.
struct FrameChars {
    uint8_t tl, tr, bl, br, h, v;
};
constexpr FrameChars SINGLE_FRAME{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr FrameChars DOUBLE_FRAME{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

std::array<TextWindow, WINDOW_COUNT> windows{};
// Only the address is kept for comparison. Null is both the start state and a valid prompt, so a
// null prompt right after a reset draws nothing.
const char* last_prompt = nullptr;

bool valid_number(int number) { return number >= 1 && number < WINDOW_COUNT; }

bool is_open(int number) {
    return valid_number(number) && windows[static_cast<size_t>(number)].style != FRAME_CLOSED;
}

TextWindow& window_at(int number) { return windows[static_cast<size_t>(number)]; }

void put_run(uint8_t first, uint8_t middle, int middle_count, uint8_t last) {
    Display& d = display();
    d.put_char(first);
    for (int i = 0; i < middle_count; ++i) d.put_char(middle);
    d.put_char(last);
}

void draw_frame(const TextWindow& w, const FrameChars& f) {
    Display& d = display();
    // The window reaches one row below the frame so that the bottom-right corner never
    // makes the screen scroll.
    d.set_window(w.left, w.top, w.right, w.bottom + 1 <= SCREEN_ROWS ? w.bottom + 1 : w.bottom);
    // Both edges count: columns 61 to 80 give a width of 20, so 18 horizontals lie between the
    // corners.
    const int width = w.right - w.left + 1;
    const int height = w.bottom - w.top + 1;
    d.gotoxy(1, 1);
    put_run(f.tl, f.h, width - 2, f.tr);
    for (int y = 2; y < height; ++y) {
        d.gotoxy(1, y);
        d.put_char(f.v);
        d.gotoxy(width, y);
        d.put_char(f.v);
    }
    d.gotoxy(1, height);
    put_run(f.bl, f.h, width - 2, f.br);
}

// Null covers FRAME_NONE as well as unknown styles, so open_window tells those apart itself.
const FrameChars* frame_chars(int style) {
    if (style == FRAME_SINGLE) return &SINGLE_FRAME;
    if (style == FRAME_DOUBLE) return &DOUBLE_FRAME;
    return nullptr;
}


// The title of a message box: on the frame row, centred over the inside width.
void write_box_title(std::string_view title) {
    const TextWindow& w = window_at(WIN_MESSAGE);
    // Columns 61 to 80 leave 18 inside, so the 7 characters of " Error " start at offset (18 - 7 +
    // 2) / 2 = 6. A title that does not fit is left out.
    const int inside = w.right - w.left - 1;
    if (static_cast<int>(title.size()) <= inside)
        write_at(WIN_MESSAGE, (inside - static_cast<int>(title.size()) + 2) / 2, 0, title);
}

}  // namespace

void set_colour(uint8_t colour) { display().set_colour(colour); }

const TextWindow& window_entry(int number) {
    static const TextWindow closed{};
    return valid_number(number) ? windows[static_cast<size_t>(number)] : closed;
}

int open_window(int number, int style, int left, int right, int top, int bottom,
                std::string_view title) {
    if (style == FRAME_CLOSED || !valid_number(number)) return 0;
    if (left < 1 || right > SCREEN_COLS || top < 1 || bottom > SCREEN_ROWS || left > right ||
        top > bottom)
        return 0;
    TextWindow& w = window_at(number);
    // The entry is stored before the title is placed, since goto_window_pos ignores a window that
    // is not open.
    w = TextWindow{static_cast<int16_t>(style), static_cast<int16_t>(left),
                   static_cast<int16_t>(right), static_cast<int16_t>(top),
                   static_cast<int16_t>(bottom)};
    if (const FrameChars* f = frame_chars(style))
        draw_frame(w, *f);
    else if (style != FRAME_NONE)
        return 0;
    if (title.empty()) return -1;
    const int length = static_cast<int>(title.size());
    if (length > right - left - 2) return 0;
    goto_window_pos(number, (right - left - length) / 2 + 1, 0);
    display().put_text(title);
    return -1;
}

int close_window(int number) {
    if (!is_open(number)) return 0;
    TextWindow& w = window_at(number);
    Display& d = display();
    // The whole rectangle is blanked, frame included. The style alone marks the slot closed; its
    // old coordinates stay.
    d.set_window(w.left, w.top, w.right, w.bottom);
    d.clear_window();
    w.style = FRAME_CLOSED;
    return -1;
}

int clear_window(int number) {
    if (!is_open(number)) return 0;
    const TextWindow& w = window_at(number);
    if (w.right - w.left < 2 || w.bottom - w.top < 2) return -1;  // no inside to blank
    Display& d = display();
    d.set_window(w.left + 1, w.top + 1, w.right - 1, w.bottom - 1);
    d.clear_window();
    return -1;
}

void goto_window_pos(int number, int col, int row) {
    if (!is_open(number) || col < 0 || row < 0) return;
    const TextWindow& w = window_at(number);
    if (col > w.right - w.left + 1 || row > w.bottom - w.top) return;
    Display& d = display();
    d.set_window(w.left, w.top, w.right, w.bottom);
    // Offsets count from 0 and the display from 1, so offset 0, 0 is the top-left frame corner.
    d.gotoxy(col + 1, row + 1);
}

int write_at(int number, int col, int row, std::string_view text) {
    if (!is_open(number)) return 0;
    const TextWindow& w = window_at(number);
    // The length is held to the inside width whatever the column, so the caller picks a column
    // that leaves room.
    if (static_cast<int>(text.size()) > w.right - w.left - 1 || row < 0 || row > w.bottom - w.top)
        return 0;
    goto_window_pos(number, col, row);
    display().put_text(text);
    return -1;
}

void write_char(uint8_t ch) {
    Display& d = display();
    if (ch == 0x08) {
        // Backspace only moves the cursor: it erases nothing and stops at column 1.
        if (d.wherex() > 1) d.gotoxy(d.wherex() - 1, d.wherey());
        return;
    }
    d.put_char(ch);
}

void write_wrapped(int number, std::string_view text) {
    if (!is_open(number)) return;
    const TextWindow& w = window_at(number);
    const int width = w.right - w.left - 1;
    if (width <= 0) return;
    for (int row = 1; !text.empty() && row <= w.bottom - w.top; ++row) {
        // A '\n' ends a paragraph: what follows it starts on a row of its own.
        if (text.front() == '\n') text.remove_prefix(1);
        // Two '\n' in a row give an empty paragraph, which uses up a blank row.
        const std::string_view paragraph = text.substr(0, text.find('\n'));
        size_t n;
        if (static_cast<int>(paragraph.size()) <= width) {
            n = paragraph.size();
        } else {
            // With width 18, "Please enter filename first" has its last space within the limit at
            // 12, so "Please enter" goes out at offset (18 - 12 + 2) / 2 = 4 and "filename first"
            // follows on the next row.
            const size_t space = paragraph.substr(0, static_cast<size_t>(width)).rfind(' ');
            n = space == std::string_view::npos ? 0 : space;
            // A word longer than the line is cut at the line width and goes on below.
            if (n == 0 && paragraph.front() != ' ') n = static_cast<size_t>(width);
        }
        goto_window_pos(number, (width - static_cast<int>(n) + 2) / 2, row);
        display().put_text(text.substr(0, n));
        text.remove_prefix(n);
        // The space at the break is dropped, or the next row would be centred with it in front.
        if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
}

void open_side_boxes() {
    set_colour(COLOUR_FRAME);
    open_window(WIN_PROMPT, FRAME_DOUBLE, 61, 80, 1, 5, " Instructions ");
    // The title stays empty because write_box_title puts one up per message and
    // restore_message_box removes it.
    open_window(WIN_MESSAGE, FRAME_DOUBLE, 61, 80, 6, 20, "");
    set_colour(COLOUR_TEXT);
}

void show_prompt(const char* prompt) {
    // A buffer refilled in place keeps its address, so its new text would not be shown.
    if (prompt == last_prompt) return;
    if (int unused = 0; display().take_message(MESSAGE_PROMPT, prompt != nullptr ? prompt : "", unused)) {
        // A prompt the display took is remembered too, so that it is not offered twice in a row.
        last_prompt = prompt;
        return;
    }
    set_colour(COLOUR_PROMPT);
    clear_window(WIN_PROMPT);
    write_wrapped(WIN_PROMPT, prompt != nullptr ? prompt : "");
    last_prompt = prompt;
    set_colour(COLOUR_TEXT);
}

void restore_message_box() {
    set_colour(COLOUR_FRAME);
    clear_window(WIN_MESSAGE);
    const TextWindow& w = window_at(WIN_MESSAGE);
    // The title overwrote part of the top frame row, which clear_window leaves alone, so that row
    // is drawn again.
    if (const FrameChars* f = frame_chars(w.style)) {
        Display& d = display();
        d.set_window(w.left, w.top, w.right, w.bottom);
        d.gotoxy(1, 1);
        put_run(f->tl, f->h, w.right - w.left - 1, f->tr);
    }
    set_colour(COLOUR_TEXT);
}

void error_box(std::string_view message) {
    if (int unused = 0; display().take_message(MESSAGE_ERROR, message, unused)) return;
    set_colour(COLOUR_ERROR);
    write_box_title(" Error ");
    write_wrapped(WIN_MESSAGE, message);
    const TextWindow& w = window_at(WIN_MESSAGE);
    // In rows 6 to 20 the hint lands on offsets 12 and 13, just above the bottom frame at 14,
    // which leaves offsets 1 to 11 for the message.
    write_at(WIN_MESSAGE, 2, (w.bottom - w.top) - 2, "Press SPACE bar");
    write_at(WIN_MESSAGE, 4, (w.bottom - w.top) - 1, "to continue");
    read_key(KM_SPACE, "");
    restore_message_box();
}

int warning_box(std::string_view question) {
    if (int answer = 0; display().take_message(MESSAGE_WARNING, question, answer)) return answer;
    set_colour(COLOUR_WARNING);
    write_box_title(" Warning ");
    write_wrapped(WIN_MESSAGE, question);
    const int key = read_key(KM_UPPER | KM_SPACE, "");
    restore_message_box();
    return key;
}

std::string without_key_phrases(std::string_view message) {
    static constexpr std::string_view PHRASES[] = {"press any key to continue", "press space bar to continue"};
    std::string text(message);
    for (const std::string_view phrase : PHRASES) {
        // Adding on the left avoids the unsigned wrap that text.size() - phrase.size() would give
        // for a short text.
        for (size_t at = 0; at + phrase.size() <= text.size();) {
            bool same = true;
            for (size_t i = 0; same && i < phrase.size(); ++i)
                same = std::tolower(static_cast<unsigned char>(text[at + i])) == phrase[i];
            if (!same) {
                ++at;
                continue;
            }
            // "Disk full. Press any key to continue." loses offsets 10 to 36, the space before and
            // the full stop after included, and becomes "Disk full."
            size_t end = at + phrase.size();
            if (end < text.size() && text[end] == '.') ++end;
            // The spaces that led to the phrase go with it.
            size_t begin = at;
            while (begin > 0 && text[begin - 1] == ' ') --begin;
            text.erase(begin, end - begin);
            at = begin;
        }
    }
    return text;
}

void reset_windows() {
    // Only the records are reset; nothing is drawn or blanked here.
    windows.fill(TextWindow{});
    last_prompt = nullptr;
}

}  // namespace quillon
