// The image codec as a whole: validity test, encoding along the save lists (twice, over
// foreign bits, in the order the lists need), round trips of full customisations, and
// decoding of images no programming made.
#include "radio/codec/eeprom_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/synth_tables.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "screen/windows.h"
#include "shell/state.h"
#include "support/customisation.h"
#include "support/harness.h"

namespace quillon {
namespace {

using test::copy_value;
using test::ValueCopy;

// Shares one image between the tests and the program: the reference names the program's own
// buffer, so a test that needs known bytes fills it first.
class EepromImageTest : public test::ProgramTest {
protected:
    EepromImage& image = eeprom_image();

    // Every value of the list's rows.
    static std::vector<ValueCopy> snapshot(SaveList list) {
        // Copies follow the list's order, so entry i belongs to list[i]; round_trip depends on
        // that pairing. They are values, so a later reset_params() or decode doesn't change them.
        std::vector<ValueCopy> values;
        for (const ParamDef* def : list) values.push_back(copy_value(*def));
        return values;
    }
};

TEST_F(EepromImageTest, ValidityNeedsTheEnabledCodeAndTheProductPairOfTheSet) {
    struct Case {
        // Address of the byte that carries the enabled code: 34 for Enhanced, 7 for Standard. The
        // product byte is at 4 for both.
        int custom_byte;
        uint8_t custom;
        uint8_t product;
        ImageLayout layout;
        bool valid;
    };
    // The codes probe the edges of what is accepted. Standard takes 0xC0 and 0xDF, which share the
    // top bits 110, and refuses 0xE0, where they are 111. Enhanced takes 0xC2 but refuses 0xC1, so
    // bit 0 counts there. A right code with the other set's product byte must fail too.
    const Case cases[] = {
        {34, 0xC0, 0x61, LAYOUT_ENHANCED, true},   {34, 0xC2, 0x61, LAYOUT_ENHANCED, true},
        {34, 0x00, 0x61, LAYOUT_ENHANCED, false},  {34, 0xC1, 0x61, LAYOUT_ENHANCED, false},
        {34, 0xC0, 0x51, LAYOUT_ENHANCED, false},  {7, 0xC0, 0x51, LAYOUT_STANDARD, true},
        {7, 0xDF, 0x51, LAYOUT_STANDARD, true},    {7, 0xE0, 0x51, LAYOUT_STANDARD, false},
        {7, 0xC0, 0x61, LAYOUT_STANDARD, false},   {7, 0x00, 0x51, LAYOUT_STANDARD, false},
    };
    for (const Case& c : cases) {
        // Clearing first keeps one case's code from staying at byte 34 or 7 and influencing the
        // next case.
        image.fill(0);
        image[c.custom_byte] = c.custom;
        image[4] = c.product;
        EXPECT_EQ(image_valid_for_set(image, c.layout), c.valid)
            << "byte " << c.custom_byte << " = " << int{c.custom} << ", byte 4 = " << int{c.product};
    }
}

TEST_F(EepromImageTest, ImageStartsZeroedAndProgramResetZeroesItAgain) {
    EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](uint8_t b) { return b == 0; }));
    // The image is zero at the start, so without this fill the second check would pass even if the
    // reset left it alone.
    image.fill(0xFF);
    reset_program_state();
    EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(EepromImageTest, EveryEncodingHasBothDirections) {
    // The loop relies on EE_NONE being the lowest enumerator and EE_COUNT following the last
    // encoding. A new encoding between them is thus tested without a change here, and fails until
    // has_eeprom_op() accepts it.
    for (int op = EE_NONE; op < EE_COUNT; ++op) {
        const ParamDef def{PT_FLAG, 0, 0, "", nullptr, static_cast<EepromOp>(op), CK_NONE, PK_NONE, {}};
        EXPECT_EQ(has_eeprom_op(def), op != EE_NONE) << "EepromOp " << op;
    }
}

TEST_F(EepromImageTest, EachLayoutHasItsSaveList) {
    // Comparing data() pointers demands the very same array. An equal copy would not do, because
    // rows are looked up by their address.
    EXPECT_EQ(image_save_list(LAYOUT_ENHANCED).data(), enhanced_save_list().data());
    EXPECT_EQ(image_save_list(LAYOUT_STANDARD).data(), standard_save_list().data());
}

