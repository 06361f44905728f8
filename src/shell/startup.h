// Start-up, the title screen and the page loop.
#pragma once

#include "pages/page_types.h"

namespace quillon {

// Runs the program on the installed platform, from start-up to QUIT; returns the exit status.
int run_program();

void show_title_screen();
void page_loop(PageDef start);

}  // namespace quillon
