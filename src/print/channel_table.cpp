#include "print/channel_table.h"

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "planning/package_tests.h"
#include "print/column_print.h"

namespace quillon {

namespace {

using ColumnPrinter = void (*)(const FieldDef&, const ParamDef&, PrinterStream&, int);

struct Column {
    const FieldDef* field;  // where the Channel Data page shows it
    ColumnPrinter print;
};

Column column(const ParamDef& def, ColumnPrinter print) { return {find_field(PAGE_CHANNEL_DATA, def), print}; }

}  // namespace

void print_channel_table(const FieldDef& field, const ParamDef&, PrinterStream& out) {
    using namespace enhanced;
    const bool ctcss = PackageHasCtcss() != 0;
    const bool selcall = PackageHasSelcall() != 0 && IsEnhancedPackage() != 0;
    // The displayed channel number prints for every kind of set, though the page shows
    // it only for Enhanced ones.
    const Column columns[] = {
        column(channel_number(), print_hex_column),
        {&field, print_freq_column},  // "TX frequencies", numbered
        column(rx_frequencies(), print_freq_column),
        ctcss ? column(ctcss_encode_tones(), print_tone_column) : Column{},
        ctcss ? column(ctcss_decode_tones(), print_tone_column) : Column{},
        selcall ? column(selcall_used_1(), print_flag_column) : Column{},
        selcall ? column(selcall_used_2(), print_flag_column) : Column{},
        selcall ? column(channel_digits(), print_hex_column) : Column{},
    };
    // The count cannot pass its range check above 20; the tables hold no more.
    int n = no_of_channels().number().value;
    if (n > CHANNEL_COUNT) n = CHANNEL_COUNT;
    for (int i = 0; i < n; ++i) {
        for (const Column& c : columns) {
            if (c.field != nullptr) c.print(*c.field, *c.field->param, out, i);
        }
    }
}

}  // namespace quillon
