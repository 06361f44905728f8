/*
 * Tests load_initial_data against files written into the test's own directory. A test writes
 * scrambled bytes, calls the loader, then checks its return value, the whole value store and the
 * message boxes. A missing file and a refused one both return 0, so the boxes are what tells them
 * apart.
 */
#include "files/initial_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "files/data_file.h"
#include "files/message_keyboard.h"
#include "files/scrambled_file.h"
#include "params/enhanced_table.h"
#include "params/value_store.h"
#include "support/harness.h"

namespace quillon {
namespace {

using Bytes = std::vector<uint8_t>;

class InitialDataTest : public test::MessageKeyboardTest {
protected:
    void write_scrambled(const char* name, Bytes plain) {
        for (uint8_t& b : plain) b ^= DATA_SCRAMBLE_BYTE;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the loader opens it.
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(plain.data()), static_cast<std::streamsize>(plain.size()));
    }

};

TEST_F(InitialDataTest, WithoutTheFileNothingChanges) {
    write_scrambled("init.hqi", {0x02, 0x73, 0x03, 0x00, 0x4A, 0x01, 0x07});  // other case: not it
    const detail::ValueStore before = detail::values;
    EXPECT_EQ(load_initial_data(), 0);
    EXPECT_TRUE(detail::values == before);
    EXPECT_TRUE(messages_.boxes().empty());
}

TEST_F(InitialDataTest, OnlyTheParametersItHoldsChange) {
    // Version 0x7302, "Dual system switch point" (type 3, #225) = 7, "Backlight" (#504) = index 1.
    write_scrambled(INITIAL_DATA_FILE,
                    {0x02, 0x73, 0x03, 0x00, 0xE1, 0x00, 0x07, 0x0B, 0x00, 0xF8, 0x01, 0x01});
    // Starting from a copy of the whole store makes the comparison fail if a parameter that the
    // file does not hold changes too.
    detail::ValueStore expected = detail::values;
    expected.dual_system_switch_point.value = 7;
    expected.backlight.index = 1;
    EXPECT_EQ(load_initial_data(), -1);
    EXPECT_TRUE(detail::values == expected);
    EXPECT_TRUE(messages_.boxes().empty());
}

TEST_F(InitialDataTest, ARefusedFileShowsItsMessage) {
    // Low byte first, this is version 0x7303, one above the 0x7302 that loads in the test before.
    write_scrambled(INITIAL_DATA_FILE, {0x03, 0x73});
    EXPECT_EQ(load_initial_data(), 0);
    EXPECT_EQ(messages_.boxes(),
              (std::vector<test::ShownBox>{{"Error", "Data file incompatible with this programmer"}}));
}

}  // namespace
}  // namespace quillon
