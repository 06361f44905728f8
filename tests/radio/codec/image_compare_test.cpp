// Naming the parameters behind the bytes in which two images differ.
#include "radio/codec/image_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "support/customisation.h"
#include "support/harness.h"

namespace quillon {
namespace {

// Checks that a differing byte between two EEPROM images is turned into a line naming the
// parameters stored there, and that a compare can be limited to the bits parameters cover. Both
// tests first fill the Enhanced customisation and then take its save list, which supplies the
// names in one test and the bit masks in the other.
class ImageCompareTest : public test::ProgramTest {};

std::string named(SaveList list, int address, uint8_t expected, uint8_t found) {
    char text[256];
    format_difference(list, {static_cast<uint16_t>(address), expected, found}, text, sizeof text);
    return text;
}

TEST_F(ImageCompareTest, TheBitsThatDifferNameTheirParametersAndChannels) {
    test::fill_enhanced_customisation();
    enhanced::radio_type().choice().set_index(3);
    const SaveList list = enhanced_save_list();
    // Each case holds an address, the expected byte, the found byte and the whole line. Channels
    // lie nine bytes apart here, so channel 20 is at 0x2B + 19 * 9 = 0xD6.
    const std::vector<std::tuple<int, uint8_t, uint8_t, std::string>> cases = {
        {0x2B, 0x02, 0x03, "0x02B expected 0x02 found 0x03  TX frequencies [channel 1]"},
        {0x2B + 19 * 9, 0x00, 0x10, "0x0D6 expected 0x00 found 0x10  TX frequencies [channel 20]"},
        // one byte, several flags: only those whose bits differ
        {0x16, 0x80, 0x00, "0x016 expected 0x80 found 0x00  RX lockout"},
        {0x16, 0x10, 0x00, "0x016 expected 0x10 found 0x00  Use open channel symbol"},
        {0x16, 0x90, 0x00, "0x016 expected 0x90 found 0x00  RX lockout, Use open channel symbol"},
        {0x22, 0xC0, 0x00, "0x022 expected 0xC0 found 0x00  Customisation"},
        {0x01, 0x00, 0xFF, "0x001 expected 0x00 found 0xFF  Serial no"},
        // second values of a pair, named as the page joins them with the first
        {0x101, 0xFF, 0x00, "0x101 expected 0xFF found 0x00  Selcall tone systems, Extended tones"},
        {0x103, 0xFF, 0x00, "0x103 expected 0xFF found 0x00  Noise thresholds"},
        {0x009, 0xFF, 0x00, "0x009 expected 0xFF found 0x00  TX/RX Band"},
        {0x1F1, 0xFF, 0x00, "0x1F1 expected 0xFF found 0x00  PTT release sequence, Encode tone durations"},
        {0x100, 0xFF, 0x00, "0x100 expected 0xFF found 0x00  Selcall tone system, Extended tones"},
        // a byte no parameter writes
        {0x1FF, 0x00, 0xFF, "0x1FF expected 0x00 found 0xFF  -"},
    };
    for (const auto& [address, expected, found, line] : cases)
        EXPECT_EQ(named(list, address, expected, found), line);
}

TEST_F(ImageCompareTest, OnlyCoveredBitsCountAsDifferences) {
    test::fill_enhanced_customisation();
    const ByteMasks covered = covered_bits(enhanced_save_list());
    EXPECT_EQ(covered[0x22], 0xFF);
    EXPECT_EQ(covered[0x1FF], 0x00);
    // Every bit differs between the two buffers, so under a mask a byte differs exactly when its
    // mask is not zero.
    std::vector<uint8_t> a(512, 0x00), b(512, 0xFF);
    ImageDifferences all, under_mask;
    // Both ends of the range are included: 0 to 511 gives 512 differences when no mask is passed.
    compare_images(a.data(), b.data(), 0, 511, nullptr, all);
    compare_images(a.data(), b.data(), 4, 511, &covered, under_mask);
    EXPECT_EQ(all.count, 512);
    int expected = 0;
    for (int i = 4; i < 512; ++i) expected += covered[static_cast<size_t>(i)] != 0;
    EXPECT_EQ(under_mask.count, expected);
    // Without this floor, masks that were all zero would satisfy the equality above as 0 == 0.
    EXPECT_GT(under_mask.count, 100);
}

}  // namespace
}  // namespace quillon
