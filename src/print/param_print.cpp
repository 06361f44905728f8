// The report's print operations of parameter rows, by the print kind each row names.
#include "print/param_print.h"

#include <array>
#include <cstdio>

#include "fields/field_display.h"
#include "pages/page_types.h"
#include "params/param_def.h"
#include "print/channel_table.h"
#include "print/column_print.h"
#include "print/printer.h"

namespace quillon {

namespace {

using PrintOp = void (*)(const FieldDef&, const ParamDef&, PrinterStream&);

void print_label(const FieldDef& field, const ParamDef& def, PrinterStream& out) {
    print_at(out, field.label_col, field.row, def.label);
}

void print_value(const FieldDef& field, PrinterStream& out, std::string_view text) {
    print_at(out, field.value_col, field.row, text);
}

void print_heading(const FieldDef& field, const ParamDef& def, PrinterStream& out) {
    print_label(field, def, out);
}

void print_text(const FieldDef& field, const ParamDef& def, PrinterStream& out) {
    // A text read from a foreign data file may hold control bytes; sent as they are they
    // would move the paper or switch the printer's modes behind the head's back.
    const std::string_view text = def.text().text();
    char shown[TEXT_CAPACITY_MAX + 1];
    size_t n = 0;
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        shown[n++] = b < 0x20 || b == 0x7F ? '?' : c;
    }
    print_label(field, def, out);
    print_value(field, out, {shown, n});
}

void print_choice(const FieldDef& field, const ParamDef& def, PrinterStream& out) {
    print_label(field, def, out);
    print_value(field, out, def.choice().chosen().text);
}

void print_flag(const FieldDef& field, const ParamDef& def, PrinterStream& out) {
    print_label(field, def, out);
    print_value(field, out, def.flag().shown());
}

void print_number(const FieldDef& field, const ParamDef& def, PrinterStream& out) {
    char text[16];
    const int len = format_number(def, def.number().value, text, sizeof text);
    print_label(field, def, out);
    print_value(field, out, {text, static_cast<size_t>(len)});
}

// The Standard channel columns stand on no page; as operations of their own they print
// every channel of their table.
template <void (*Column)(const FieldDef&, const ParamDef&, PrinterStream&, int)>
void print_whole_column(const FieldDef& field, const ParamDef& def, PrinterStream& out) {
    for (int i = 0; i < CHANNEL_COUNT; ++i) Column(field, def, out, i);
}

void print_vco_channel(const FieldDef& field, const ParamDef& def, PrinterStream& out, int channel) {
    if (def.flag_table().numbered) {
        char text[12];
        std::snprintf(text, sizeof text, "%2d", channel + 1);
        print_at(out, field.label_col, field.row + channel, text);
    }
    print_flag_column(field, def, out, channel);
}

// Each kind goes in by its enum as it is written, e.g. ops[PK_TEXT] = print_text.
// A null entry is an absent operation: the row is not printed.
constexpr std::array<PrintOp, PK_COUNT> PRINT_OPS = [] {
    std::array<PrintOp, PK_COUNT> ops{};
    ops[PK_HEADING] = print_heading;
    ops[PK_TEXT] = print_text;
    ops[PK_CHOICE] = print_choice;
    ops[PK_FLAG] = print_flag;
    ops[PK_NUMBER] = print_number;
    ops[PK_CHANNEL] = print_channel_table;
    ops[PK_STD_FREQ] = print_whole_column<print_freq_column>;
    ops[PK_STD_TONE] = print_whole_column<print_tone_column>;
    ops[PK_STD_VCO] = print_whole_column<print_vco_channel>;
    return ops;
}();

}  // namespace

bool has_print(const ParamDef& def) { return def.print < PK_COUNT && PRINT_OPS[def.print] != nullptr; }

void print_param(const FieldDef& field, const ParamDef& def, PrinterStream& out) {
    if (!has_print(def)) return;
    PRINT_OPS[def.print](field, def, out);
}

}  // namespace quillon
