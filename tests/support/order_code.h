// Test helpers that set the working order code.
#pragma once

#include <string_view>

namespace quillon::test {

void set_order_code(std::string_view code);
// Sets the package digit (position 5) and leaves the rest of the order code.
void set_package_digit(char digit);
// Sets the package number (positions 5 to 7), e.g. "900".
void set_package(std::string_view package);

}  // namespace quillon::test