// Decoding needs the channel count, the ratio (which sets the reference and TCXO
// choices) and the per-channel references before the lists, and for Enhanced sets the band
// numbers (a Standard upload decodes twice for them); encoding needs the channel reference
// before the flags that share its byte, the status digits before the Standard sequences,
// and the Enhanced sequences before the rows that overwrite their excess.
TEST_F(EepromImageTest, SaveListsKeepTheOrderTheCodecNeeds) {
    // Finds a row by address, not by label. The check against end() matters for the later row of a
    // rule: a missing row gets the position list.size(), which would satisfy the "less than"
    // comparison and hide its absence.
    auto position = [](SaveList list, const ParamDef& def) {
        const auto it = std::find(list.begin(), list.end(), &def);
        EXPECT_NE(it, list.end()) << def.label;
        return it - list.begin();
    };
    struct Before {
        // References, since position() compares addresses and a copied ParamDef would not be found
        // in the list.
        const ParamDef& first;
        const ParamDef& then;
    };
    using namespace enhanced;
    const SaveList e = enhanced_save_list();
    // The sequences form a chain because symbols past a sequence's twentieth spill into the field
    // behind it. Writing that field afterwards repairs it, so send goes before alarm and so on;
    // what follows PTT release is the two encode tone durations and the tone bursts.
    const Before enhanced_rules[] = {
        {channel_ref_freq(), ctcss_used()},        {channel_ref_freq(), selcall_used_1()},
        {channel_ref_freq(), selcall_used_2()},    {no_of_channels(), tx_frequencies()},
        {synth_ref_division(), tx_frequencies()},  {channel_ref_freq(), tx_frequencies()},
        {no_of_channels(), rx_frequencies()},      {synth_ref_division(), rx_frequencies()},
        {channel_ref_freq(), rx_frequencies()},    {no_of_channels(), ctcss_encode_tones()},
        {no_of_channels(), ctcss_decode_tones()},  {synth_ref_division(), tcxo_frequency()},
        {tx_band(), tx_frequencies()},             {rx_band(), rx_frequencies()},
        {send_sequence(), alarm_sequence()},       {alarm_sequence(), call_acknowledge_sequence()},
        {call_acknowledge_sequence(), remote_reset_acknowledge()},
        {remote_reset_acknowledge(), ptt_press_sequence()},
        {ptt_press_sequence(), ptt_release_sequence()},
        {ptt_release_sequence(), encode_tone_duration()},
        {ptt_release_sequence(), encode_tone_duration_2()},
        {ptt_release_sequence(), tone_burst_1()},  {ptt_release_sequence(), tone_burst_2()},
    };
    for (const Before& b : enhanced_rules)
        EXPECT_LT(position(e, b.first), position(e, b.then)) << b.first.label << " before " << b.then.label;

    const SaveList s = standard_save_list();
    // Standard needs fewer rules: its rows have no per-channel step, so no channel reference has
    // to come first, and there is no band rule as decoding runs twice for them.
    const Before standard_rules[] = {
        {standard::no_of_channels(), standard::rx_frequencies()},
        {standard::no_of_channels(), standard::tx_frequencies()},
        {standard::no_of_channels(), standard::ctcss_decode_tones()},
        {standard::no_of_channels(), standard::ctcss_encode_tones()},
        {standard::synth_ref_division(), standard::rx_frequencies()},
        {standard::synth_ref_division(), standard::tx_frequencies()},
        {standard::status_digits(), standard::send_sequence()},
        {standard::status_digits(), standard::remote_reset_acknowledge()},
    };
    for (const Before& b : standard_rules)
        EXPECT_LT(position(s, b.first), position(s, b.then)) << b.first.label << " before " << b.then.label;
}

TEST_F(EepromImageTest, EncodingTwiceGivesTheSameImageAndValues) {
    for (ImageLayout layout : {LAYOUT_ENHANCED, LAYOUT_STANDARD}) {
        SCOPED_TRACE(layout == LAYOUT_ENHANCED ? "Enhanced" : "Standard");
        // Both layouts run in one test, so values left by the Enhanced pass must go before the
        // Standard ones are filled in.
        reset_params();
        if (layout == LAYOUT_ENHANCED) test::fill_enhanced_customisation();
        else test::fill_standard_customisation();
        // Blank identities take their defaults on the first pass.
        standard::individual_identity().text().assign("");
        // The fixed seed makes a failure repeatable, and building the generator inside the loop
        // gives both layouts the same starting bytes.
        std::mt19937 random(7);
        for (uint8_t& b : image) b = static_cast<uint8_t>(random());
        const SaveList list = image_save_list(layout);
        encode_image(image, list);
        const EepromImage first = image;
        // Taken after the first pass, because that pass may itself change values by putting in
        // defaults. The second pass must find nothing left to change.
        const std::vector<ValueCopy> values = snapshot(list);
        encode_image(image, list);
        EXPECT_EQ(image, first);
        EXPECT_EQ(snapshot(list), values);
    }
}

