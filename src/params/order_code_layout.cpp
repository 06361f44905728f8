/*
 * Picks single characters out of the working order code; the text is fetched afresh each time, so
 * an edit shows in the next call.
 */
#include "params/order_code_layout.h"

#include "params/enhanced_table.h"

namespace quillon {

std::string_view order_code_text() { return enhanced::order_code().text().text(); }

// The position isn't checked: it must lie inside the text.
char order_code_at(int position) { return order_code_text()[static_cast<size_t>(position)]; }

char package_digit() { return order_code_at(OC_PACKAGE); }

bool customised_package() { return order_code_at(OC_OPTION_1) == '9' && order_code_at(OC_OPTION_2) == '9'; }

}  // namespace quillon
