/*
 * Redraws or blanks the CTCSS and selcall columns of the Channel Data page, and hands those
 * operations out as a table of function pointers. The show and erase operations do nothing while
 * another page is current, so a caller need not test the page first.
 */
#include "fields/channel_columns.h"

#include "fields/field_display.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"

namespace quillon {

namespace {

using RowFn = const ParamDef& (*)();

// The rows are kept as accessor functions, so a parameter definition is fetched when a column is
// drawn and not when these constants are set up.
constexpr RowFn CTCSS_HEADINGS[] = {enhanced::heading_ctcss, enhanced::heading_ctcss_tx_rx};
constexpr RowFn CTCSS_COLUMNS[] = {enhanced::ctcss_encode_tones, enhanced::ctcss_decode_tones};
constexpr RowFn SELCALL_HEADINGS[] = {enhanced::heading_selcall, enhanced::heading_selcall_enc_dec_dig};
constexpr RowFn SELCALL_FLAG_COLUMNS[] = {enhanced::selcall_used_1, enhanced::selcall_used_2};

bool on_channel_page() { return current_page() == PAGE_CHANNEL_DATA; }

template <size_t N>
void redraw_all(const RowFn (&rows)[N]) {
    for (RowFn row : rows) redraw_field(PAGE_CHANNEL_DATA, row());
}

// Runs the blanker on the Channel Data page's field of each row.
template <size_t N>
void blank_all(const RowFn (&rows)[N], void (*blank)(const FieldDef&)) {
    // A row without a field on the page is skipped.
    for (RowFn row : rows)
        if (const FieldDef* f = find_field(PAGE_CHANNEL_DATA, row())) blank(*f);
}

void show_ctcss() {
    if (!on_channel_page()) return;
    redraw_all(CTCSS_HEADINGS);
    redraw_all(CTCSS_COLUMNS);
}

void erase_ctcss() {
    if (!on_channel_page()) return;
    blank_all(CTCSS_HEADINGS, blank_label);
    blank_all(CTCSS_COLUMNS, blank_column);
}

void show_selcall() {
    if (!on_channel_page()) return;
    redraw_all(SELCALL_HEADINGS);
    redraw_all(SELCALL_FLAG_COLUMNS);
    redraw_field(PAGE_CHANNEL_DATA, enhanced::channel_digits());
}

void erase_selcall() {
    if (!on_channel_page()) return;
    blank_all(SELCALL_HEADINGS, blank_label);
    blank_all(SELCALL_FLAG_COLUMNS, blank_wide_column);
    // The digits column is blanked with the ordinary column blanker, not the wide one of the flag
    // columns, so it stays outside their array.
    if (const FieldDef* f = find_field(PAGE_CHANNEL_DATA, enhanced::channel_digits())) blank_column(*f);
}

}  // namespace

ChannelPageOps channel_column_ops() {
    // The row redraw is handed on directly, without the current-page test the other four make.
    return ChannelPageOps{
        .show_ctcss_columns = show_ctcss,
        .erase_ctcss_columns = erase_ctcss,
        .show_selcall_columns = show_selcall,
        .erase_selcall_columns = erase_selcall,
        .redraw_rows = redraw_channel_window,
    };
}

}  // namespace quillon
