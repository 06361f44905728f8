// The order of each table's parameters in a data file and in the EEPROM codec.
#pragma once

#include "params/param_def.h"

namespace quillon {

// The current data-file format, the initial-data and test-data files, and the Enhanced
// EEPROM layout (117 entries).
SaveList enhanced_save_list();
// Standard-format data files and the Standard EEPROM layout (64 entries).
SaveList standard_save_list();

}  // namespace quillon
