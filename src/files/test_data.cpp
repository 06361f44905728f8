/*
 * Builds a test-data file name from single characters of the working order code.
 */
#include "files/test_data.h"

#include <cstdio>
#include <string_view>

#include "params/order_code_layout.h"

namespace quillon {

void test_data_file_name(char* name, size_t size) {
    const std::string_view code = order_code_text();
    // A whole name takes 12 characters plus the terminating null; snprintf cuts it short when size
    // is below 13.
    std::snprintf(name, size, "%c%c%c%c520%c.tst", code[OC_TX_BAND], code[OC_TX_BAND + 1], code[OC_RX_BAND],
                  code[OC_RX_BAND + 1], code[OC_PACKAGE]);
}

}  // namespace quillon
