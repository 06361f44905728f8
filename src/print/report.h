// The printed data report: the pages of the editor on paper, laid out as on the screen,
// each under a rule that carries its title.
#pragma once

#include "pages/page_types.h"

namespace quillon {

class PrinterStream;

// Printed across the top of the sheets that start with Channel Data, Selcall System and
// Selcall Options.
inline constexpr char REPORT_PRODUCT_LINE[] = "HQ520 Portable Radio";
inline constexpr char REPORT_MAKER_LINE[] = "Corvane Telecom - Private Mobile Radio";
inline constexpr int REPORT_RULE_LENGTH = 60;

// One page of the report: the header where the page starts a sheet, an empty block, the
// rule with the title, the fields that print and apply (at their rows under the rule), and
// a new sheet after the pages that end one. The page is the current page meanwhile.
void print_page(const PageDef& page, PrinterStream& out);

// The report's pages in order: Channel Data, Transceiver Options, Selcall System, Selcall
// Sequences, Selcall Options, Advanced Options - four sheets.
void print_report(PrinterStream& out);

}  // namespace quillon
