/*
 * Turns parameter values into fixed-width text and writes that text into a page's window. The
 * shown_ functions choose the format by comparing the field's display pointer with the display
 * operations, so that pointer says both how a field is drawn and which kind of value its parameter
 * holds. The show_ operations take their text from them and place it by the field's columns and
 * row. Channel columns are drawn from the shared window top, which redraw_channel_window follows
 * by running the same operations again.
 */
#include "fields/field_display.h"

#include <cstdio>
#include <string_view>

#include "fields/channel_window.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "planning/applied_order.h"
#include "planning/package_tests.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

namespace {

// snprintf returns the length the whole text would have had, or a negative number on an error.
// This turns it into the length really stored: with a 16-byte buffer, 12 stays 12 and 40 becomes
// 15. The size must be at least 1.
int clamp_length(int n, size_t size) {
    if (n < 0) return 0;
    return static_cast<size_t>(n) < size ? n : static_cast<int>(size) - 1;
}

void write_label(const FieldDef& field) {
    write_at(field.window, field.label_col, field.row, field.param->label);
}

// "%2d" (or the hex column's "%02d") of channel number top + i + 1 beside a numbered column.
void write_channel_number(const FieldDef& field, int i, const char* format) {
    char text[8];
    std::snprintf(text, sizeof text, format, channel_window_top() + i + 1);
    write_at(field.window, field.label_col, field.row + i, text);
}

// Channels top to top + 9, or fewer where the table ends.
int rows_shown(int count) {
    // With a count of 16 and the window top at 10 this gives 6; a top past the count gives a
    // negative difference and so no rows.
    const int n = count - channel_window_top();
    if (n < 0) return 0;
    return n < CHANNEL_ROWS ? n : CHANNEL_ROWS;
}

uint16_t column_numbered(const ParamDef& def) {
    if (const auto* v = def.value_if<FreqTableValue>()) return v->numbered;
    if (const auto* v = def.value_if<ToneTableValue>()) return v->numbered;
    if (const auto* v = def.value_if<FlagTableValue>()) return v->numbered;
    if (const auto* v = def.value_if<WordListValue>()) return v->numbered;
    if (const auto* v = def.value_if<ChoiceTableValue>()) return v->numbered;
    return 0;
}

// Covers all CHANNEL_ROWS rows without regard to the table's count, so rows past its end are
// blanked too. A parameter that is no numbered table keeps whatever stands in its label column.
void blank_rows(const FieldDef& field, std::string_view value_blank) {
    const bool numbered = column_numbered(*field.param) != 0;
    for (int i = 0; i < CHANNEL_ROWS; ++i) {
        if (numbered) write_at(field.window, field.label_col, field.row + i, "  ");
        write_at(field.window, field.value_col, field.row + i, value_blank);
    }
}

// show must be the display operation that the page's layout gives this field, because the column
// operations get their text from shown_channel_value, which goes by field.display and not by its
// caller. A parameter that is not found on the page is skipped.
void show_channel_field(const ParamDef& def, DisplayOp show) {
    if (const FieldDef* f = find_field(PAGE_CHANNEL_DATA, def)) show(*f);
}

}  // namespace

int format_number(const ParamDef& def, uint16_t value, char* out, size_t size) {
    const unsigned v = value;
    int n;
    switch (def.type) {
    case PT_STATUS_BYTE:
    case PT_HEX2: n = std::snprintf(out, size, "%02X", v); break;
    case PT_DIGIT: n = std::snprintf(out, size, "%1u", v); break;
    case PT_DEC2: n = std::snprintf(out, size, "%02u", v); break;
    case PT_DEC3: n = std::snprintf(out, size, "%03u", v); break;
    case PT_DEC4: n = std::snprintf(out, size, "%04u", v); break;
    case PT_DEC5: n = std::snprintf(out, size, "%05u", v); break;
    case PT_NIBBLE: n = std::snprintf(out, size, "%X", v); break;
    default: n = std::snprintf(out, size, "0"); break;
    }
    return clamp_length(n, size);
}

int format_frequency(uint32_t hz, char* out, size_t size) {
    // Five decimals of a megahertz are steps of 10 Hz, so the last digit of hz is rounded away:
    // 146125004 still gives "146.12500".
    return clamp_length(std::snprintf(out, size, "%9.5lf", static_cast<double>(hz) / 1000000.0), size);
}

