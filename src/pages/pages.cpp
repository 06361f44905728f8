/*
 * Builds page descriptors from a fixed title table plus the field and command lists installed from
 * above, draws them, and keeps the current page and field. page_def looks a number up and fills in
 * its descriptor; draw_page opens the window, runs the display operations and records the page as
 * current. Before anything is installed, the lookups fall back to an empty field list and zeroed
 * command keys.
 */
#include "pages/pages.h"

#include <cstring>

#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

namespace {

struct PageEntry {
    PageId number;
    const char* title;
};

constexpr PageEntry PAGE_ENTRIES[] = {
    {PAGE_FILE, " HQ520 File Page "},
    {PAGE_EEPROM, " Eeprom Page "},
    {PAGE_CHANNEL_DATA, " HQ520 Channel Data "},
    {PAGE_SELCALL_SEQUENCES, " HQ520 Selcall Sequences "},
    {PAGE_TRANSCEIVER_OPTIONS, " HQ520 Transceiver Options "},
    {PAGE_SELCALL_OPTIONS, " HQ520 Selcall Options "},
    {PAGE_ADVANCED_OPTIONS, " HQ520 Advanced Options "},
    {PAGE_CUSTOM_TONE_SETS, " HQ520 Custom Tone Sets "},
    {PAGE_ENGINEERING_DATA, " Engineering Data "},
    {PAGE_SELCALL_SYSTEM, " HQ520 Selcall System "},
};

// One empty entry, so that a walk that stops at empty() ends at once.
constexpr FieldDef NO_FIELDS[] = {FieldDef{}};
constexpr int16_t NO_COMMAND_KEYS[COMMAND_KEYS] = {};

PageFieldTables field_tables;
PageCommandsOp page_commands = nullptr;

PageId current_page_number = PAGE_END;
// draw_page leaves this alone: it changes through the reference current_field() returns, or back
// to 1 in reset_current_page.
int16_t current_field_number = 1;

FieldList fields_of(PageId page) {
    return field_tables.fields != nullptr ? field_tables.fields(page) : FieldList{NO_FIELDS, 0};
}

const int16_t* commands_of(PageId page) {
    return page_commands != nullptr ? page_commands(page) : NO_COMMAND_KEYS;
}

// fields stays null here; field_count is 0, so draw_page's loop never reads it.
PageDef end_page() {
    PageDef page;
    page.number = PAGE_END;
    page.style = FRAME_NONE;
    page.title = "";
    page.commands = commands_of(PAGE_END);
    return page;
}

}  // namespace

void install_page_fields(const PageFieldTables& tables) { field_tables = tables; }
void install_page_commands(PageCommandsOp commands) { page_commands = commands; }

PageDef page_def(PageId number) {
    for (const PageEntry& e : PAGE_ENTRIES) {
        if (e.number != number) continue;
        const FieldList list = fields_of(number);
        PageDef page;
        page.number = number;
        page.style = FRAME_DOUBLE;
        page.left = 1;
        page.right = 60;
        page.top = 1;
        page.bottom = 20;
        page.title = e.title;
        page.field_count = list.count;
        page.fields = list.fields;
        page.commands = commands_of(number);
        return page;
    }
    return end_page();
}

PageId current_page() { return current_page_number; }
void set_current_page(PageId page) { current_page_number = page; }
int16_t& current_field() { return current_field_number; }

void draw_page(const PageDef& page) {
    set_colour(COLOUR_FRAME);
    open_window(page.number, page.style, page.left, page.right, page.top, page.bottom, "");
    const char* label = field_tables.title_label != nullptr ? field_tables.title_label() : "";
    const int width = page.right - page.left;
    // Centres the title in what the 15 columns kept for the label leave free. For " Eeprom Page ",
    // 13 characters in a width of 59, that is (59 - 13 - 15) / 2 + 1 = 16, with the label at 44.
    write_at(page.number, (width - static_cast<int>(std::strlen(page.title)) - 15) / 2 + 1, 0, page.title);
    write_at(page.number, width - 15, 0, label);
    set_colour(COLOUR_TEXT);
    // Set before the fields are drawn, so that a display operation asking for current_page() gets
    // this page and not the previous one.
    current_page_number = page.number;
    cursor_off();
    for (int i = 0; i < page.field_count && !page.fields[i].empty(); ++i) {
        const FieldDef& f = page.fields[i];
        if (f.display != nullptr && f.applies()) f.display(f);
    }
    cursor_on();
}

// Compares addresses, not contents: the caller must pass the table's own row, as a copy of it is
// never found.
const FieldDef* find_field(PageId page, const ParamDef& param) {
    const FieldList list = fields_of(page);
    for (int i = 0; i < list.count && !list.fields[i].empty(); ++i)
        if (list.fields[i].param == &param) return &list.fields[i];
    return nullptr;
}

void redraw_field(const FieldDef& field) {
    if (field.display != nullptr && field.applies()) field.display(field);
}

void redraw_field(PageId page, const ParamDef& param) {
    if (const FieldDef* f = find_field(page, param)) redraw_field(*f);
}

void reset_current_page() {
    current_page_number = PAGE_END;
    current_field_number = 1;
}

}  // namespace quillon
