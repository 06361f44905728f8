// The offer of a customised package's test-data file when the order code changes to it.
#pragma once

#include <cstdint>

namespace quillon {

// Offers the test-data file of a customised package that has not been applied yet, and
// loads it when the user agrees. -1 when a file was loaded, 0 otherwise.
int16_t offer_test_data();

}  // namespace quillon