// The display pointer is tested before the value is read, so each accessor is called only for the
// kind of value the field is drawn as. On -1 nothing has been written to out, and a caller must
// not read it.
int shown_value(const FieldDef& field, char* out, size_t size) {
    const ParamDef& def = *field.param;
    std::string_view text;
    if (field.display == show_number) return format_number(def, def.number().value, out, size);
    if (field.display == show_choice)
        text = def.choice().chosen().text;
    else if (field.display == show_text)
        text = def.text().text();
    else if (field.display == show_flag)
        text = def.flag().shown();
    else
        return -1;
    // The length is passed explicitly because a string_view need not end in a null byte.
    return clamp_length(std::snprintf(out, size, "%.*s", static_cast<int>(text.size()), text.data()), size);
}

int shown_channel_value(const FieldDef& field, int channel, char* out, size_t size) {
    const ParamDef& def = *field.param;
    const size_t c = static_cast<size_t>(channel);
    if (channel < 0 || channel >= CHANNEL_COUNT) return -1;
    if (field.display == show_freq_column) return format_frequency(def.freq_table().freqs[c], out, size);
    if (field.display == show_tone_column)
        return clamp_length(std::snprintf(out, size, "%02d", def.tone_table().tones[c]), size);
    if (field.display == show_hex_column)
        return clamp_length(std::snprintf(out, size, "%02X", unsigned{def.word_list().items[c]}), size);
    if (field.display == show_flag_column) {
        const FlagTableValue& table = def.flag_table();
        const std::string_view text = table.flags[c] != 0 ? table.set_text : table.clear_text;
        return clamp_length(std::snprintf(out, size, "%.*s", static_cast<int>(text.size()), text.data()), size);
    }
    return -1;
}

// A decode table keeps both halves in one list: the counts are items 0 to 15 and the tones items
// 18 to 33, so indication 3 has its count in item 3 and its tone in item 21. Asking an encode
// table for a tone gives -1.
int shown_tone_set_entry(const FieldDef& field, int indication, bool tone, char* out, size_t size) {
    if (indication < 0 || indication > 15) return -1;
    if (field.display != show_encode_tones && field.display != show_decode_tones) return -1;
    const auto& items = field.param->word_list().items;
    const size_t i = static_cast<size_t>(indication);
    if (field.display == show_encode_tones && !tone)
        return clamp_length(std::snprintf(out, size, "%04X", unsigned{items[i]}), size);
    if (field.display == show_decode_tones)
        return clamp_length(std::snprintf(out, size, tone ? "%1X" : "%02X", unsigned{tone ? items[i + 18] : items[i]}), size);
    return -1;
}

// Works for a field whose display is show_number itself, since shown_value picks the text by that
// pointer; show_choice, show_text and show_flag depend on it in the same way.
void show_number(const FieldDef& field) {
    char text[16];
    shown_value(field, text, sizeof text);
    write_label(field);
    write_at(field.window, field.value_col, field.row, text);
}

void show_choice(const FieldDef& field) {
    char text[64];
    shown_value(field, text, sizeof text);
    write_label(field);
    write_at(field.window, field.value_col, field.row, text);
}

void show_text(const FieldDef& field) {
    char text[TEXT_CAPACITY_MAX + 1];
    shown_value(field, text, sizeof text);
    write_label(field);
    write_at(field.window, field.value_col, field.row, text);
}

void show_heading(const FieldDef& field) { write_label(field); }

void show_flag(const FieldDef& field) {
    char text[16];
    shown_value(field, text, sizeof text);
    write_label(field);
    write_at(field.window, field.value_col, field.row, text);
}

void show_nothing(const FieldDef&) {}

void show_freq_column(const FieldDef& field) {
    const FreqTableValue& table = field.param->freq_table();
    const int top = channel_window_top();
    for (int i = 0; i < rows_shown(table.count); ++i) {
        if (table.numbered) write_channel_number(field, i, "%2d");
        char text[SHOWN_CHANNEL_VALUE_SIZE];
        const int len = shown_channel_value(field, top + i, text, sizeof text);
        // Right-aligned on nine characters, so that the decimal points line up: "146.12500" starts
        // at value_col, and the ten characters of "4294.96730" start one column to its left.
        write_at(field.window, field.value_col + 9 - len, field.row + i, text);
    }
}

void show_tone_column(const FieldDef& field) {
    const ToneTableValue& table = field.param->tone_table();
    const int top = channel_window_top();
    for (int i = 0; i < rows_shown(table.count); ++i) {
        if (table.numbered) write_channel_number(field, i, "%2d");
        char text[SHOWN_CHANNEL_VALUE_SIZE];
        shown_channel_value(field, top + i, text, sizeof text);
        write_at(field.window, field.value_col, field.row + i, text);
    }
}

