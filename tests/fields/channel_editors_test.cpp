/*
 * Drives the Channel Data page with scripted keys and checks the stored values, the screen cells
 * and the place of the channel window. A script ends in a function key, which stops the page
 * runner and is its return value. The window top and the cursor row live outside the runner and
 * carry over from one run to the next, so later steps in a test build on the row the earlier ones
 * left. The channel being edited is the window top plus the cursor row, both counted from 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "fields/channel_window.h"
#include "fields/field_editors.h"
#include "fields/field_screen.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "support/order_code.h"

namespace quillon {
namespace {

namespace E = enhanced;

// Fields of the Channel Data page.
constexpr int16_t CHANNEL_NUMBER = 12, TX_FREQS = 13, RX_FREQS = 14, ENCODE_TONES = 15, SELCALL_USED_1 = 17,
                  CHANNEL_DIGITS = 19;

std::string repeat(const char* key, int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += key;
    return keys;
}

class ChannelEditorsTest : public test::FieldScreenTest {
protected:
    void SetUp() override {
        FieldScreenTest::SetUp();
        // Every column shown; no transmit band to hold the frequencies to, and the widest
        // switching bandwidth (a K receive band).
        test::set_order_code("01.H1900.S??KC0.00.00");
    }
    // Channels count from 0 here and values are in Hz. The reference lets a test preset a
    // frequency as well as read it.
    uint32_t& tx(int channel) { return E::tx_frequencies().freq_table().freqs[static_cast<size_t>(channel)]; }
    // The screen row of the page's channel row r.
    std::string channel_line(int r) { return at(5, 8 + r, 27); }
};

TEST_F(ChannelEditorsTest, FrequencyTypedIntoItsTemplate) {
    // The point is part of the template and is not typed: the eight digits 14612500 fill the
    // places around it and give 146.12500 MHz.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "14612500<TAB><F3>", TX_FREQS), KEY_F3);
    EXPECT_EQ(tx(0), 146125000u);
    EXPECT_EQ(at(13, 8, 9), "146.12500");
    EXPECT_EQ(current_field(), RX_FREQS);  // Tab leaves the column
    EXPECT_TRUE(prompt_shows("Enter frequency"));
}

TEST_F(ChannelEditorsTest, DigitInTheLeadingSpaceOfA68MegahertzTemplate) {
    tx(0) = 68125000;
    // The template starts as " 68.12500" with the cursor on its leading space, so a single 1 adds
    // 100 MHz and leaves the other digits alone.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "1<F3>", TX_FREQS), KEY_F3);
    EXPECT_EQ(tx(0), 168125000u);
    EXPECT_EQ(at(13, 8, 9), "168.12500");
}

TEST_F(ChannelEditorsTest, EditPositionCarriesFromChannelToChannel) {
    // The preset makes the edit position visible: a 4 typed on the first digit would leave 440 MHz
    // as it was, while on the first decimal it adds 400 kHz.
    tx(1) = 440000000;
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "440<DOWN>4<F3>", TX_FREQS), KEY_F3);
    EXPECT_EQ(tx(0), 440000000u);
    // After "440" the cursor stood on the first decimal; the next channel is typed there.
    EXPECT_EQ(tx(1), 440400000u);
    EXPECT_EQ(at(13, 9, 9), "440.40000");
    EXPECT_EQ(channel_row(), 1);
}

TEST_F(ChannelEditorsTest, FunctionKeyEightReturnsAtOnce) {
    // The entry is stored although it is unfinished when F8 comes. A lone 1 in the hundreds place
    // reads as 100.00000 MHz.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "1<F8>", TX_FREQS), KEY_F8);
    EXPECT_EQ(tx(0), 100000000u);
}

TEST_F(ChannelEditorsTest, WindowScrollsAtItsEdgesAndStopsAtTheEnds) {
    // Channel n holds 399 + n MHz, so the frequency in a screen row tells which channel is drawn
    // there.
    for (int i = 0; i < 20; ++i) tx(i) = static_cast<uint32_t>(400000000 + i * 1000000);
    // Nine rows down to channel 10, then one more: the window shows channels 2 to 11.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, repeat("<DOWN>", 9) + "<F3>", TX_FREQS), KEY_F3);
    EXPECT_EQ(channel_window_top(), 0);
    EXPECT_EQ(channel_row(), 9);
    keys("<DOWN><F3>");
    EXPECT_EQ(run_page(page_def(PAGE_CHANNEL_DATA)), KEY_F3);
    EXPECT_EQ(channel_window_top(), 1);
    EXPECT_EQ(channel_row(), 9);
    EXPECT_EQ(channel_line(0), " 2  02  401.00000   0.00000");
    EXPECT_EQ(channel_line(9), "11  11  410.00000   0.00000");
    EXPECT_EQ(at(54, 17, 2), "00");  // every column follows

    // On to channel 20, where Down does nothing more.
    keys(repeat("<DOWN>", 12) + "<F3>");
    // The cursor stood on channel 11, so nine of the twelve Downs reach channel 20 and the last
    // three change nothing.
    EXPECT_EQ(run_page(page_def(PAGE_CHANNEL_DATA)), KEY_F3);
    EXPECT_EQ(channel_window_top(), 10);
    EXPECT_EQ(channel_row(), 9);
    EXPECT_EQ(channel_line(9), "20  20  419.00000   0.00000");

    // Up moves the cursor to the top row, then scrolls back.
    keys(repeat("<UP>", 10) + "<F3>");
    // Nine Ups take the cursor from row 9 to row 0, and the tenth moves the window top from 10 to
    // 9.
    EXPECT_EQ(run_page(page_def(PAGE_CHANNEL_DATA)), KEY_F3);
    EXPECT_EQ(channel_window_top(), 9);
    EXPECT_EQ(channel_row(), 0);
    EXPECT_EQ(channel_line(0), "10  10  409.00000   0.00000");
    // The two digits overwrite the start of 409.00000 and the 9 stays, which gives 419 MHz at
    // index 9.
    keys("41<F3>");  // the cursor is on channel 10
    EXPECT_EQ(run_page(page_def(PAGE_CHANNEL_DATA)), KEY_F3);
    EXPECT_EQ(tx(9), 419000000u);
}

TEST_F(ChannelEditorsTest, TopOfTheListDoesNotScroll) {
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "<UP><UP>1<F3>", TX_FREQS), KEY_F3);
    EXPECT_EQ(channel_window_top(), 0);
    EXPECT_EQ(channel_row(), 0);
    EXPECT_EQ(tx(0), 100000000u);
}

TEST_F(ChannelEditorsTest, WindowKeepsItsPlaceAcrossPages) {
    channel_window_top() = 5;
    channel_row() = 3;
    draw_page(page_def(PAGE_TRANSCEIVER_OPTIONS));
    clear_window(PAGE_TRANSCEIVER_OPTIONS);
    draw_page(page_def(PAGE_CHANNEL_DATA));
    EXPECT_EQ(at(5, 8, 2), " 6");
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "2<F3>", TX_FREQS), KEY_F3);
    EXPECT_EQ(tx(8), 200000000u);  // channel 9 = top 5 + row 3 + 1
}

TEST_F(ChannelEditorsTest, EnterLeavesFrequencyAndToneColumnsButMovesInTheOthers) {
    test::set_package("900");
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "<ENTER><F3>", TX_FREQS), KEY_F3);
    EXPECT_EQ(current_field(), RX_FREQS);
    EXPECT_EQ(channel_row(), 0);
    // Enter stores the tone before it moves on to the decode column, and the row stays the same.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "12<ENTER><F3>", ENCODE_TONES), KEY_F3);
    EXPECT_EQ(E::ctcss_encode_tones().tone_table().tones[0], 12);
    EXPECT_EQ(current_field(), ENCODE_TONES + 1);
    EXPECT_EQ(channel_row(), 0);
    // In this column each Enter goes down one channel instead, from row 0 to row 2. The runs below
    // go on from there to rows 3 and 4.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "<ENTER><ENTER><F3>", CHANNEL_NUMBER), KEY_F3);
    EXPECT_EQ(current_field(), CHANNEL_NUMBER);
    EXPECT_EQ(channel_row(), 2);
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "<ENTER><F3>", CHANNEL_DIGITS), KEY_F3);
    EXPECT_EQ(channel_row(), 3);
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "<ENTER><TAB><F3>", SELCALL_USED_1), KEY_F3);
    EXPECT_EQ(channel_row(), 4);
    EXPECT_EQ(current_field(), SELCALL_USED_1 + 1);
}

TEST_F(ChannelEditorsTest, RefusedToneIsEditedOnTheSameChannel) {
    // Of the two Downs only the second moves the cursor, so 12 replaces the refused 45 on channel
    // 1.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "45<DOWN> 12<DOWN><F3>", ENCODE_TONES), KEY_F3);
    EXPECT_EQ(E::ctcss_encode_tones().tone_table().tones[0], 12);
    EXPECT_EQ(channel_row(), 1);  // the Down that came with 45 was dropped
    EXPECT_EQ(at(36, 8, 2), "12");
    // An empty key queue proves that the refusal did not end the run early.
    EXPECT_EQ(keyboard_.remaining(), 0u);
}

TEST_F(ChannelEditorsTest, ChannelNumberTypedWithTheFSecondIsStoredWithItFirst) {
    // The digits are stored as hexadecimal, one per nibble, so 12 becomes 0x12 and not decimal 12.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "5f<DOWN>12<F3>", CHANNEL_NUMBER), KEY_F3);
    auto& items = E::channel_number().word_list().items;
    EXPECT_EQ(items[0], 0xF5);
    EXPECT_EQ(at(9, 8, 2), "F5");
    EXPECT_EQ(items[1], 0x12);
    EXPECT_TRUE(prompt_shows("Enter channel"));
}

TEST_F(ChannelEditorsTest, ChannelDigitsAndSelcallFlags) {
    // The f takes up no place, which leaves both digits for a and 3.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "fa3<DOWN><F3>", CHANNEL_DIGITS), KEY_F3);  // F is no selcall digit
    EXPECT_EQ(E::channel_digits().word_list().items[0], 0xA3);
    EXPECT_EQ(at(54, 8, 2), "A3");
    // The Down of the run above left the cursor on channel 2, so the two spaces act on index 1 and
    // the single one on index 2.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "  <DOWN> <F3>", SELCALL_USED_1), KEY_F3);
    const auto& flags = E::selcall_used_1().flag_table().flags;
    EXPECT_EQ(flags[1], 0);    // toggled twice
    EXPECT_EQ(flags[2], 255);  // the row below
    EXPECT_EQ(at(46, 10, 3), "Yes");
    EXPECT_EQ(at(46, 9, 3), "No ");
}

}  // namespace
}  // namespace quillon
