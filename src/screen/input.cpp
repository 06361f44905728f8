#include "screen/input.h"

#include <cstring>

#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "platform/stop_signals.h"
#include "screen/windows.h"

namespace quillon {

namespace {

int16_t shared_edit_position = 0;
CursorShape saved_shape{};
bool quit_wanted = false;  // a Ctrl-C waits for the radio command to end
bool asking_quit = false;

constexpr char QUIT_QUESTION[] = "Type 'Y' to return to DOS";

constexpr KeyMask TEXT_CLASSES = KM_UPPER | KM_LOWER | KM_DIGIT | KM_HEX;

bool is_upper(int c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(int c) { return c >= 'a' && c <= 'z'; }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_hex(int c) { return is_digit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool is_punct(int c) { return c >= 0x21 && c <= 0x7E && !is_upper(c) && !is_lower(c) && !is_digit(c); }
int to_upper(int c) { return is_lower(c) ? c - 'a' + 'A' : c; }
bool in_extra(const char* extra, int c) {
    return extra != nullptr && c > 0 && c < 0x80 && std::strchr(extra, c) != nullptr;
}

// The key code of an ordinary (non-extended) key, or 0 when the mask does not take it.
int accept_ascii(int c, KeyMask mask, const char* extra) {
    if (is_upper(c) && (mask & KM_UPPER)) return c;
    if (is_digit(c) && (mask & KM_DIGIT)) return c;
    if (is_punct(c) && (mask & KM_PUNCT)) return c;
    if (c == ' ' && (mask & KM_SPACE)) return c;
    if (in_extra(extra, c)) return to_upper(c);
    if (is_lower(c) && (mask & KM_LOWER)) return c;
    if (is_lower(c) && (mask & KM_UPPER)) return to_upper(c);
    if (is_hex(c) && (mask & KM_HEX)) return to_upper(c);
    if (c == KEY_ENTER || c == KEY_TAB) return c;
    if (c == KEY_BS && (mask & TEXT_CLASSES)) return c;
    return 0;
}

int accept_extended(uint8_t scan, KeyMask mask) {
    if (!(mask & KM_NAV)) return 0;
    switch (scan) {
    case SCAN_UP:
    case SCAN_DOWN:
    case SCAN_LEFT:
    case SCAN_RIGHT:
    case SCAN_TAB:
        return scan + 0x80;
    case SCAN_DELETE:
        return (mask & TEXT_CLASSES) ? KEY_DEL : 0;
    default:
        return (scan >= SCAN_F1 && scan <= SCAN_F1 + 7) ? scan + 0x80 : 0;
    }
}

// Whether edit_line stores the key into the template.
bool stores(int key, KeyMask mask, const char* extra, bool room_for_digit) {
    if (key <= 0 || key >= 0x80) return false;
    return (is_digit(key) && (mask & KM_DIGIT) && room_for_digit) || (is_hex(key) && (mask & KM_HEX)) ||
           (is_punct(key) && (mask & KM_PUNCT)) || (key == ' ' && (mask & KM_SPACE)) ||
           (is_lower(key) && (mask & KM_LOWER)) || ((is_upper(key) || is_lower(key)) && (mask & KM_UPPER)) ||
           in_extra(extra, key);
}

// The QUIT question over whatever the screen shows; all of it comes back on any answer
// but Y (an error box that was waiting for the space bar, for one). A message waiting in
// the box goes first, so that the question is not written over it.
void ask_quit_for_interrupt() {
    const Display::Saved under = display().save();
    restore_message_box();
    if (confirm_quit()) throw QuitConfirmed{};
    display().restore(under);
}

}  // namespace

int16_t& edit_position() { return shared_edit_position; }

int typed_character(int c, KeyMask mask, const char* extra) {
    const int key = accept_ascii(c, mask, extra);
    return stores(key, mask, extra, true) ? key : 0;
}

bool confirm_quit() {
    struct Asking {
        Asking() { asking_quit = true; }
        ~Asking() { asking_quit = false; }
    } asking;
    return warning_box(QUIT_QUESTION) == 'Y';
}

int read_key(KeyMask mask, const char* extra) {
    for (;;) {
        if (quit_wanted && !radio_command_running()) {
            quit_wanted = false;
            ask_quit_for_interrupt();
        }
        // No bus traffic is under way while a key is awaited: a held SIGTERM ends it here.
        end_if_stop_waiting();
        display().present();
        const BiosKey k = keyboard().wait_key();
        if (k == BIOS_CTRL_C) {
            // Not twice over the same question; in a radio command, once it has ended.
            if (!asking_quit) quit_wanted = true;
            continue;
        }
        const int code = k.ascii != 0 ? accept_ascii(k.ascii, mask, extra) : accept_extended(k.scan, mask);
        if (code != 0) return code;
    }
}

int edit_line(char* tmpl, KeyMask mask, const char* extra) {
    const int length = static_cast<int>(std::strlen(tmpl));
    // Without KM_PUNCT a full stop in the template is a fixed separator.
    const bool fixed_dots = !(mask & KM_PUNCT);
    auto is_separator = [&](int i) { return fixed_dots && i >= 0 && i < length && tmpl[i] == '.'; };
    int pos = shared_edit_position;
    if (pos < 0) pos = 0;
    if (length > 0 && pos > length - 1) pos = length - 1;

    for (;;) {
        shared_edit_position = static_cast<int16_t>(pos);
        const int key = read_key(mask, extra);
        if (length > 0 && stores(key, mask, extra, pos < length)) {
            tmpl[pos] = static_cast<char>(key);
            write_char(static_cast<uint8_t>(key));
            ++pos;
            while (is_separator(pos)) {
                write_char('.');
                ++pos;
            }
            if (pos >= length) {
                write_char(0x08);
                pos = length - 1;
            }
            continue;
        }
        switch (key) {
        case KEY_ENTER:
        case KEY_ESC:
        case KEY_TAB:
        case KEY_UP:
        case KEY_DOWN:
        case KEY_BACKTAB:
            shared_edit_position = static_cast<int16_t>(pos);
            return key;
        case KEY_LEFT:
            if (pos == 0) {
                shared_edit_position = 0;
                return key;
            }
            --pos;
            write_char(0x08);
            while (pos > 0 && is_separator(pos)) {
                --pos;
                write_char(0x08);
            }
            break;
        case KEY_RIGHT:
            if (pos >= length - 1) {
                shared_edit_position = static_cast<int16_t>(pos);
                return key;
            }
            write_char(static_cast<uint8_t>(tmpl[pos]));
            ++pos;
            while (pos < length - 1 && is_separator(pos)) {
                write_char('.');
                ++pos;
            }
            break;
        case KEY_BS:
        case KEY_DEL: {
            if (key == KEY_BS) {
                if (pos == 0) break;
                --pos;
                write_char(0x08);
                if (is_separator(pos) && pos > 0) {
                    // Backspace over a separator blanks the character before it.
                    --pos;
                    write_char(0x08);
                    tmpl[pos] = ' ';
                    write_char(' ');
                    write_char(0x08);
                    break;
                }
            }
            if (pos >= length) break;
            // Delete: the characters up to the next separator move left by one.
            int end = pos;
            while (end < length && !is_separator(end)) ++end;
            for (int i = pos; i < end - 1; ++i) tmpl[i] = tmpl[i + 1];
            if (end > pos) tmpl[end - 1] = ' ';
            for (int i = pos; i < end; ++i) write_char(static_cast<uint8_t>(tmpl[i]));
            for (int i = pos; i < end; ++i) write_char(0x08);
            break;
        }
        default:
            if (is_function_key(key)) {
                shared_edit_position = static_cast<int16_t>(pos);
                return key;
            }
            break;
        }
    }
}

void cursor_save() { saved_shape = display().cursor_shape(); }
void cursor_restore() { display().set_cursor_shape(saved_shape); }
void cursor_on() { display().set_cursor_shape(CursorShape{1, 9}); }
void cursor_off() { display().set_cursor_shape(CursorShape{0x20, 0}); }

void reset_input() {
    shared_edit_position = 0;
    quit_wanted = false;
    asking_quit = false;
}

}  // namespace quillon
