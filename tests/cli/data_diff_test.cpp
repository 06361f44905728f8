/*
 * Checks the comparison of two lists of shown values and the text made of it. The first test uses
 * handmade lists and pins the printed form; the second takes both lists from the program's state,
 * under two packages.
 */
#include "cli/data_diff.h"

#include <gtest/gtest.h>

#include "params/enhanced_table.h"
#include "support/harness.h"
#include "support/order_code.h"

namespace quillon {
namespace {

namespace E = enhanced;

TEST(DataDiff, ValuesMatchedByPageLabelAndChannel) {
    const std::vector<ShownValue> a = {
        {PAGE_FILE, "Customer name", 0, "Harbour Taxis"},
        {PAGE_CHANNEL_DATA, "Transmit Freqs", 1, "146.12500"},
        {PAGE_CHANNEL_DATA, "Transmit Freqs", 2, "146.15000"},
        {PAGE_ENGINEERING_DATA, "Radio Type", 0, "HQ523"},
        {PAGE_TRANSCEIVER_OPTIONS, "Release timer", 0, "050"},
    };
    const std::vector<ShownValue> b = {
        {PAGE_CHANNEL_DATA, "Transmit Freqs", 2, "146.15000"},  // order does not matter
        {PAGE_CHANNEL_DATA, "Transmit Freqs", 1, "146.13750"},
        {PAGE_FILE, "Customer name", 0, "Harbour Taxis"},
        {PAGE_ENGINEERING_DATA, "Radio Type", 0, "HQ520"},
        {PAGE_SELCALL_OPTIONS, "Status digits", 0, "Two"},
    };
    // Page, label and channel together pair the values: channel 2 agrees although it stands at
    // another place, and prints nothing. Of the four differences two are changed values, one is
    // missing from b and one from a.
    const std::vector<ValueDifference> d = compare_shown(a, b);
    EXPECT_EQ(difference_text(d),
              "HQ520 Channel Data: Transmit Freqs [channel 1]: \"146.12500\" -> \"146.13750\"\n"
              "Engineering Data: Radio Type: \"HQ523\" -> \"HQ520\"\n"
              "HQ520 Transceiver Options: Release timer: \"050\" -> (not shown)\n"
              "HQ520 Selcall Options: Status digits: (not shown) -> \"Two\"\n"
              "4 differences\n");
    EXPECT_TRUE(compare_shown(b, b).empty());
    EXPECT_EQ(difference_text({}), "0 differences\n");
}

class DataDiffTest : public test::ProgramTest {};

// A package change takes columns off the page: their values are not shown any more.
TEST_F(DataDiffTest, ColumnsThePageNoLongerShows) {
    test::set_package("900");
    // Must be taken before the package changes, as shown_values reads the state of the moment.
    const std::vector<ShownValue> selcall = shown_values();
    test::set_package("700");
    const std::vector<ValueDifference> d = compare_shown(selcall, shown_values());
    int hidden = 0;
    for (const ValueDifference& v : d) {
        // Values of no single channel carry 0 and are passed over, whatever their difference.
        if (v.page == PAGE_CHANNEL_DATA && v.channel != 0) {
            EXPECT_TRUE(v.label == "Selcall Enc" || v.label == "Selcall Dec" || v.label == "Selcall Dig") << v.label;
            EXPECT_FALSE(v.second_shown);
            ++hidden;
        }
    }
    // Three columns for each channel; without this count the loop would also pass on an empty
    // list.
    EXPECT_EQ(hidden, 3 * CHANNEL_COUNT);
}

}  // namespace
}  // namespace quillon