// Bits that no row of the layout covers, from the layout tables.
struct Uncovered {
    // The range includes both ends, and the mask applies to each byte in it. With {10, 10, 0x9F},
    // rows may write bits 5 and 6 of byte 10; over a fill of 0xA5 the remaining bits must still
    // read 0x85.
    int first;
    int last;
    uint8_t mask;
};

TEST_F(EepromImageTest, BitsNoRowCoversKeepTheirValue) {
    // A row added to the layout, or one that grows, must have its bits taken out of this table, or
    // the test fails for a legitimate write.
    const std::vector<Uncovered> enhanced_bits = {
        {10, 10, 0x9F}, {11, 11, 0xFF}, {12, 12, 0x60}, {18, 19, 0xFF}, {21, 21, 0xC0},
        {33, 33, 0x20}, {37, 39, 0xFF}, {334, 334, 0x04}, {375, 375, 0xFF}, {504, 511, 0xFF},
    };
    const std::vector<Uncovered> standard_bits = {{73, 79, 0xFF}, {200, 511, 0xFF}};
    for (ImageLayout layout : {LAYOUT_ENHANCED, LAYOUT_STANDARD}) {
        SCOPED_TRACE(layout == LAYOUT_ENHANCED ? "Enhanced" : "Standard");
        // One fill is not enough: a stray cleared bit doesn't show over 0x00, and a stray set bit
        // doesn't show over 0xFF. 0xA5 mixes both within a byte.
        for (uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0xA5}}) {
            reset_params();
            if (layout == LAYOUT_ENHANCED) test::fill_enhanced_customisation();
            else test::fill_standard_customisation();
            image.fill(fill);
            encode_image(image, image_save_list(layout));
            for (const Uncovered& u : layout == LAYOUT_ENHANCED ? enhanced_bits : standard_bits)
                for (int addr = u.first; addr <= u.last; ++addr)
                    EXPECT_EQ(image[addr] & u.mask, fill & u.mask) << "byte " << addr << ", fill " << int{fill};
        }
    }
}

// Encodes the values, starts all values afresh, decodes: every value the layout holds
// comes back. What the layout does not hold is named.
class RoundTripTest : public EepromImageTest {
protected:
    // Rows in not_held are skipped by address. Receive frequencies are corrected before comparing:
    // Enhanced subtracts RECEIVE_IF, while for Standard the factor -1u wraps modulo 2^32, so that
    // f - RECEIVE_IF * -1u equals f + RECEIVE_IF. Entries of 0 are left at 0.
    void round_trip(ImageLayout layout, void (*fill)(), std::vector<const ParamDef*> not_held) {
        fill();
        const SaveList list = image_save_list(layout);
        encode_image(image, list);
        ASSERT_TRUE(image_valid_for_set(image, layout));
        // The snapshot follows the encoding, so defaults that encoding puts in for blank values
        // count as expected.
        const std::vector<ValueCopy> expected = snapshot(list);
        // Kept across the reset because the channel record size depends on it: 9 bytes from index
        // 2 up, 6 below. With another type the decoder would look for channel 2 and later at the
        // wrong addresses.
        const uint16_t radio_type = enhanced::radio_type().choice().index;
        const EepromImage encoded = image;

        reset_params();
        enhanced::radio_type().choice().set_index(radio_type);  // the identification sets it
        decode_image(image, list);
        EXPECT_EQ(image, encoded) << "decoding changed the image";
        // The upload takes the receive intermediate frequency out afterwards.
        for (uint32_t& f : enhanced::rx_frequencies().freq_table().freqs)
            if (f != 0) f = f - RECEIVE_IF * (layout == LAYOUT_STANDARD ? -1u : 1u);

        for (size_t i = 0; i < list.size(); ++i) {
            const ParamDef& def = *list[i];
            if (std::find(not_held.begin(), not_held.end(), &def) != not_held.end()) continue;
            ValueCopy got = copy_value(def);
            if (&def == &enhanced::custom_decode_tones()) {  // the sums are not read back
                // Words 16 and 17 are taken from the expected copy, which leaves the other words
                // of the list under comparison.
                auto& items = std::get<WordListValue>(got).items;
                const auto& sums = std::get<WordListValue>(expected[i]).items;
                items[16] = sums[16];
                items[17] = sums[17];
            }
            EXPECT_TRUE(got == expected[i]) << "#" << def.param_no << " \"" << def.label << "\"";
        }
        EXPECT_EQ(first_malformed_value(), nullptr);
    }
};

