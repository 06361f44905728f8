#include "support/order_code.h"

#include "params/enhanced_table.h"

namespace quillon::test {

void set_order_code(std::string_view code) { enhanced::order_code().text().assign(code); }

void set_package_digit(char digit) { enhanced::order_code().text().data()[5] = digit; }

void set_package(std::string_view package) {
    for (size_t i = 0; i < 3 && i < package.size(); ++i) enhanced::order_code().text().data()[5 + i] = package[i];
}

}  // namespace quillon::test
