#include <gtest/gtest.h>

#include "fields/field_editors.h"
#include "fields/field_screen.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "screen/keys.h"

namespace quillon {
namespace {

namespace E = enhanced;

constexpr int16_t DECODE = 1, ENCODE = 2;  // fields of the Custom Tone Sets page

class ToneTableEditorsTest : public test::FieldScreenTest {
protected:
    std::array<uint16_t, WORD_LIST_MAX>& decode() { return E::custom_decode_tones().word_list().items; }
    std::array<uint16_t, WORD_LIST_MAX>& encode() { return E::custom_encode_tones().word_list().items; }
};

TEST_F(ToneTableEditorsTest, EncodeTonesByColumnsAndLines) {
    // Column 0 line 0, Tab to column 1, Enter to the next line's column 0, then Tab twice:
    // the second Tab, in the last column, leaves the table for the decode tones.
    EXPECT_EQ(run(PAGE_CUSTOM_TONE_SETS, "1234<TAB>abcd<ENTER>5<TAB><TAB><F3>", ENCODE), KEY_F3);
    EXPECT_EQ(encode()[0], 0x1234);
    EXPECT_EQ(encode()[8], 0xABCD);
    EXPECT_EQ(encode()[1], 0x5000);
    EXPECT_EQ(encode()[9], 0);
    EXPECT_EQ(at(37, 6, 20), "0   1234    8   ABCD");
    EXPECT_EQ(at(37, 7, 20), "1   5000    9   0000");
    EXPECT_EQ(current_field(), DECODE);
    EXPECT_TRUE(prompt_shows("decode tones and"));
}

TEST_F(ToneTableEditorsTest, DecodeTonesTonesAndCountsOfBothHalves) {
    EXPECT_EQ(run(PAGE_CUSTOM_TONE_SETS, "7<TAB>3c<TAB>9<TAB>11<ENTER>2<BTAB><F3>", DECODE), KEY_F3);
    EXPECT_EQ(decode()[18], 7);     // tone of indication 0
    EXPECT_EQ(decode()[0], 0x3C);   // count of indication 0
    EXPECT_EQ(decode()[26], 9);     // tone of indication 8
    EXPECT_EQ(decode()[8], 0x11);   // count of indication 8
    EXPECT_EQ(decode()[19], 2);     // Enter in the last column: the next line's tone
    EXPECT_EQ(at(4, 6, 28), "0   7    3C      8   9    11");
    EXPECT_EQ(current_field(), ENCODE);  // Shift-Tab in column 0 leaves the table
    EXPECT_TRUE(prompt_shows("encode tones and"));
}

TEST_F(ToneTableEditorsTest, LinesStopAtTheEdgesAndEnterOnTheLastCellLeaves) {
    std::string keys = "<UP>";
    for (int i = 0; i < 9; ++i) keys += "<DOWN>";
    EXPECT_EQ(run(PAGE_CUSTOM_TONE_SETS, keys + "8<TAB><TAB><TAB>42<ENTER><F3>", DECODE), KEY_F3);
    EXPECT_EQ(decode()[25], 8);     // tone of indication 7
    EXPECT_EQ(decode()[15], 0x42);  // count of indication F
    EXPECT_EQ(current_field(), ENCODE);
}

}  // namespace
}  // namespace quillon
