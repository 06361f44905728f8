/*
 * Writes straight into the working order code's text, so a package set before the whole code is
 * overwritten by it.
 */
#include "support/order_code.h"

#include "params/enhanced_table.h"
#include "params/order_code_layout.h"

namespace quillon::test {

void set_order_code(std::string_view code) { enhanced::order_code().text().assign(code); }

void set_package_digit(char digit) { enhanced::order_code().text().data()[OC_PACKAGE] = digit; }

void set_package(std::string_view package) {
    // A shorter package leaves the remaining characters as they were; extra ones are ignored.
    for (size_t i = 0; i < OC_PACKAGE_CHARS && i < package.size(); ++i)
        enhanced::order_code().text().data()[OC_PACKAGE + i] = package[i];
}

}  // namespace quillon::test
