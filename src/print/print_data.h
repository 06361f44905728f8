// PRINT DATA: the report on the first ready printer port.
#pragma once

#include "pages/page_types.h"

namespace quillon {

inline constexpr char MSG_NO_PRINTER[] = "Printer not found or not ready";
inline constexpr char PROMPT_PRINTING[] = "Printing in progress - wait";

// Encodes the image, prints the report and searches the printer ports for the radio
// again; with no ready printer only says so. Stays on the page.
PageDef print_data_command(PageDef page);
// The same; false when no printer was ready (said), or when the report did not get
// through whole (not said: the screens go on as after a printer that failed).
bool print_data();

}  // namespace quillon
