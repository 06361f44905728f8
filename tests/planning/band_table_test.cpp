/*
 * Looks bands up by letter pair and by number, works out the centre of the transmit frequencies in
 * use, and decodes an order code into the applied order. Within a stateful test the steps build on
 * the values set before them, so their order matters.
 */
#include "planning/band_table.h"

#include <gtest/gtest.h>

#include "params/enhanced_table.h"
#include "planning/applied_order.h"
#include "planning/frequency_span.h"
#include "support/harness.h"
#include "support/order_code.h"

namespace quillon {
namespace {

TEST(BandTable, EighteenEntriesSearchedFromTheFirst) {
    EXPECT_EQ(find_band_by_code('A', 'H'), 3);
    EXPECT_EQ(find_band_by_code('U', 'Z'), 17);
    EXPECT_EQ(find_band_by_code('?', '?'), -1);
    EXPECT_EQ(find_band_by_code('A', 'h'), -1);
    // The number is a key of its own, not the table index: 15 is found at index 5 and 102 at index
    // 17.
    EXPECT_EQ(find_band_by_number(15), 5);
    EXPECT_EQ(BAND_TABLE[5].code_text(), "KC");
    EXPECT_EQ(find_band_by_number(0), -1);
    EXPECT_EQ(find_band_by_number(102), 17);
    EXPECT_TRUE(BAND_TABLE[3].covers(162000000));
    EXPECT_FALSE(BAND_TABLE[3].covers(162000001));
    for (int i = 0; i < BAND_COUNT; ++i) EXPECT_LE(BAND_TABLE[i].lower_edge, BAND_TABLE[i].upper_edge);
}

class PlanningState : public test::ProgramTest {};

TEST_F(PlanningState, FrequencySpanCentreOnTheStep) {
    auto& tx = enhanced::tx_frequencies().freq_table();
    // Both outputs start at 1 so that a zero must have been written by the call.
    uint32_t hi = 1, lo = 1;
    EXPECT_EQ(frequency_span(tx, hi, lo), 0u);  // no channel used
    EXPECT_EQ(hi, 0u);
    tx.freqs[0] = 146000000;
    tx.freqs[3] = 148012500;
    EXPECT_EQ(frequency_span(tx, hi, lo), 147000000u);  // 147006250 down to the 12.5 kHz step
    EXPECT_EQ(hi, 148012500u);
    EXPECT_EQ(lo, 146000000u);
    // The middle, 147006250, is 29401.25 steps of 5 kHz; rounding down gives 29401 * 5000 =
    // 147005000.
    enhanced::reference_frequency().choice().index = 4;  // Variable: 5 kHz
    EXPECT_EQ(frequency_span(tx, hi, lo), 147005000u);
}

TEST_F(PlanningState, AppliedOrderFromTheCode) {
    EXPECT_STREQ(applied_order().package, "000");
    EXPECT_STREQ(applied_order().bands, "AHAH");
    EXPECT_EQ(applied_order().hardware_type, 6);
    // The package is the three characters from offset 5, the bands the four from offset 10.
    test::set_order_code("01.H1910.SA2KC0.00.00");
    record_applied_order_from_code();
    EXPECT_STREQ(applied_order().package, "910");
    EXPECT_STREQ(applied_order().bands, "A2KC");
    EXPECT_EQ(applied_order().hardware_type, 9);
    EXPECT_TRUE(applied_order().selcall);
    EXPECT_TRUE(applied_order().ctcss);
    EXPECT_FALSE(applied_order().dtmf);
    EXPECT_TRUE(applied_order().rx_lockout);
}

}  // namespace
}  // namespace quillon
