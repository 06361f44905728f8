// Test-data files: one per customised package ("x99") and band pair, named from the order
// code (the order-code rules offer the file when the order code changes to it).
#pragma once

#include <cstddef>

namespace quillon {

// The test-data file name of the working order code: its band letters (positions 10 to
// 13), "520", its package digit and ".tst", each letter as the order code has it.
void test_data_file_name(char* name, size_t size);

}  // namespace quillon
