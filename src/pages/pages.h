// The pages: their descriptors, which page and field are current, drawing a page, and
// finding or redrawing the field that shows a parameter. Rules and commands that redraw
// call down to here; what this floor needs from the screens above it (the field lists,
// the kind of set the title names, the function-key lists) is handed in at start-up.
#pragma once

#include "pages/page_types.h"

namespace quillon {

// What the field layer hands in.
struct PageFieldTables {
    FieldList (*fields)(PageId page) = nullptr;  // an empty list for a number that is no page
    const char* (*title_label)() = nullptr;      // " Standard " or " Enhanced "
};
void install_page_fields(const PageFieldTables& tables);

// What the shell hands in: the COMMAND_KEYS command numbers of a page, F1 to F8.
using PageCommandsOp = const int16_t* (*)(PageId page);
void install_page_commands(PageCommandsOp commands);

// The descriptor of page 10, 13 or 15 to 22; the end page for any other number.
PageDef page_def(PageId page);

// The number of the page last drawn (0 before the first).
PageId current_page();
void set_current_page(PageId page);
// The field the runner is on, from 1.
int16_t& current_field();

void draw_page(const PageDef& page);

// The first field of the page that shows the parameter, or null.
const FieldDef* find_field(PageId page, const ParamDef& param);

// Draws the field again through its display operation, when it has one and applies.
void redraw_field(const FieldDef& field);
// The same for the field of the page that shows the parameter, if there is one.
void redraw_field(PageId page, const ParamDef& param);

// The current page and field back to their start; what was installed stays.
void reset_current_page();

}  // namespace quillon
