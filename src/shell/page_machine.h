// The page machine: the function-key boxes, the page runner, command dispatch, the
// NEXT/PREVIOUS rings and the page stack.
#pragma once

#include "pages/page_types.h"

namespace quillon {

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
