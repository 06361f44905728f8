// Editors of the Channel Data page's channel columns. They stay in the field while the
// cursor moves from channel to channel, scrolling the ten-row window over the twenty.
#include <algorithm>
#include <cstdio>
#include <string>

#include "fields/channel_window.h"
#include "fields/editor_keys.h"
#include "fields/field_display.h"
#include "fields/field_editors.h"
#include "fields/typed_entries.h"
#include "params/param_def.h"
#include "planning/param_checks.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

namespace {

constexpr char PROMPT_FREQUENCY[] = "Enter frequency in MHz";
constexpr char PROMPT_TONE[] = "Enter tone number";
constexpr char PROMPT_CHANNEL_NUMBER[] = "Enter channel number";
constexpr char PROMPT_CHANNEL_DIGITS[] = "Enter selcall digits for channel";

// Index into the twenty-entry tables: with the window's top at 4 and the cursor on row 3 it is 7.
size_t channel() { return static_cast<size_t>(channel_window_top() + channel_row()); }
int cursor_row(const FieldDef& field) { return field.row + channel_row(); }

// The cursor moves inside the window first, and the window scrolls only once the cursor is on its
// top row. Only scrolling needs a redraw. On the first channel nothing changes.
void move_up() {
    if (channel_row() > 0) {
        --channel_row();
    } else if (channel_window_top() > 0) {
        --channel_window_top();
        redraw_channel_window();
    }
}

// Mirror of move_up: the last position is top 10 with row 9, index 19, and there the key changes
// nothing.
void move_down() {
    if (channel_row() < CHANNEL_ROWS - 1) {
        ++channel_row();
    } else if (channel_window_top() < CHANNEL_TOP_MAX) {
        ++channel_window_top();
        redraw_channel_window();
    }
}

// Up and Down, and for some columns Enter as Down, move to another channel; true when the
// key did. Any other key ends the edit.
bool moves(int key, bool enter_moves) {
    // True is returned even on the first channel, where the cursor cannot move, so the editor
    // stays open instead of ending.
    if (key == KEY_UP) {
        move_up();
        return true;
    }
    if (key == KEY_DOWN || (enter_moves && key == KEY_ENTER)) {
        move_down();
        return true;
    }
    return false;
}

void write_frequency(const FieldDef& field, uint32_t hz) {
    char text[16];
    const int len = format_frequency(hz, text, sizeof text);
    // Aligns the text to the right in nine columns: nine characters start at value_col, eight
    // start one column further right, so the decimals stay under each other.
    write_at(field.window, field.value_col + 9 - len, cursor_row(field), text);
}

constexpr char CHANNEL_DIGITS_EXTRA[] = "AaBbCcDdEe";

// A channel number is typed with the F first, as the radio shows it ("5F" is stored as F5).
void channel_number_order(char* tmpl) {
    // "5F" becomes "F5", while "FF" comes out unchanged. The test for an empty text comes first so
    // that the second character is read only when there is a first.
    if (tmpl[0] != '\0' && tmpl[1] == 'F') {
        tmpl[1] = tmpl[0];
        tmpl[0] = 'F';
    }
}

// The two-digit hexadecimal columns; `adjust` may rework the typed text before it is read.
int edit_hex_column(const FieldDef& field, const char* prompt, KeyMask mask, const char* extra,
                    bool write_back, void (*adjust)(char* tmpl)) {
    const ParamDef& def = *field.param;
    WordListValue& list = def.word_list();
    show_prompt(prompt);
    for (;;) {
        // Looked up again on each pass, because moves() may have changed the channel.
        uint16_t& item = list.items[channel()];
        char tmpl[8];
        std::snprintf(tmpl, sizeof tmpl, "%02X", unsigned{item});
        edit_position() = 0;
        goto_window_pos(field.window, field.value_col, cursor_row(field));
        const int key = edit_line(tmpl, mask, extra);
        if (adjust != nullptr) adjust(tmpl);
        // The item is stored before the check, since validate() is given only the parameter and
        // not the typed text.
        item = parse_hex(tmpl);
        // Shows what was stored in place of what was typed, which differs when adjust swapped the
        // digits: "5F" is redrawn as "F5".
        if (write_back) {
            std::snprintf(tmpl, sizeof tmpl, "%02X", unsigned{item});
            write_at(field.window, field.value_col, cursor_row(field), tmpl);
        }
        // A result of 0 keeps the cursor on this channel and starts the edit again from the stored
        // value, whichever key ended the line.
        if (validate(def) == 0) continue;
        // Enter acts as Down in these columns, so on the last channel it leaves the cursor in
        // place and the editor open.
        if (!moves(key, true)) return key;
    }
}

}  // namespace

