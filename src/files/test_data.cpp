#include "files/test_data.h"

#include <cstdio>
#include <string_view>

#include "params/enhanced_table.h"

namespace quillon {

void test_data_file_name(char* name, size_t size) {
    const std::string_view code = enhanced::order_code().text().text();
    std::snprintf(name, size, "%c%c%c%c520%c.tst", code[10], code[11], code[12], code[13], code[5]);
}

}  // namespace quillon
