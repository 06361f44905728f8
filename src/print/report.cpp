/*
 * Drives the report: print_report walks REPORT_PAGES, and print_page puts out an optional header,
 * the title rule and the page's fields through print_at and print_param. Layout depends on
 * print_at's rule that row 0 opens a new block, so the order of the calls decides what stands
 * above what. The first header relies on the paper already being at the top of a sheet, since new
 * sheets are fed after pages, not before them.
 */
#include "print/report.h"

#include <cstdio>
#include <cstring>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "print/param_print.h"
#include "print/printer.h"

namespace quillon {

namespace {

constexpr PageId REPORT_PAGES[] = {
    PAGE_CHANNEL_DATA,   PAGE_TRANSCEIVER_OPTIONS, PAGE_SELCALL_SYSTEM,
    PAGE_SELCALL_SEQUENCES, PAGE_SELCALL_OPTIONS,  PAGE_ADVANCED_OPTIONS,
};

// Decides the header alone; the sheet itself comes from ends_sheet on the page before. A change to
// either list, or to the order of REPORT_PAGES, must keep the two in step.
bool starts_sheet(PageId page) {
    return page == PAGE_CHANNEL_DATA || page == PAGE_SELCALL_SYSTEM || page == PAGE_SELCALL_OPTIONS;
}

bool ends_sheet(PageId page) {
    return page == PAGE_TRANSCEIVER_OPTIONS || page == PAGE_SELCALL_SEQUENCES ||
           page == PAGE_CHANNEL_DATA || page == PAGE_ADVANCED_OPTIONS;
}

// Field conditions and operations may ask which page is on; while a page prints, it is.
class CurrentPageScope {
public:
    // previous_ is initialised before the body sets the new page, so the destructor restores the
    // caller's page, also when printing throws.
    explicit CurrentPageScope(PageId page) : previous_(current_page()) { set_current_page(page); }
    ~CurrentPageScope() { set_current_page(previous_); }
    CurrentPageScope(const CurrentPageScope&) = delete;
    CurrentPageScope& operator=(const CurrentPageScope&) = delete;

private:
    PageId previous_;
};

// A text printed as on the file page.
void print_as_on_file_page(const ParamDef& def, PrinterStream& out) {
    if (const FieldDef* field = find_field(PAGE_FILE, def)) print_param(*field, def, out);
}

// Both title lines use row 0, so the second opens its own block one line lower, and the date's row
// 4 counts from that second line.
void print_header(PrinterStream& out) {
    print_at(out, 19, 0, REPORT_PRODUCT_LINE);
    print_at(out, 10, 0, REPORT_MAKER_LINE);
    print_as_on_file_page(enhanced::customer_name(), out);
    print_as_on_file_page(enhanced::order_number(), out);
    const DateTime now = clock().local_time();
    char date[48];
    std::snprintf(date, sizeof date, "Date            %02d-%02d-%d  %02d:%02d", now.day, now.month,
                  now.year, now.hour, now.minute);
    print_at(out, 5, 4, date);
}

// Sixty dashes with the title written over them, centred as on the page's frame.
void build_rule(const PageDef& page, char (&rule)[REPORT_RULE_LENGTH + 1]) {
    std::memset(rule, '-', REPORT_RULE_LENGTH);
    rule[REPORT_RULE_LENGTH] = '\0';
    const int len = static_cast<int>(std::strlen(page.title));
    // With left 10, right 70 and a 12-character title this is (60 - 12) / 2 + 1 = 25, so the title
    // covers positions 25 to 36. A title too long for the rule loses the characters that fall
    // outside it.
    const int start = (page.right - page.left - len) / 2 + 1;
    for (int i = 0; i < len; ++i) {
        const int at = start + i;
        if (at >= 0 && at < REPORT_RULE_LENGTH) rule[at] = page.title[i];
    }
}

}  // namespace

void print_page(const PageDef& page, PrinterStream& out) {
    if (starts_sheet(page.number)) print_header(out);
    const CurrentPageScope on_page(page.number);
    // Printing nothing at row 0 still opens a block, which leaves one blank line above the rule.
    print_at(out, 1, 0, "");
    char rule[REPORT_RULE_LENGTH + 1];
    build_rule(page, rule);
    print_at(out, 1, 0, rule);
    for (const FieldDef* f = page.fields; f != nullptr && !f->empty(); ++f) {
        if (f->param != nullptr && has_print(*f->param) && f->applies()) print_param(*f, *f->param, out);
    }
    if (ends_sheet(page.number)) print_at(out, 0, 0, "");
}

void print_report(PrinterStream& out) {
    for (PageId page : REPORT_PAGES) print_page(page_def(page), out);
}

}  // namespace quillon
