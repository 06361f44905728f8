/*
 * Reads the start-up data through the enhanced save list; any reader result other than -1 becomes
 * 0.
 */
#include "files/initial_data.h"

#include "files/data_file.h"
#include "params/save_lists.h"

namespace quillon {

int16_t load_initial_data() {
    return load_data_file(INITIAL_DATA_FILE, DATA_VERSION_CURRENT, enhanced_save_list()) == -1
               ? int16_t{-1}
               : int16_t{0};
}

}  // namespace quillon
