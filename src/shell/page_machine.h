// The page machine: the page descriptors, drawing a page and its function-key boxes, the
// page runner, command dispatch, the NEXT/PREVIOUS rings and the page stack.
#pragma once

#include "shell/page_types.h"

namespace quillon {

// The descriptor of page 10, 13 or 15 to 22; the end page for any other number.
PageDef page_def(PageId page);

// The number of the page last drawn (0 before the first).
PageId current_page();
void set_current_page(PageId page);
// The field the runner is on, from 1.
int16_t& current_field();

void draw_page(const PageDef& page);
void draw_command_bar(const int16_t* commands);
// The command number each function-key box shows now.
int16_t shown_command(int box);

// Runs the page's fields; returns KEY_F1..KEY_F8, or 0 when no field is left to run.
int run_page(const PageDef& page);
PageDef dispatch_command(int result, const PageDef& page);

void push_page(PageId page);
PageDef pop_page();

// The NEXT PAGE and PREVIOUS PAGE steps.
PageDef next_page(PageDef page);
PageDef previous_page(PageDef page);

// With the engineering pages on, Custom Tone Sets, Engineering Data and the Eeprom Page
// join the NEXT/PREVIOUS ring. Set from the command line; not part of the program state.
void set_engineering_pages(bool on);
bool engineering_pages();

void reset_page_machine();

}  // namespace quillon
