#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "support/sim_radio_fixture.h"

namespace quillon {
namespace {

using test::SimRadioTest;
using test::TempDir;

std::vector<uint8_t> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SimImageTest : public SimRadioTest {
protected:
    TempDir dir_{false};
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
    ASSERT_TRUE(eeprom_write_range(image.data(), 4, 6, EEPROM_BLOCK0));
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
    EXPECT_FALSE(install_radio_link("sim:" + image_option(), error, sizeof error));
    EXPECT_NE(std::string(error).find("holds 100 bytes, the EEPROM 512"), std::string::npos) << error;
    EXPECT_EQ(file_bytes(dir_ / "radio.bin").size(), 100u);

    EXPECT_FALSE(install_radio_link("sim:image=" + dir_.path().string(), error, sizeof error));
    EXPECT_NE(std::string(error).find("image "), std::string::npos) << error;
}

}  // namespace
}  // namespace quillon