// Reads the digits as one whole number across the point, then scales it: "146.12500" gives
// 14612500, times 10 is 146125000 Hz. This holds only with exactly five decimals; "146.125" would
// come out as 1461250, so callers must fill up the zeros.
uint32_t mhz_to_hz(const char* text) {
    const char* p = text;
    while (*p == ' ') ++p;
    // Summed in 64 bits so that a value too large for the result can be recognised and capped
    // instead of wrapping round.
    uint64_t hz = 0;
    for (; *p >= '0' && *p <= '9'; ++p) hz = hz * 10 + static_cast<uint64_t>(*p - '0');
    if (*p != '\0') ++p;  // the decimal point
    // A character that is no digit counts as 0 here and is not skipped, so a blank among the
    // decimals does not shift the digits after it.
    for (; *p != '\0'; ++p) hz = hz * 10 + static_cast<uint64_t>(*p >= '0' && *p <= '9' ? *p - '0' : 0);
    hz *= 10;
    // Only a template widened by a frequency of 1000 MHz or more can hold more than fits.
    return hz > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(hz);
}

int edit_freq_column(const FieldDef& field) {
    const ParamDef& def = *field.param;
    FreqTableValue& table = def.freq_table();
    show_prompt(PROMPT_FREQUENCY);
    for (;;) {
        // Refers straight into the table, so the edit changes the stored frequency even if the
        // check below then fails.
        uint32_t& freq = table.freqs[channel()];
        char tmpl[16];
        const int len = format_frequency(freq, tmpl, sizeof tmpl);
        // The edit position carries over from channel to channel.
        if (edit_position() > len - 1) edit_position() = static_cast<int16_t>(len - 1);
        // The offset 9 - len is the one write_frequency uses, which puts the cursor on the
        // character that edit_position names.
        goto_window_pos(field.window, field.value_col + edit_position() + 9 - len, cursor_row(field));
        const int key = edit_line(tmpl, editor::DIGITS, "");
        freq = mhz_to_hz(tmpl);
        write_frequency(field, freq);
        // F8 returns before the channel check and before a move, but after the typed frequency was
        // stored and drawn.
        if (key == KEY_F8) return key;
        if (channel_check(def, static_cast<int>(channel())) == 0) continue;
        // Enter does not move in this column: it ends the edit and goes back to the caller, as
        // other keys do that are not Up or Down.
        if (!moves(key, false)) return key;
    }
}

// Works in the same cycle as edit_freq_column: store, redraw, check this channel, then move or
// return. The edit position starts at 0 on each channel instead of carrying over, and F8 has no
// early way out.
int edit_tone_column(const FieldDef& field) {
    const ParamDef& def = *field.param;
    ToneTableValue& table = def.tone_table();
    show_prompt(PROMPT_TONE);
    for (;;) {
        uint8_t& tone = table.tones[channel()];
        char tmpl[8];
        std::snprintf(tmpl, sizeof tmpl, "%02d", tone);
        edit_position() = 0;
        goto_window_pos(field.window, field.value_col, cursor_row(field));
        const int key = edit_line(tmpl, editor::DIGITS, "");
        tone = static_cast<uint8_t>(parse_decimal(tmpl));
        std::snprintf(tmpl, sizeof tmpl, "%02d", tone);
        write_at(field.window, field.value_col, cursor_row(field), tmpl);
        if (channel_check(def, static_cast<int>(channel())) == 0) continue;
        if (!moves(key, false)) return key;
    }
}

int edit_channel_number(const FieldDef& field) {
    return edit_hex_column(field, PROMPT_CHANNEL_NUMBER, editor::HEX_AND_DIGITS, "", true, channel_number_order);
}

int edit_channel_digits(const FieldDef& field) {
    return edit_hex_column(field, PROMPT_CHANNEL_DIGITS, editor::DIGITS, CHANNEL_DIGITS_EXTRA, false, nullptr);
}

// The inner loop handles the space bar alone, toggling and redrawing at once. The check runs when
// another key arrives, so toggling twice is checked only in its final state.
int edit_flag_column(const FieldDef& field) {
    const ParamDef& def = *field.param;
    FlagTableValue& table = def.flag_table();
    show_prompt(editor::PROMPT_TOGGLE);
    for (;;) {
        uint8_t& flag = table.flags[channel()];
        int key;
        for (;;) {
            goto_window_pos(field.window, field.value_col, cursor_row(field));
            key = read_key(editor::SPACE, "");
            if (key != ' ') break;
            // Any value other than 0 counts as set, so a stored 1 toggles to 0 and then to 255.
            flag = flag != 0 ? 0 : 255;
            write_at(field.window, field.value_col, cursor_row(field), flag != 0 ? table.set_text : table.clear_text);
        }
        if (validate(def) == 0) continue;
        if (!moves(key, true)) return key;
    }
}