// Draws all CHANNEL_ROWS rows without looking at a count, so the window top must leave that many
// channels from it on; show_flag_column relies on the same.
void show_hex_column(const FieldDef& field) {
    const WordListValue& list = field.param->word_list();
    const int top = channel_window_top();
    for (int i = 0; i < CHANNEL_ROWS; ++i) {
        if (list.numbered) write_channel_number(field, i, "%02d");
        char text[SHOWN_CHANNEL_VALUE_SIZE];
        shown_channel_value(field, top + i, text, sizeof text);
        write_at(field.window, field.value_col, field.row + i, text);
    }
}

void show_flag_column(const FieldDef& field) {
    const FlagTableValue& table = field.param->flag_table();
    const int top = channel_window_top();
    for (int i = 0; i < CHANNEL_ROWS; ++i) {
        if (table.numbered) write_channel_number(field, i, "%2d");
        char text[SHOWN_CHANNEL_VALUE_SIZE];
        shown_channel_value(field, top + i, text, sizeof text);
        write_at(field.window, field.value_col, field.row + i, text);
    }
}

void show_list_column(const FieldDef& field) {
    const WordListValue& list = field.param->word_list();
    const int top = channel_window_top();
    for (int i = 0; i < list.count && i < CHANNEL_ROWS; ++i) {
        const size_t item = static_cast<size_t>(top + i);
        // The window top shifts the items but not the row limit, so the end of the array needs its
        // own test.
        if (item >= list.items.size()) break;
        if (list.numbered) write_channel_number(field, i, "%2d");
        char text[16];
        format_number(*field.param, list.items[item], text, sizeof text);
        write_at(field.window, field.value_col, field.row + i, text);
    }
}

// Indications 0 to 7 go down the left half and 8 to F down the right, in eight lines from row + 3
// on: with i = 2 the line shows 2 and A, each with its four-digit count. The heading starts one
// column further left, so that with equal label_col and value_col each indication stands under the
// middle of "Ind".
void show_encode_tones(const FieldDef& field) {
    cursor_off();
    write_label(field);
    write_at(field.window, field.label_col - 1, field.row + 2, "Ind Count   Ind Count");
    for (int i = 0; i < 8; ++i) {
        char left[8], right[8], line[48];
        shown_tone_set_entry(field, i, false, left, sizeof left);
        shown_tone_set_entry(field, i + 8, false, right, sizeof right);
        std::snprintf(line, sizeof line, "%1X   %s    %1X   %s", unsigned(i), left, unsigned(i + 8), right);
        write_at(field.window, field.value_col, field.row + 3 + i, line);
    }
    cursor_on();
}

void show_decode_tones(const FieldDef& field) {
    cursor_off();
    write_label(field);
    write_at(field.window, field.label_col - 1, field.row + 2, "Ind Tone Count   Ind Tone Count");
    for (int i = 0; i < 8; ++i) {
        char tone[2][8], count[2][8], line[64];
        // Half 0 is indication i and half 1 is i + 8, so one pass collects the four texts of a
        // line.
        for (int half = 0; half < 2; ++half) {
            shown_tone_set_entry(field, i + 8 * half, true, tone[half], sizeof tone[half]);
            shown_tone_set_entry(field, i + 8 * half, false, count[half], sizeof count[half]);
        }
        std::snprintf(line, sizeof line, "%1X   %s    %s      %1X   %s    %s", unsigned(i), tone[0], count[0],
                      unsigned(i + 8), tone[1], count[1]);
        write_at(field.window, field.value_col, field.row + 3 + i, line);
    }
    cursor_on();
}

// show_channel_field does not look at a field's condition, so the package tests are made again
// here. A channel column added to the page layout needs its call here as well, or it would keep
// showing the old channels after the window moves.
void redraw_channel_window() {
    if (current_page() != PAGE_CHANNEL_DATA) return;
    if (IsEnhancedPackage()) show_channel_field(enhanced::channel_number(), show_hex_column);
    show_channel_field(enhanced::tx_frequencies(), show_freq_column);
    show_channel_field(enhanced::rx_frequencies(), show_freq_column);
    if (applied_order().ctcss) {
        show_channel_field(enhanced::ctcss_encode_tones(), show_tone_column);
        show_channel_field(enhanced::ctcss_decode_tones(), show_tone_column);
    }
    if (IsEnhancedSelcallPackage()) {
        show_channel_field(enhanced::selcall_used_1(), show_flag_column);
        show_channel_field(enhanced::selcall_used_2(), show_flag_column);
        show_channel_field(enhanced::channel_digits(), show_hex_column);
    }
}

void blank_label(const FieldDef& field) {
    goto_window_pos(field.window, field.label_col, field.row);
    for (size_t i = 0; i < field.param->label.size(); ++i) write_char(' ');
}

void blank_column(const FieldDef& field) { blank_rows(field, "  "); }
void blank_wide_column(const FieldDef& field) { blank_rows(field, "   "); }

}  // namespace quillon
