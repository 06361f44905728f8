/*
 * Turns one entry of a channel table into text on the report line of its channel. Each printer
 * takes its table from the parameter, returns before printing anything when the zero-based index
 * lies outside it, and otherwise passes the formatted entry or a stored text to print_at. A caller
 * can therefore loop over more channels than a table holds.
 */
#include "print/column_print.h"

#include <cstdio>

#include "fields/field_display.h"
#include "pages/page_types.h"
#include "params/param_def.h"
#include "print/printer.h"

namespace quillon {

namespace {

constexpr uint16_t CHANNEL_DIGITS_PARAM = 142;

// Entries past the end of a table print nothing.
bool in_table(int channel, int count) { return channel >= 0 && channel < count && channel < CHANNEL_COUNT; }

void print_channel_number(const FieldDef& field, PrinterStream& out, int channel, const char* format) {
    char text[12];
    // The index counts from zero and the printed number from one: channel 0 shows as 1.
    std::snprintf(text, sizeof text, format, channel + 1);
    print_at(out, field.label_col, field.row + channel, text);
}

}  // namespace

void print_freq_column(const FieldDef& field, const ParamDef& def, PrinterStream& out, int channel) {
    const FreqTableValue& table = def.freq_table();
    if (!in_table(channel, table.count)) return;
    if (table.numbered) print_channel_number(field, out, channel, "%2d");
    char text[16];
    const int len = format_frequency(table.freqs[static_cast<size_t>(channel)], text, sizeof text);
    // Right-aligned by its length: eight characters start at value_col, nine at value_col - 1, and
    // both end at value_col + 7.
    print_at(out, field.value_col + 8 - len, field.row + channel, text);
}

void print_tone_column(const FieldDef& field, const ParamDef& def, PrinterStream& out, int channel) {
    const ToneTableValue& table = def.tone_table();
    if (!in_table(channel, table.count)) return;
    char text[12];
    std::snprintf(text, sizeof text, "%02d", table.tones[static_cast<size_t>(channel)]);
    print_at(out, field.value_col, field.row + channel, text);
}

void print_hex_column(const FieldDef& field, const ParamDef& def, PrinterStream& out, int channel) {
    const WordListValue& list = def.word_list();
    if (!in_table(channel, list.count)) return;
    if (list.numbered) print_channel_number(field, out, channel, "%02d");
    // The base changes what is read on paper: an item of 18 prints as "12" in hexadecimal, "18" in
    // decimal.
    const bool hex = def.param_no == CHANNEL_DIGITS_PARAM || def.type == PT_HEX2;
    char text[12];
    std::snprintf(text, sizeof text, hex ? "%02X" : "%02d", unsigned{list.items[static_cast<size_t>(channel)]});
    print_at(out, field.value_col, field.row + channel, text);
}

void print_flag_column(const FieldDef& field, const ParamDef& def, PrinterStream& out, int channel) {
    const FlagTableValue& table = def.flag_table();
    if (!in_table(channel, table.count)) return;
    // Any nonzero flag counts as set; the table itself supplies both wordings.
    const bool set = table.flags[static_cast<size_t>(channel)] != 0;
    print_at(out, field.value_col, field.row + channel, set ? table.set_text : table.clear_text);
}

}  // namespace quillon