namespace entry {

namespace {

bool all_digits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Counterpart of edit_hex_column for a value given as text: it shares the template format and the
// adjust step, but neither draws nor checks. The result tells the caller whether the item was
// refused, unchanged or changed.
Entry enter_hex_item(const FieldDef& field, int channel, std::string_view text, KeyMask mask, const char* extra,
                     const char* prompt, void (*adjust)(char* tmpl)) {
    uint16_t& item = field.param->word_list().items[static_cast<size_t>(channel)];
    char shown[8];
    std::snprintf(shown, sizeof shown, "%02X", unsigned{item});
    std::string tmpl;
    if (auto reason = typed_digits(text, shown, mask, extra, prompt, tmpl)) return refused(*reason);
    // An empty template without a reason means there is nothing to store, and the item counts as
    // unchanged.
    if (tmpl.empty()) return stored(false);
    if (adjust != nullptr) adjust(tmpl.data());
    const uint16_t n = parse_hex(tmpl.c_str());
    // Compared after the adjustment, so "5F" given to a channel that holds F5 is no change.
    if (n == item) return stored(false);
    item = n;
    return stored(true);
}

}  // namespace

// "146.125" typed into the "%9.5lf" template: three places before the point, five after,
// the missing decimals zeros; nothing (or 0) for a channel not in use.
Entry enter_frequency(const FieldDef& field, int channel, std::string_view text) {
    static constexpr char FORMAT_ERROR[] = "Frequency must be in MHz with at most 3 digits before and 5 after the point";
    uint32_t& freq = field.param->freq_table().freqs[static_cast<size_t>(channel)];
    char shown[16];
    format_frequency(freq, shown, sizeof shown);
    // What the column shows stands, even for a frequency the template cannot give exactly.
    if (trimmed(text) == trimmed(shown)) return stored(false);
    uint32_t hz = 0;
    if (!text.empty()) {
        const size_t dot = text.find('.');
        const std::string_view whole = text.substr(0, dot);
        const std::string_view fraction = dot == std::string_view::npos ? "" : text.substr(dot + 1);
        // "146." passes, as an empty fraction is filled with zeros below, but ".5" is refused
        // because it has no digit before the point.
        if (whole.empty() || whole.size() > 3 || fraction.size() > 5 || !all_digits(whole) || !all_digits(fraction))
            return refused(FORMAT_ERROR);
        char tmpl[16];
        // Builds the nine-character form mhz_to_hz needs: "98.5" becomes " 98.50000", which gives
        // 98500000 Hz. The lengths are passed along because the two pieces are views into the text
        // and do not end in a null character.
        std::snprintf(tmpl, sizeof tmpl, "%3.*s.%.*s%.*s", static_cast<int>(whole.size()), whole.data(),
                      static_cast<int>(fraction.size()), fraction.data(), static_cast<int>(5 - fraction.size()),
                      "00000");
        hz = mhz_to_hz(tmpl);
    }
    // Catches another spelling of the same number, such as "146.1250" where the column shows
    // 146.12500.
    if (hz == freq) return stored(false);
    freq = hz;
    return stored(true);
}

// Takes the text through the same two-digit template as the editor, and compares numbers, so the
// tone already held is reported as unchanged.
Entry enter_tone(const FieldDef& field, int channel, std::string_view text) {
    uint8_t& tone = field.param->tone_table().tones[static_cast<size_t>(channel)];
    char shown[8];
    std::snprintf(shown, sizeof shown, "%02d", tone);
    std::string tmpl;
    if (auto reason = typed_digits(text, shown, editor::DIGITS, "", PROMPT_TONE, tmpl)) return refused(*reason);
    if (tmpl.empty()) return stored(false);
    const auto n = static_cast<uint8_t>(parse_decimal(tmpl.c_str()));
    if (n == tone) return stored(false);
    tone = n;
    return stored(true);
}

Entry enter_channel_number(const FieldDef& field, int channel, std::string_view text) {
    return enter_hex_item(field, channel, text, editor::HEX_AND_DIGITS, "", PROMPT_CHANNEL_NUMBER, channel_number_order);
}

Entry enter_channel_digits(const FieldDef& field, int channel, std::string_view text) {
    return enter_hex_item(field, channel, text, editor::DIGITS, CHANNEL_DIGITS_EXTRA, PROMPT_CHANNEL_DIGITS, nullptr);
}

Entry enter_channel_flag(const FieldDef& field, int channel, std::string_view text) {
    FlagTableValue& table = field.param->flag_table();
    // The column's own two texts are the accepted words, trimmed for the comparison and for the
    // message that names them.
    const std::string set(trimmed(table.set_text)), clear(trimmed(table.clear_text));
    uint8_t& flag = table.flags[static_cast<size_t>(channel)];
    bool wanted;
    if (same_words(text, set))
        wanted = true;
    else if (same_words(text, clear))
        wanted = false;
    else
        return refused("Enter " + set + " or " + clear);
    // Compares set against clear and not the raw bytes, so a flag holding 1 that is to be set
    // keeps its 1 and counts as unchanged.
    if (wanted == (flag != 0)) return stored(false);
    flag = wanted ? 255 : 0;
    return stored(true);
}

}  // namespace entry

}  // namespace quillon
