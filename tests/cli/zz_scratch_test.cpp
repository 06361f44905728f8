/*
 * Saves two data files through the enhanced save list, one from an enhanced customisation with its
 * own frequency plan and one from a standard customisation, resetting the program state between
 * them.
 */
#include <gtest/gtest.h>
#include "files/data_file.h"
#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "support/customisation.h"
#include "support/harness.h"
#include "shell/state.h"
namespace quillon {
class Scratch : public test::ProgramTest {};
TEST_F(Scratch, Make) {
    test::fill_enhanced_customisation();
    for (size_t c = 0; c < CHANNEL_COUNT; ++c) {
        // Channels stand 25 kHz apart, so index 1 gets 440037500 to transmit and 445037500 to
        // receive.
        enhanced::tx_frequencies().freq_table().freqs[c] = 440012500 + static_cast<uint32_t>(c) * 25000;
        enhanced::rx_frequencies().freq_table().freqs[c] = 445012500 + static_cast<uint32_t>(c) * 25000;
    }
    ASSERT_EQ(save_data_file("/tmp/i25/PLAN.QDL", DATA_VERSION_CURRENT, enhanced_save_list()), -1);
    reset_program_state();
    test::fill_standard_customisation();
    ASSERT_EQ(save_data_file("/tmp/i25/STD.QDL", DATA_VERSION_CURRENT, enhanced_save_list()), -1);
}
}