TEST_F(RoundTripTest, EnhancedCommonReference) {
    using namespace enhanced;
    round_trip(LAYOUT_ENHANCED, test::fill_enhanced_customisation,
               {&order_code(), &customer_name(), &order_number(), &filename(), &hardware_type()});
    // Literal values add something to the comparison in round_trip: its snapshot is taken after
    // encoding, so a value that encoding itself altered would match there but not here.
    EXPECT_EQ(reference_frequency().choice().index, 0);
    EXPECT_EQ(group_tone_2().number().value, 9);
    EXPECT_EQ(repeat_tone_2().number().value, 2);
    EXPECT_EQ(reset_tone_2().number().value, 5);
}

TEST_F(RoundTripTest, EnhancedReferencePerChannel) {
    using namespace enhanced;
    // With ratio 0 the reference choice comes back "Variable": each channel has its own.
    round_trip(LAYOUT_ENHANCED, test::fill_enhanced_channel_references,
               {&order_code(), &customer_name(), &order_number(), &filename(), &hardware_type()});
    EXPECT_EQ(reference_frequency().choice().index, 4);
    // Table entries count from 0, so this is channel 4, which must get back its own reference
    // choice.
    EXPECT_EQ(channel_ref_freq().choice_table().indexes[3], 3);
}

TEST_F(RoundTripTest, Standard) {
    using namespace standard;
    // These rows are exempt from the comparison. The reference and TCXO choices are checked
    // separately below, through the Enhanced rows.
    round_trip(LAYOUT_STANDARD, test::fill_standard_customisation,
               {&order_code(), &enhanced::customer_name(), &enhanced::order_number(),
                &enhanced::filename(), &reference_frequency(), &tcxo_frequency(),
                &enhanced::second_oscillator_inject()});
    EXPECT_EQ(enhanced::reference_frequency().choice().index, 0);
    EXPECT_EQ(enhanced::tcxo_frequency().choice().index, 0);
}

// Answers every key wait with a space and keeps the message box text it was asked over.
class ScreenNotingKeyboard : public Keyboard {
public:
    // Keeps a reference, so the display must outlive this keyboard.
    explicit ScreenNotingKeyboard(const Display& display) : display_(display) {}
    BiosKey wait_key() override {
        std::string box;
        // Reads the inside of the message window, which the test opens over columns 61 to 80 and
        // rows 6 to 20. Eighteen characters from column 62 end at 79, leaving out the frame. Rows
        // are joined without a separator, so moving the window means changing these numbers too.
        for (int row = 7; row <= 19; ++row) box += display_.text(62, row, 18);
        boxes.push_back(box);
        return {' ', SCAN_SPACE};
    }
    // One entry per key wait, so its size is the number of warnings that asked for a key.
    std::vector<std::string> boxes;

private:
    const Display& display_;
};

TEST_F(EepromImageTest, ZeroStepLeavesTheChannelBytesAndWarnsForEnhancedRows) {
    ScreenNotingKeyboard keyboard(display_);
    // Starts from a copy of the installed platform, so the keyboard alone is replaced.
    Platform p = platform();
    p.keyboard = &keyboard;
    install_platform(p);
    // The window must be open before encoding, at the place ScreenNotingKeyboard reads from.
    open_window(WIN_MESSAGE, 2, 61, 80, 6, 20, "");
    enhanced::no_of_channels().number().value = 2;
    enhanced::tx_frequencies().freq_table().freqs[0] = 150012500;
    enhanced::tx_frequencies().freq_table().freqs[1] = 150025000;
    enhanced::reference_frequency().choice().set_index(4);       // "Variable"
    enhanced::channel_ref_freq().choice_table().indexes[1] = 7;  // names no step
    // A non-zero pattern tells an untouched byte from one written as 0.
    image.fill(0x77);
    to_eeprom(enhanced::tx_frequencies(), image);
    // Fatal on purpose: boxes[0] is read next and would be out of range if no warning had come.
    ASSERT_EQ(keyboard.boxes.size(), 1u) << "one warning, for channel 2";
    EXPECT_NE(keyboard.boxes[0].find("Pack freq - ref"), std::string::npos) << keyboard.boxes[0];
    EXPECT_EQ(image[43], 0x42);  // channel 1 on its own 12.5 kHz step
    // Channel 2's transmit bytes, nine after channel 1's at 43 to 45, still hold the fill: with no
    // step to divide by, the row is skipped for that channel and not written as zero.
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 52, image.begin() + 55), std::vector<uint8_t>(3, 0x77));

    // Standard rows have no per-channel step: with "Variable" nothing is written, silently.
    image.fill(0x77);
    to_eeprom(standard::tx_frequencies(), image);
    // Still the one box from the Enhanced call, so the Standard call asked for no key.
    EXPECT_EQ(keyboard.boxes.size(), 1u);
    EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](uint8_t b) { return b == 0x77; }));
}

