// The initial-data file: an ordinary current-format data file in the data directory
// whose values replace the built-in ones at start-up.
#pragma once

#include <cstdint>

namespace quillon {

inline constexpr const char* INITIAL_DATA_FILE = "INIT.HQI";

// Reads "INIT.HQI" when it is there. -1 when it was read; 0 when there is none (nothing
// shown) or it was refused (the reader's message is on the screen).
int16_t load_initial_data();

}  // namespace quillon
