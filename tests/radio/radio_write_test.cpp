// Writing a whole image into the simulated radio at the level of the bus, on the virtual
// clock: the commit protocol under a link cut after any number of bytes, and the
// read-back's differences by address.
#include "radio/radio_write.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "params/enhanced_table.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/radio_link.h"
#include "radio/program_radio.h"
#include "support/customisation.h"
#include "support/radio_commands.h"

namespace quillon {
namespace {

class RadioWriteTest : public test::RadioCommandTest {
protected:
    // Each run backs the radio up under the same name on the virtual clock's date.
    static void remove_backups() {
        for (const auto& e : std::filesystem::directory_iterator("."))
            if (e.path().filename().string().starts_with("radio-")) std::filesystem::remove(e.path());
    }
    // An Enhanced customisation as programming leaves it in a radio: committed.
    static EepromImage committed_image() {
        test::fill_enhanced_customisation();
        set_customisation_item(CUSTOMISATION_ENABLED);
        encode_program_image(RADIO_HQ523);
        return eeprom_image();
    }
    static CommitByte commit_of(const EepromImage& image) {
        return {ENHANCED_CUSTOMISATION_BYTE,
                customisation_code(enhanced::customisation(), ENHANCED_CUSTOMISATION_BYTE, image.data(),
                                   CUSTOMISATION_DISABLED),
                image[ENHANCED_CUSTOMISATION_BYTE]};
    }
};

TEST_F(RadioWriteTest, ARunCutAfterAnyByteLeavesTheRadioAsItWasOrRefusedByAnUpload) {
    const EepromImage first = committed_image();
    EepromImage second = first;
    for (int i = 4; i < EEPROM_IMAGE_SIZE; ++i)
        if (i != ENHANCED_CUSTOMISATION_BYTE && i != 4) second[static_cast<size_t>(i)] ^= 0x5A;  // 4: product ID
    ASSERT_TRUE(image_valid_for_set(second, LAYOUT_ENHANCED));
    const std::vector<uint8_t> before(first.begin(), first.end());

    // The disabled byte, 252 + 256 bytes of the image, the commit.
    constexpr int WRITES = 1 + 252 + 256 + 1;
    // Every cut up to the customisation byte's place in the image and a little beyond, every
    // seventh after it, and the last ones.
    for (int cut = 0; cut <= WRITES; cut += cut < 40 || cut > WRITES - 4 ? 1 : 7) {
        install_sim("hq523,dropout=" + std::to_string(cut));
        load_radio(before);
        RadioWriteReport report;
        EepromImage written = second;
        CommitByte commit = commit_of(second);
        write_radio_image(written.data(), EEPROM_IMAGE_SIZE, commit, report);
        EepromImage radio;
        std::copy(sim().eeprom().begin(), sim().eeprom().end(), radio.begin());
        if (cut > 0) {
            EXPECT_EQ(std::vector<uint8_t>(report.before.bytes.begin(), report.before.bytes.end()), before) << cut;
        }
        if (cut == WRITES) {
            EXPECT_EQ(report.result, RadioWriteResult::WRITTEN);
            EXPECT_TRUE(std::equal(radio.begin() + 4, radio.end(), second.begin() + 4));
        } else if (cut == 0) {
            EXPECT_EQ(report.result, RadioWriteResult::NOT_READ);  // the radio does not even answer
            EXPECT_EQ(std::vector<uint8_t>(radio.begin(), radio.end()), before);
        } else {
            EXPECT_NE(report.result, RadioWriteResult::WRITTEN) << cut;
            EXPECT_FALSE(image_valid_for_set(radio, LAYOUT_ENHANCED)) << "cut after " << cut << " bytes";
        }
        // The serial number is the radio's whatever happens.
        EXPECT_TRUE(std::equal(radio.begin(), radio.begin() + 4, before.begin())) << cut;
        close_radio_link();
        remove_backups();
    }
}

TEST_F(RadioWriteTest, EveryByteReadBackOtherwiseIsListedAndNothingCommitted) {
    EepromImage image = committed_image();
    // Byte 0x150 of block 1 and byte 0x30 of block 0 come back corrupted.
    for (const int flipped : {0x30, 0x150}) {
        install_sim("hq523,flip=" + std::to_string(flipped));
        RadioWriteReport report;
        CommitByte commit = commit_of(image);
        write_radio_image(image.data(), EEPROM_IMAGE_SIZE, commit, report);
        EXPECT_EQ(report.result, RadioWriteResult::DIFFERENT);
        ASSERT_EQ(report.differences.count, 1) << flipped;
        EXPECT_EQ(report.differences.list[0].address, flipped);
        EXPECT_EQ(report.differences.list[0].expected, image[static_cast<size_t>(flipped)]);
        EXPECT_NE(report.differences.list[0].found, image[static_cast<size_t>(flipped)]);
        EXPECT_EQ(sim().eeprom()[ENHANCED_CUSTOMISATION_BYTE], 0x00);
        close_radio_link();
        remove_backups();
    }
}

}  // namespace
}  // namespace quillon