TEST_F(EepromImageTest, RecordSizeOfTheChannelBytesFollowsTheRadioType) {
    for (int type : {0, 1, 2, 3}) {
        reset_params();
        image.fill(0);
        enhanced::radio_type().choice().set_index(type);
        enhanced::no_of_channels().number().value = 20;
        // Entry 1 is channel 2, the first channel whose address reveals the record size. Its
        // values differ from channel 1's, which keep their defaults.
        enhanced::ctcss_encode_tones().tone_table().tones[1] = 38;  // code 0x00
        enhanced::channel_digits().word_list().items[1] = 0x42;
        enhanced::tx_vco_offset().flag_table().flags[1] = 0xFF;
        standard::tx_vco_offset().flag_table().flags[1] = 0xFF;
        // Holds pointers to the row accessors and calls them in the loop, which passes the
        // original rows to to_eeprom() without copying them.
        for (auto row : {&enhanced::ctcss_encode_tones, &enhanced::channel_digits})
            to_eeprom(row(), image);
        // Channel 2's tone and digit lie one record after channel 1's at 45 and 48. Type 1 puts
        // them at 51 and 54, type 2 at 54 and 57.
        const int size = type >= 2 ? 9 : 6;
        SCOPED_TRACE(type);
        EXPECT_EQ(image[45], 0x30);
        EXPECT_EQ(image[45 + size], 0x00);
        EXPECT_EQ(image[48 + size], 0x42);
        // The Standard VCO offsets always take 6-byte records.
        image.fill(0);
        to_eeprom(standard::tx_vco_offset(), image);
        EXPECT_EQ(image[85 + 6], 0x40);
        // Exactly one 0x40 in the image shows that the flag of channel 2 was not also written at a
        // 9-byte distance or for another channel.
        EXPECT_EQ(std::count(image.begin(), image.end(), 0x40), 1);
    }
}

TEST_F(EepromImageTest, SelcallSequencesKeepTheirFirstTwentySymbols) {
    // Brackets take no byte in the image; they set bit 7 of the symbols between them. That leaves
    // ten digits, A to E and 0 to 7: offsets 0 to 9, 10 to 14 and 15 to 22 from byte 376.
    const std::string long_text = "(0123456789)ABCDE01234567";  // 22 symbols in 25 characters
    enhanced::send_sequence().text().assign(long_text);
    enhanced::alarm_sequence().text().assign("9");
    image.fill(0);
    to_eeprom(enhanced::send_sequence(), image);
    // Offset 20 holds the digit 5 of the last run. After 7 at offset 22 the text is used up, so
    // offset 23 gets the blank code 0x0F.
    EXPECT_EQ(image[376 + 20], 0x05);  // symbols 21 to 24 went into the next field...
    EXPECT_EQ(image[376 + 23], 0x0F);
    // Encoding alarm after send is what makes the result right; in the opposite order the excess
    // 5, 6, 7 would replace the 9.
    to_eeprom(enhanced::alarm_sequence(), image);
    EXPECT_EQ(image[396], 0x09);  // ...which the next sequence overwrites
    EXPECT_EQ(image[399], 0x0F);
    // Offset 19, the digit 4, is the last symbol that belongs to send and must survive. Byte 376
    // is digit 0 with the group bit, and byte 386 is A, the first symbol after the group.
    EXPECT_EQ(image[395], 0x04);
    EXPECT_EQ(image[376], 0x80);
    EXPECT_EQ(image[386], 0x0A);
}

