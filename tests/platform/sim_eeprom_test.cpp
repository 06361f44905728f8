/*
 * Checks the EEPROM of the simulated radio over the bus: how its contents reach the image file,
 * and how it keeps to write pages and write cycles. Tests install a radio from an option string,
 * send it writes, then compare memory, fault counters or the saved file. Time is the fixture's
 * clock_, which the tests move forward themselves, so the end of a write cycle can be met to the
 * microsecond. Each install starts a new radio with its counters at zero, which the loops rely on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "radio/link/bus_driver.h"
#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "support/files.h"
#include "support/sim_radio_fixture.h"

namespace quillon {
namespace {

using test::SimRadioTest;
using test::TempDir;

using test::file_bytes;

class SimImageTest : public SimRadioTest {
protected:
    TempDir dir_{false};
    // The path is the same for the whole test, so a second install with this option opens the file
    // the first one left.
    std::string image_option(int size = 512) {
        return "eeprom=" + std::to_string(size) + ",image=" + (dir_ / "radio.bin").string();
    }
};

TEST_F(SimImageTest, AMissingImageIsCreatedBlank) {
    install_sim(image_option(256));
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), std::vector<uint8_t>(256, 0xFF));
    EXPECT_EQ(eeprom(), std::vector<uint8_t>(256, 0xFF));
}

TEST_F(SimImageTest, EveryWriteIsSavedAtOnceAndLoadedByTheNextRadio) {
    install_sim(image_option());
    const auto image = test::test_pattern(512);
    // The range includes both ends and the pointer is indexed by address: this writes bytes 4, 5
    // and 6 and leaves 7 blank.
    ASSERT_TRUE(eeprom_write_range(image.data(), 4, 6, EEPROM_BLOCK0));
    // Address 255 of block 1 is byte 256 + 255 = 511, the last of the part.
    ASSERT_TRUE(eeprom_write_range(image.data() + 256, 255, 255, EEPROM_BLOCK1));
    // On disk before the radio goes away, so nothing is lost if the program stops here.
    auto saved = file_bytes(dir_ / "radio.bin");
    ASSERT_EQ(saved.size(), 512u);
    EXPECT_EQ(saved[4], image[4]);
    EXPECT_EQ(saved[6], image[6]);
    EXPECT_EQ(saved[7], 0xFF);
    EXPECT_EQ(saved[511], image[511]);
    EXPECT_TRUE(sim().image_ok());

    install_sim(image_option());
    EXPECT_EQ(eeprom()[5], image[5]);
    EXPECT_EQ(eeprom()[511], image[511]);
}

TEST_F(SimImageTest, AnImageOfTheWrongSizeIsRefusedAndLeftAlone) {
    const std::vector<char> small(100, 'x');
    std::ofstream(dir_ / "radio.bin", std::ios::binary).write(small.data(), static_cast<std::streamsize>(small.size()));
    char error[300] = "";
    // Called directly and not through install_sim, because the install has to fail and its message
    // is what is checked.
    EXPECT_FALSE(install_radio_link("sim:" + image_option(), error, sizeof error));
    EXPECT_NE(std::string(error).find("holds 100 bytes, the EEPROM 512"), std::string::npos) << error;
    EXPECT_EQ(file_bytes(dir_ / "radio.bin").size(), 100u);

    // The image path is now the directory itself, which cannot serve as an image file.
    EXPECT_FALSE(install_radio_link("sim:image=" + dir_.path().string(), error, sizeof error));
    EXPECT_NE(std::string(error).find("image "), std::string::npos) << error;
}

// One write transaction of the bytes after the word address, as a master sends a page.
BusStatus eeprom_write_at(uint8_t device, uint8_t address, const std::vector<uint8_t>& data) {
    // Device and word address go out in the same transaction as the data. With no data, only the
    // address pointer is set.
    std::vector<uint8_t> bytes{device, address};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bus_status(bus_write(bytes.data(), static_cast<int>(bytes.size())));
}

// The address byte alone: acknowledged once the write cycle is over.
bool acknowledges(uint8_t device) { return bus_write(&device, 1) >= 0; }

TEST_F(SimRadioTest, BytesPastTheEndOfAPageGoRoundToItsStart) {
    struct Case {
        const char* options;
        int page;
    };
    // The page follows the memory size and not the model, so an hq520 with 512 bytes has 16-byte
    // pages, and page= overrides both. All sizes are below 20, so the write wraps in every case.
    for (const Case& c : {Case{"page=1", 1}, Case{"page=2", 2}, Case{"page=4", 4}, Case{"hq520", 8},
                          Case{"hq523,page=8", 8}, Case{"hq523", 16}, Case{"hq520,eeprom=512", 16}}) {
        SCOPED_TRACE(c.options);
        install_sim(c.options);
        std::vector<uint8_t> data(20);
        for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0x40 + i);
        // 20 bytes from 0x23 of block 1 (or of block 0 on a 256-byte part).
        const bool two_blocks = sim().eeprom().size() == 512;
        const uint8_t device = two_blocks ? EEPROM_BLOCK1 : EEPROM_BLOCK0;
        ASSERT_EQ(eeprom_write_at(device, 0x23, data), BUS_OK);
        std::vector<uint8_t> expected(sim().eeprom().size(), 0xFF);
        // Rounds 0x23 down to the start of its page, which works because page sizes are powers of
        // two.
        const int base = (two_blocks ? 256 : 0) + (0x23 & ~(c.page - 1));
        // Later bytes overwrite earlier ones. With a page of 8, byte 0 goes to 0x23, byte 5 wraps
        // to 0x20 and byte 8 lands on 0x23 again; only bytes 12 to 19 remain.
        for (int i = 0; i < 20; ++i) expected[static_cast<size_t>(base + (0x23 % c.page + i) % c.page)] = data[static_cast<size_t>(i)];
        EXPECT_EQ(eeprom(), expected);
        // Counts data bytes alone, without the device and word address.
        EXPECT_EQ(sim().faults().received, 20);
        // Bytes overwritten before the stop are not counted: 20 received with a page of 8 give 8
        // written.
        EXPECT_EQ(sim().faults().written, c.page < 20 ? c.page : 20);
    }
}

TEST_F(SimRadioTest, AWriteCycleOfTwrAcknowledgesNothingAndBeginsOnlyAtAStopAfterData) {
    install_sim("twr=3");
    ASSERT_EQ(eeprom_write_at(EEPROM_BLOCK0, 0x10, {1, 2, 3}), BUS_OK);
    // Both deadlines below count from this moment, so the attempts made in between do not shift
    // them.
    const int64_t stop = clock_.now_us();
    EXPECT_FALSE(acknowledges(EEPROM_BLOCK0));
    EXPECT_FALSE(acknowledges(EEPROM_BLOCK1));  // one part: both blocks wait
    clock_.wait_until_us(stop + 2999);
    EXPECT_FALSE(acknowledges(EEPROM_BLOCK0));
    // Refused while the cycle runs; the check of 0x20 at the end shows that the 9 was not stored.
    EXPECT_EQ(eeprom_write_at(EEPROM_BLOCK0, 0x20, {9}), BUS_NO_ACK);
    clock_.wait_until_us(stop + 3000);
    EXPECT_TRUE(acknowledges(EEPROM_BLOCK0));
    // Neither the address alone nor an address pointer set is a write: no cycle follows.
    EXPECT_TRUE(acknowledges(EEPROM_BLOCK0));
    EXPECT_EQ(eeprom_write_at(EEPROM_BLOCK0, 0x00, {}), BUS_OK);
    EXPECT_TRUE(acknowledges(EEPROM_BLOCK0));
    EXPECT_EQ(sim().eeprom()[0x20], 0xFF);
    // The last of the three bytes from 0x10, so the first write did go in.
    EXPECT_EQ(sim().eeprom()[0x12], 3);
}

TEST_F(SimRadioTest, APageWriteCutOffLeavesNothingOfItsPage) {
    // dropout counts the bytes taken; the one after the last goes unacknowledged.
    for (int cut : {0, 1, 5, 7, 8}) {
        SCOPED_TRACE(cut);
        // The first page uses up 8 bytes, so cut is the number taken from the second.
        install_sim("hq520,dropout=" + std::to_string(8 + cut));
        ASSERT_EQ(eeprom_write_at(EEPROM_BLOCK0, 0x00, {1, 2, 3, 4, 5, 6, 7, 8}), BUS_OK);
        // Lets the default write cycle of 3 ms end; otherwise the second write would be refused
        // for being early and not for the dropout.
        clock_.advance(3);
        const BusStatus second = eeprom_write_at(EEPROM_BLOCK0, 0x08, {9, 10, 11, 12, 13, 14, 15, 16});
        clock_.advance(3);
        EXPECT_EQ(second, cut == 8 ? BUS_OK : BUS_NO_ACK);
        EXPECT_EQ(sim().faults().received, 8 + cut);
        EXPECT_EQ(sim().eeprom()[7], 8);  // the first page is whole
        EXPECT_EQ(sim().eeprom()[8], cut == 8 ? 9 : 0xFF) << "a page cut off left a part of itself";
        // Looks at the last byte taken: address 12 for a cut of 5, and 15, holding 16, for a cut
        // of 8. A cut of 0 took none, so it stays at address 8.
        EXPECT_EQ(sim().eeprom()[8 + cut - (cut > 0 ? 1 : 0)], cut == 8 ? 16 : 0xFF);
        // Only whole pages count as written, while received above also includes the bytes of the
        // page that was cut off.
        EXPECT_EQ(sim().faults().written, cut == 8 ? 16 : 8);
        EXPECT_FALSE(acknowledges(EEPROM_BLOCK0));  // and the radio answers nothing more
    }
}

}  // namespace
}  // namespace quillon
