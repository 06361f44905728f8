// Test-data files: one per customised package ("x99") and band pair, named from the order
// code and offered when the order code changes to it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillon {

// The test-data file name of the working order code: its band letters (positions 10 to
// 13), "520", its package digit and ".tst", each letter as the order code has it.
void test_data_file_name(char* name, size_t size);

// Offers the test-data file of a customised package that has not been applied yet, and
// loads it when the user agrees. -1 when a file was loaded, 0 otherwise.
int16_t offer_test_data();

}  // namespace quillon