TEST_F(EepromImageTest, SelcallDecodingNeverWritesPastTheTextWidth) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* text;
    };
    // Identities: 17 positions in a 17-character text; a bracket takes a position.
    const Case cases[] = {
        {"group opened at the last position drops its symbol and its bracket",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 0x87}, "1234567890123456("},
        {"group open at the end: the closing bracket is dropped",
         {0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87},
         "(1234567890123456"},
        {"group closed at the last position: the symbol after it is dropped",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 0x81, 0x02}, "12345678901234(1)"},
        {"alternating groups", {0x81, 2, 0x83, 4, 0x85, 6, 0x87, 8, 0x89, 0, 0, 0, 0, 0, 0, 0, 0},
         "(1)2(3)4(5)6(7)8("},
        {"bit 5 and bit 6 symbols; 0x10, no symbol, a blank, not what the text held", {0x20, 0x40, 0x10, 0x7F, 0x0F, 0x0F},
         "MWFM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Question marks in all 17 characters reveal a position that decoding failed to overwrite,
        // as the expected text is padded with blanks.
        enhanced::individual_identity().text().assign("?????????????????");
        // 0x0F decodes as a blank, so cases with fewer than 17 bytes end in blanks.
        image.fill(0x0F);
        std::copy(c.bytes.begin(), c.bytes.end(), image.begin() + 266);
        from_eeprom(enhanced::individual_identity(), image);
        const TextValue& text = enhanced::individual_identity().text();
        EXPECT_TRUE(text.well_formed());
        std::string expected = c.text;
        expected.resize(17, ' ');
        EXPECT_EQ(text.text(), expected);
    }
    // Sequences decode 20 positions into 26 characters: a bracket at the end fits.
    image.fill(0x0F);
    // Nineteen ones and "(2)" make 22 characters, which leaves 4 blanks of the 26.
    for (int i = 0; i < 19; ++i) image[376 + i] = 1;
    image[376 + 19] = 0x82;
    from_eeprom(enhanced::send_sequence(), image);
    EXPECT_EQ(enhanced::send_sequence().text().text(), "1111111111111111111(2)    ");
}

// Images no programming made: a blank radio, a zeroed one, random bytes. Every value stays
// inside its record's capacity and list, and the values encode again.
TEST_F(EepromImageTest, AnyImageDecodesToValuesWithinTheirRecords) {
    // A fixed seed keeps the 40 random images the same from run to run, so the image number in the
    // trace identifies a failing one.
    std::mt19937 random(20240);
    std::vector<EepromImage> images(2);
    images[0].fill(0xFF);
    images[1].fill(0x00);
    for (int i = 0; i < 40; ++i) {
        EepromImage bytes;
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        images.push_back(bytes);
    }
    for (size_t n = 0; n < images.size(); ++n)
        for (ImageLayout layout : {LAYOUT_ENHANCED, LAYOUT_STANDARD})
            for (int type : {1, 3}) {
                SCOPED_TRACE("image " + std::to_string(n) + ", layout " + std::to_string(layout) +
                             ", radio type " + std::to_string(type));
                reset_params();
                // Types 1 and 3 cover both record sizes, 6 and 9 bytes. The type is set after the
                // reset, which would otherwise undo it, and before decoding, which uses it.
                enhanced::radio_type().choice().set_index(type);
                image = images[n];
                decode_image(image, image_save_list(layout));
                EXPECT_EQ(first_malformed_value(), nullptr);
                // Tone indexes run from 0 to 38. A larger one from a random code would point past
                // the tones when the value is used.
                for (uint8_t t : enhanced::ctcss_encode_tones().tone_table().tones) EXPECT_LT(t, 39);
                for (uint8_t t : enhanced::ctcss_decode_tones().tone_table().tones) EXPECT_LT(t, 39);
                for (uint8_t f : enhanced::ctcss_used().flag_table().flags) EXPECT_TRUE(f == 0 || f == 0xFF);
                // The limits are the largest values of 7 and 13 bits: 127 and 8191.
                EXPECT_LE(enhanced::call_alert_duration().number().value, 127);
                EXPECT_LE(enhanced::synth_ref_division().number().value, 8191);
                // Spaces that the previous round didn't use are dropped first, so that each round
                // starts with the same 20 keys.
                keyboard_.clear();
                keys(std::string(20, ' '));  // any zero-step warnings
                encode_image(image, image_save_list(layout));
                // Checked again because encoding may change values as well, for instance by
                // filling in blank identities.
                EXPECT_EQ(first_malformed_value(), nullptr);
            }
}

}  // namespace
}  // namespace quillon
