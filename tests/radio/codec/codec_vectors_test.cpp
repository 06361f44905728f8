// The worked examples of the EEPROM encodings, as vectors: values (and image bytes) before,
// the rows run, the bytes or values after.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/standard_table.h"
#include "radio/codec/eeprom_image.h"
#include "support/harness.h"
#include "support/order_code.h"

namespace quillon {
namespace {

using Row = const ParamDef& (*)();
using Setup = void (*)(EepromImage&);

// One encoding example. The setup fills parameter tables and, where needed, the image bytes that
// stood there before; the rows are then encoded and the bytes from addr on compared. The number of
// expected bytes sets the length of the comparison, so a byte added at the end can check that the
// neighbour is left alone.
struct EncodeVector {
    const char* name;
    Setup setup;
    // Rows are held as functions and called when the vector runs, so building these constant
    // tables at program start does not touch the parameter tables. The order matters where one
    // row's result depends on another's or where rows share bytes.
    std::vector<Row> rows;  // encoded in this order
    int addr;
    std::vector<uint8_t> bytes;  // expected from addr on
};

// The counterpart for decoding: the setup places bytes in the image, and the check reads the
// parameter tables.
struct DecodeVector {
    const char* name;
    Setup setup;
    std::vector<Row> rows;  // decoded in this order
    // The check takes no argument and captures nothing, because decoded values land in the
    // parameter tables, which it can reach by itself.
    void (*check)();
};

// Sets up a set with a single channel, frequencies in Hz, where 0 means no frequency. Decode
// vectors pass 1 for the frequency under test: decoding has to replace it, so a row that did
// nothing would leave 1 and fail.
void one_channel(uint32_t tx, uint32_t rx) {
    enhanced::no_of_channels().number().value = 1;
    enhanced::tx_frequencies().freq_table().freqs[0] = tx;
    enhanced::rx_frequencies().freq_table().freqs[0] = rx;
}

// Channel flags of channel 1: "CTCSS used" and the first "Selcall used", 6.25 kHz.
void flags_byte_channel(uint16_t ratio) {
    // The ratio decides whether the channel's own reference step is stored. With 0 each channel
    // has its own, and its code 0xA0 joins the two flags 0x03 to make 0xA3. With 768 one step
    // holds for all channels and 0x03 is left.
    enhanced::synth_ref_division().number().value = ratio;
    enhanced::channel_ref_freq().choice_table().indexes[0] = 2;
    enhanced::ctcss_used().flag_table().flags[0] = 0xFF;
    enhanced::selcall_used_1().flag_table().flags[0] = 0xFF;
}

// There is no check of the range, so addr plus the number of bytes has to stay inside the image.
// Taking the vector by value allows plain braced lists in the setups.
void put(EepromImage& image, int addr, std::vector<uint8_t> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) image[addr + i] = bytes[i];
}

// The 17 bytes stand for a text of 17 characters. Brackets take no byte of their own but set bit 7
// of the symbols between them, so 3 and 4 become 0x83 and 0x84. Encoding and decoding vectors
// share these bytes, which ties the two directions together.
std::vector<uint8_t> identity_12_34_5() {
    std::vector<uint8_t> bytes = {0x01, 0x02, 0x83, 0x84, 0x05};
    bytes.resize(17, 0x0F);  // ten spaces, and blanks for the two places the brackets took
    return bytes;
}

// A frequency is stored as its number of steps, P * N + A. The first byte holds A doubled, the
// second N without its lowest bit, and bit 7 of the third that lowest bit. For 150,012,500 Hz,
// 12001 steps of 12,500 Hz are 64 * 187 + 33, giving 0x42 0x5D 0x80. The prescaler P is not
// stored. Receive frequencies are shifted by 21.4 MHz first, up for band letter U and down for A.
// The low seven bits of the third byte are kept, as the tone code lies there.
const std::vector<EncodeVector> ENCODE_VECTORS = {
    {"150,012,500 Hz: P 64, N 187, A 33",
     [](EepromImage&) { one_channel(150012500, 0); },
     {enhanced::tx_frequencies}, 43, {0x42, 0x5D, 0x80}},
    {"receive 456 MHz, band letter U: 477.4 MHz, P 128, N 298, A 48",
     [](EepromImage&) { test::set_order_code("01.H1600.SAHU00.00.00"); one_channel(0, 456000000); },
     {enhanced::rx_frequencies}, 40, {0x60, 0x95, 0x00}},
    {"receive 456 MHz, band letter A: 434.6 MHz",
     [](EepromImage&) { test::set_order_code("01.H1600.SAHA20.00.00"); one_channel(0, 456000000); },
     // 434,600,000 / 12,500 = 34768 = 128 * 271 + 80
     {enhanced::rx_frequencies}, 40, {0xA0, 0x87, 0x80}},
    {"300,000,000 Hz keeps the 64 prescaler",
     [](EepromImage&) { one_channel(300000000, 0); },
     {enhanced::tx_frequencies}, 43, {0x00, 0xBB, 0x80}},
    {"300,000,001 Hz takes the 128 prescaler",
     [](EepromImage&) { one_channel(300000001, 0); },
     {enhanced::tx_frequencies}, 43, {0x80, 0x5D, 0x80}},
    {"a channel of 0 Hz: A 0, N 0, no intermediate frequency, bits 6 to 0 kept",
     [](EepromImage& image) { enhanced::no_of_channels().number().value = 3; put(image, 40, {0xFF, 0xFF, 0xFF}); },
     {enhanced::rx_frequencies}, 40, {0x00, 0x00, 0x7F}},
    {"the slot after the last channel holds the centre frequency, 155 MHz",
     [](EepromImage&) {
         // The middle of the two channels is 155,006,250 Hz, or 12400.5 steps. The bytes hold
         // 12400 = 64 * 193 + 48, which is 155 MHz exactly. With two channels, the slot with index
         // 2 is the first one free.
         enhanced::no_of_channels().number().value = 2;
         enhanced::tx_frequencies().freq_table().freqs[0] = 150012500;
         enhanced::tx_frequencies().freq_table().freqs[1] = 160000000;
     },
     {enhanced::tx_frequencies}, 43 + 2 * 9, {0x60, 0x60, 0x80}},
    {"slots after the centre slot hold 0",
     [](EepromImage& image) {
         // Two channels take slots 0 and 1 and the centre frequency slot 2, so slot 3 is the first
         // to be emptied. The old bytes 0x12 and 0x34 must go, while 0xFF loses just its top bit,
         // which belongs to the frequency.
         enhanced::no_of_channels().number().value = 2;
         enhanced::tx_frequencies().freq_table().freqs[0] = 150012500;
         put(image, 43 + 3 * 9, {0x12, 0x34, 0xFF});
     },
     {enhanced::tx_frequencies}, 43 + 3 * 9, {0x00, 0x00, 0x7F}},
    {"Standard rows: 6-byte records, receive list 101",
     [](EepromImage&) {
         // The Standard row reads the same receive frequencies as the Enhanced one, so the value
         // is set through the Enhanced table. What differs is the place: records start at 80 and
         // are 6 bytes long, which puts the second channel at 86.
         test::set_order_code("01.H1000.SAHU00.00.00");
         enhanced::no_of_channels().number().value = 2;
         enhanced::rx_frequencies().freq_table().freqs[1] = 456000000;
     },
     {standard::rx_frequencies}, 80 + 6, {0x60, 0x95, 0x00}},
    {"channel flags 0xA3 with one reference per channel (ratio 0)",
     [](EepromImage&) { flags_byte_channel(0); },
     {enhanced::channel_ref_freq, enhanced::ctcss_used, enhanced::selcall_used_1, enhanced::selcall_used_2},
     46, {0xA3}},
    {"channel flags 0x03 with one reference for all channels",
     [](EepromImage&) { flags_byte_channel(768); },
     {enhanced::channel_ref_freq, enhanced::ctcss_used, enhanced::selcall_used_1, enhanced::selcall_used_2},
     46, {0x03}},
    {"tone code 0x30 for channels from the number of channels on",
     [](EepromImage& image) {
         // The second channel lies beyond the count of one, so its tones 5 and 7 must be ignored
         // and 0x30 stored in both places. The code takes the low six bits, and the 0xC0 already
         // there is kept, giving 0xF0.
         enhanced::no_of_channels().number().value = 1;
         enhanced::ctcss_encode_tones().tone_table().tones[1] = 5;
         enhanced::ctcss_decode_tones().tone_table().tones[1] = 7;
         put(image, 42 + 9, {0xC0, 0, 0, 0xC0});
     },
     {enhanced::ctcss_decode_tones, enhanced::ctcss_encode_tones}, 42 + 9, {0xF0, 0, 0, 0xF0}},
    {"identity 12(34)5: bit 7 on the bracketed symbols, 0x0F per space",
     [](EepromImage&) { enhanced::individual_identity().text().assign("12(34)5"); },
     {enhanced::individual_identity}, 266, identity_12_34_5()},
    {"an open bracket ends with its symbols: the spaces after 12(3 are blanks of neither system",
     [](EepromImage& image) {
         // The fill value makes every byte that is written visible. The 17 bytes of the identity
         // change, and the 0x55 after them must stay. The blanks are 0x0F and not 0x8F although
         // the bracket was never closed.
         image.fill(0x55);
         enhanced::individual_identity().text().assign("12(3");
     },
     {enhanced::individual_identity}, 266,
     {0x01, 0x02, 0x83, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x55}},
    {"Standard identity with a blank first character: the default 01234567",
     [](EepromImage&) {
         // With a blank first character the text counts as no identity, so the 1 after it must not
         // appear in the bytes either.
         test::set_package("500");
         standard::individual_identity().text().assign(" 1");
     },
     {standard::individual_identity}, 21, {0x01, 0x23, 0x45, 0x67}},
    {"Standard remote reset identity of a set without identities: 76543210",
     [](EepromImage&) {
         // The package decides here, not the text: the valid digits 11112222 are passed over for
         // the fixed value.
         test::set_package("502");
         standard::remote_reset_identity().text().assign("11112222");
     },
     {standard::remote_reset_identity}, 25, {0x76, 0x54, 0x32, 0x10}},
    {"digit pairs: non-digits as F, at most 8 bytes of an 18-character text",
     [](EepromImage& image) {
         // The characters are taken in pairs: 12, then V4 as F4, then a space and x as FF, and so
         // on to 56. The eighth byte is full there, so the last two characters, 7 and 8, are not
         // stored.
         standard::send_sequence().text().assign("12V4 x789012345678");
         // Address 39 is the first byte after the eight of this sequence, so 0xAA shows that the
         // row stops in time.
         image[39] = 0xAA;
     },
     {standard::send_sequence}, 31, {0x12, 0xF4, 0xFF, 0x78, 0x90, 0x12, 0x34, 0x56, 0xAA}},
    {"reversed digit pairs of the switch-on status digits",
     [](EepromImage&) { enhanced::switch_on_status_digits().text().assign("12 4"); },
     {enhanced::switch_on_status_digits}, 16, {0xF4, 0x12}},
    {"division ratio 768",
     [](EepromImage&) { enhanced::synth_ref_division().number().value = 768; },
     {enhanced::synth_ref_division}, 13, {0x18, 0x00}},
    {"division ratio 1280",
     [](EepromImage&) { enhanced::synth_ref_division().number().value = 1280; },
     {enhanced::synth_ref_division}, 13, {0x28, 0x00}},
    {"division ratio: bits 13 to 15 are dropped, the low 3 bits of the second byte kept",
     [](EepromImage& image) {
         // The ratio is shifted left by three bits across the two bytes: 768 times 8 is 0x1800. Of
         // 0xFFFF, 13 bits fit, giving 0xFFF8, and the 5 already in the low three bits is added
         // back to make 0xFFFD.
         enhanced::synth_ref_division().number().value = 0xFFFF;
         put(image, 13, {0x00, 0x05});
     },
     {enhanced::synth_ref_division}, 13, {0xFF, 0xFD}},
    {"an odd division ratio read from a radio goes back with its bit 0",
     [](EepromImage&) { enhanced::synth_ref_division().number().value = 1921; },
     {enhanced::synth_ref_division}, 13, {0x3C, 0x08}},
    {"doubled number under its mask",
     [](EepromImage&) { enhanced::call_alert_duration().number().value = 100; },
     {enhanced::call_alert_duration}, 35, {200}},
    {"tone pair: system 1 low nibble, system 2 high nibble",
     [](EepromImage&) { enhanced::group_tone().number().value = 3; enhanced::group_tone_2().number().value = 9; },
     {enhanced::group_tone}, 336, {0x93}},
    {"tone burst code big-endian",
     [](EepromImage&) { enhanced::tone_burst_2().choice().set_index(9); },
     {enhanced::tone_burst_2}, 500, {0x21, 0x10}},
    {"custom encode tones: two bytes per item, high byte first",
     [](EepromImage&) {
         enhanced::custom_encode_tones().word_list().items[0] = 0x1234;
         enhanced::custom_encode_tones().word_list().items[17] = 0xBEEF;
     },
     {enhanced::custom_encode_tones}, 220, {0x12, 0x34, 0, 0}},
    {"decode lengths: one byte per item",
     [](EepromImage&) {
         for (int i = 0; i < 4; ++i) enhanced::decode_lengths().word_list().items[i] = static_cast<uint16_t>(i + 3);
     },
     {enhanced::decode_lengths}, 262, {3, 4, 5, 6}},
    {"custom decode tones: the sums of items 1 to 15 and 1 to 7 in bytes 355, 356",
     [](EepromImage&) {
         // One byte is stored per item, so item 16 lies at 355 and item 17 at 356, where the sums
         // go. Just the low byte of a sum is kept: 450 is 0x1C2 and leaves 0xC2. Item 0 is set to
         // 200 so that a sum which wrongly included it would come out different.
         auto& items = enhanced::custom_decode_tones().word_list().items;
         for (int i = 0; i < 36; ++i) items[i] = static_cast<uint16_t>(i == 0 ? 200 : 30);
         items[16] = 0x5555;  // overwritten by the sums
     },
     // 15 * 30 = 450 = 0x1C2, 7 * 30 = 210 = 0xD2
     {enhanced::custom_decode_tones}, 339 + 14, {30, 30, 0xC2, 0xD2, 30}},
    {"flags: any nonzero value sets every bit of the mask",
     [](EepromImage& image) {
         // The flags take different nonzero values, 1 and 0xFF, and must have the same effect.
         // From 0x62, bits 7 and 0 come on, bit 1 goes off for the cleared flag, and bits 6 and 5
         // stay, which gives 0xE1.
         enhanced::eeprom_size().flag().value = 1;
         enhanced::selcall_fitted().flag().value = 0xFF;
         enhanced::ctcss_fitted().flag().value = 0;
         image[12] = 0x62;
     },
     {enhanced::eeprom_size, enhanced::selcall_fitted, enhanced::ctcss_fitted}, 12, {0xE1}},
    {"choice code under its mask: TCXO 12.8 MHz",
     [](EepromImage& image) { enhanced::tcxo_frequency().choice().set_index(2); image[10] = 0xFF; },
     {enhanced::tcxo_frequency}, 10, {0xDF}},
    {"Hardware Type has mask 0: byte 4 untouched",
     [](EepromImage& image) { enhanced::hardware_type().choice().set_index(9); image[4] = 0x5A; },
     {enhanced::hardware_type}, 4, {0x5A}},
};

// Since the prescaler is not stored, decoding has to choose it. It computes with 64 first and, for
// a result above 200 MHz, again with 128: 0x60 0x95 is 64 * 298 + 48 steps, or 239 MHz, and
// becomes 477.4 MHz. Receive band 15 turns the second step off. For bands AZ and UZ the prescaler
// whose result lies in the band wins, and if both do, the size decides as before.
const std::vector<DecodeVector> DECODE_VECTORS = {
    {"0x60 0x95: 239,000,000 with 64, above 200 MHz, so 477,400,000 with 128",
     [](EepromImage& image) { one_channel(0, 1); put(image, 40, {0x60, 0x95, 0x00}); },
     {enhanced::rx_frequencies},
     [] { EXPECT_EQ(enhanced::rx_frequencies().freq_table().freqs[0], 477400000u); }},
    {"200,000,000 Hz stays with the 64 prescaler",
     [](EepromImage& image) { one_channel(1, 0); put(image, 43, {0x00, 0x7D, 0x00}); },
     {enhanced::tx_frequencies},
     [] { EXPECT_EQ(enhanced::tx_frequencies().freq_table().freqs[0], 200000000u); }},
    {"one step above 200,000,000 Hz is recomputed with 128",
     [](EepromImage& image) { one_channel(1, 0); put(image, 43, {0x02, 0x7D, 0x00}); },
     {enhanced::tx_frequencies},
     [] { EXPECT_EQ(enhanced::tx_frequencies().freq_table().freqs[0], 12500u * (128 * 250 + 1)); }},
    {"receive band 15: no recheck for 102",
     [](EepromImage& image) { one_channel(0, 1); enhanced::rx_band().number().value = 15; put(image, 40, {0x60, 0x95, 0x00}); },
     {enhanced::rx_frequencies},
     [] { EXPECT_EQ(enhanced::rx_frequencies().freq_table().freqs[0], 239000000u); }},
    {"the Standard receive list (101 there) goes by the receive band, not by transmit band 15",
     [](EepromImage& image) {
         // The two bands are set to disagree: band 15 would keep 239 MHz, band 9 lets the value be
         // recomputed. The result of 477.4 MHz shows which of them the row looked at.
         one_channel(0, 1);
         enhanced::tx_band().number().value = 15;
         enhanced::rx_band().number().value = 9;
         put(image, 80, {0x60, 0x95, 0x00});
     },
     {standard::rx_frequencies},
     [] { EXPECT_EQ(enhanced::rx_frequencies().freq_table().freqs[0], 477400000u); }},
    {"receive band 15 on the Standard receive list: no recheck",
     [](EepromImage& image) { one_channel(0, 1); enhanced::rx_band().number().value = 15; put(image, 80, {0x60, 0x95, 0x00}); },
     {standard::rx_frequencies},
     [] { EXPECT_EQ(enhanced::rx_frequencies().freq_table().freqs[0], 239000000u); }},
    {"band AZ: 250 MHz, above 200 MHz, stays with 64 (128 gives none of AZ)",
     [](EepromImage& image) { one_channel(1, 0); enhanced::tx_band().number().value = 101; put(image, 43, {0x40, 0x9C, 0x00}); },
     {enhanced::tx_frequencies},
     [] { EXPECT_EQ(enhanced::tx_frequencies().freq_table().freqs[0], 250000000u); }},
    {"band UZ: 310 MHz, 155 MHz with 64, is 128's",
     [](EepromImage& image) { one_channel(1, 0); enhanced::tx_band().number().value = 102; put(image, 43, {0xC0, 0x60, 0x80}); },
     {enhanced::tx_frequencies},
     [] { EXPECT_EQ(enhanced::tx_frequencies().freq_table().freqs[0], 310000000u); }},
    {"band UZ, 300 MHz: 64 and 128 both give UZ, so the size decides",
     [](EepromImage& image) { one_channel(1, 0); enhanced::tx_band().number().value = 102; put(image, 43, {0x00, 0xBB, 0x80}); },
     {enhanced::tx_frequencies},
     [] { EXPECT_EQ(enhanced::tx_frequencies().freq_table().freqs[0], 12500u * (128 * 375)); }},
    {"channels from the number of channels on decode to 0",
     [](EepromImage& image) {
         // The second channel gets old table values as well as valid frequency bytes. With a count
         // of one neither may survive, so the number of channels has to be known before the
         // channel rows are decoded.
         one_channel(1, 1);
         enhanced::tx_frequencies().freq_table().freqs[1] = 150000000;
         enhanced::ctcss_encode_tones().tone_table().tones[1] = 9;
         put(image, 43 + 9, {0x42, 0x5D, 0x80});
     },
     {enhanced::tx_frequencies, enhanced::ctcss_encode_tones},
     [] {
         EXPECT_EQ(enhanced::tx_frequencies().freq_table().freqs[1], 0u);
         EXPECT_EQ(enhanced::ctcss_encode_tones().tone_table().tones[1], 0);
     }},
    {"Enhanced rows take the channel's own step when the ratio is 0",
     [](EepromImage& image) {
         // With ratio 0 there is no common step, so the channel's own choice, here 5 kHz, turns
         // the steps into Hz. The bytes are those of 12001 steps, which makes 60,005,000 Hz
         // instead of 150,012,500.
         one_channel(1, 0);
         enhanced::synth_ref_division().number().value = 0;
         enhanced::channel_ref_freq().choice_table().indexes[0] = 3;
         put(image, 43, {0x42, 0x5D, 0x80});
     },
     {enhanced::tx_frequencies},
     [] { EXPECT_EQ(enhanced::tx_frequencies().freq_table().freqs[0], 5000u * 12001); }},
    {"tone codes: 0x30 is tone 0, 0x00 tone 38, 0x25 none of them: tone 0; bits 7, 6 ignored",
     [](EepromImage& image) {
         enhanced::no_of_channels().number().value = 3;
         // Every tone starts at 20, a value none of the three codes gives, so a 0 in the result
         // was decoded and not left over.
         for (uint8_t& t : enhanced::ctcss_decode_tones().tone_table().tones) t = 20;
         image[42] = 0xF0;
         image[42 + 9] = 0xC0;
         image[42 + 18] = 0x25;
     },
     {enhanced::ctcss_decode_tones},
     [] {
         const auto& tones = enhanced::ctcss_decode_tones().tone_table().tones;
         EXPECT_EQ(tones[0], 0);
         EXPECT_EQ(tones[1], 38);
         EXPECT_EQ(tones[2], 0);
     }},
    {"a sequence of 20 symbols on the second system keeps all 20 and its brackets",
     [](EepromImage& image) {
         // The symbols run 1 to 9 and then 0, twice, each with bit 7 set. They end at address 415,
         // so the byte at 416 must not be read into the text. The brackets are added to the text
         // beyond the 20 symbols, followed by blanks.
         for (int i = 0; i < 20; ++i) image[396 + i] = static_cast<uint8_t>(0x80 | (i + 1) % 10);
         image[416] = 0x01;  // the next sequence
     },
     {enhanced::alarm_sequence},
     [] { EXPECT_EQ(enhanced::alarm_sequence().text().text(), "(12345678901234567890)    "); }},
    {"identity 0x01 0x02 0x83 0x84 0x05 0x0F... is 12(34)5",
     [](EepromImage& image) { put(image, 266, identity_12_34_5()); },
     {enhanced::individual_identity},
     [] { EXPECT_EQ(enhanced::individual_identity().text().text(), "12(34)5          "); }},
    {"Standard send sequence 0x12 0x3F 0xFF... with two status digits is 123VV",
     [](EepromImage& image) {
         // The status digits are not in the stored bytes. Decoding puts a V for each of them after
         // the last stored digit, so 123 with two status digits becomes 123VV.
         standard::status_digits().choice().set_index(2);
         put(image, 31, {0x12, 0x3F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
     },
     {standard::send_sequence},
     [] { EXPECT_EQ(standard::send_sequence().text().text(), "123VV             "); }},
    {"one status digit after a single digit; none after an empty sequence",
     [](EepromImage& image) {
         // Two status digits are chosen, yet after a single stored digit there is room for one V.
         // A sequence of nothing but F has no end to append to and stays blank.
         standard::status_digits().choice().set_index(2);
         put(image, 31, {0x1F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
         put(image, 55, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
         // Old text in the table shows that an empty sequence clears it, instead of leaving 99
         // behind.
         standard::remote_reset_acknowledge().text().assign("99");
     },
     {standard::send_sequence, standard::remote_reset_acknowledge},
     [] {
         EXPECT_EQ(standard::send_sequence().text().text(), "1V                ");
         EXPECT_EQ(standard::remote_reset_acknowledge().text().text(), std::string(18, ' '));
     }},
    {"16 kept digits leave room for both status places",
     [](EepromImage& image) {
         // The 16 stored digits fill the text up to its last two places. With one status digit the
         // first of them takes the V, and the second must lose the old 9 and become a space.
         standard::status_digits().choice().set_index(1);
         put(image, 55, {0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56});
         standard::remote_reset_acknowledge().text().assign("                99");
     },
     {standard::remote_reset_acknowledge},
     [] { EXPECT_EQ(standard::remote_reset_acknowledge().text().text(), "1234567890123456V "); }},
    {"Standard sequences and identities lose trailing F, space and V",
     [](EepromImage& image) {
         // Just the F digits at the end are dropped. The one between 1 and 2 is part of the
         // sequence and stays, so 0x1F 0x2F reads as 1F2.
         put(image, 39, {0x1F, 0x2F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
         put(image, 21, {0x12, 0x34, 0xFF, 0xFF});
     },
     {standard::alarm_sequence, standard::individual_identity},
     [] {
         EXPECT_EQ(standard::alarm_sequence().text().text(), "1F2             ");
         EXPECT_EQ(standard::individual_identity().text().text(), "1234    ");
     }},
    {"product code and serial number as %02X pairs",
     [](EepromImage& image) { put(image, 0, {0x00, 0x12, 0xAB, 0xFF, 0x61, 0x06, 0x00, 0x0F}); },
     {enhanced::serial_no, enhanced::product_id_code},
     [] {
         EXPECT_EQ(enhanced::serial_no().text().text(), "0012ABFF");
         EXPECT_EQ(enhanced::product_id_code().text().text(), "6106000F");
     }},
    {"switch-on status digits: pairs in reverse, F as space",
     [](EepromImage& image) { put(image, 16, {0xF4, 0x1F}); },
     {enhanced::switch_on_status_digits},
     [] { EXPECT_EQ(enhanced::switch_on_status_digits().text().text(), "1  4"); }},
    {"ratio 768: 12.5 kHz reference and 9.6 MHz TCXO",
     [](EepromImage& image) {
         // Both choices start on other items than the expected ones, so the test shows that
         // decoding the ratio sets them. 9.6 MHz divided by 768 is 12.5 kHz, the one pair of TCXO
         // and step that the ratio must lead to.
         enhanced::reference_frequency().choice().set_index(3);
         enhanced::tcxo_frequency().choice().set_index(1);
         put(image, 13, {0x18, 0x00});
     },
     {enhanced::synth_ref_division},
     [] {
         EXPECT_EQ(enhanced::synth_ref_division().number().value, 768);
         EXPECT_EQ(enhanced::reference_frequency().choice().index, 0);
         EXPECT_EQ(enhanced::tcxo_frequency().choice().index, 0);
     }},
    {"ratio 1280: 10 kHz reference and 12.8 MHz TCXO, also from the Standard row",
     [](EepromImage& image) { put(image, 8, {0x28, 0x00}); },
     {standard::synth_ref_division},
     [] {
         // Decoding the Standard row also sets choices in the Enhanced table, and the TCXO choice
         // in both, so the two tables agree afterwards. 12.8 MHz divided by 1280 gives the 10 kHz
         // step.
         EXPECT_EQ(standard::synth_ref_division().number().value, 1280);
         EXPECT_EQ(enhanced::reference_frequency().choice().index, 1);
         EXPECT_EQ(enhanced::tcxo_frequency().choice().index, 2);
         EXPECT_EQ(standard::tcxo_frequency().choice().index, 2);
     }},
    {"ratio 0 in an Enhanced set: each channel's own step (\"Variable\"), TCXO first item",
     [](EepromImage& image) {
         // The 0x07 lies in the three low bits that are not part of the ratio, so the ratio still
         // counts as 0. Both choices start elsewhere to show that they are set.
         enhanced::reference_frequency().choice().set_index(1);
         enhanced::tcxo_frequency().choice().set_index(2);
         put(image, 13, {0x00, 0x07});
     },
     {enhanced::synth_ref_division},
     [] {
         EXPECT_EQ(enhanced::synth_ref_division().number().value, 0);
         EXPECT_EQ(enhanced::reference_frequency().choice().index, 4);
         EXPECT_EQ(enhanced::tcxo_frequency().choice().index, 0);
     }},
    {"ratio 0 in a Standard set: both choices to their first item, the TCXO in both tables",
     [](EepromImage& image) {
         // The same zero ratio means something else in a Standard set, which has no step per
         // channel: the reference goes to its first item and not to the fifth. All three choices
         // start on other items.
         enhanced::reference_frequency().choice().set_index(4);
         enhanced::tcxo_frequency().choice().set_index(2);
         standard::tcxo_frequency().choice().set_index(1);
         put(image, 8, {0x00, 0x07});
     },
     {standard::synth_ref_division},
     [] {
         EXPECT_EQ(enhanced::reference_frequency().choice().index, 0);
         EXPECT_EQ(enhanced::tcxo_frequency().choice().index, 0);
         EXPECT_EQ(standard::tcxo_frequency().choice().index, 0);
     }},
    {"a ratio of no step and TCXO leaves both choices",
     [](EepromImage& image) {
         // 0x1810 shifted right by three is 770. No known TCXO divided by it gives a known step,
         // so the ratio itself is stored and the two choices keep their items 4 and 1.
         enhanced::reference_frequency().choice().set_index(4);
         enhanced::tcxo_frequency().choice().set_index(1);
         put(image, 13, {0x18, 0x10});
     },
     {enhanced::synth_ref_division},
     [] {
         EXPECT_EQ(enhanced::synth_ref_division().number().value, 770);
         EXPECT_EQ(enhanced::reference_frequency().choice().index, 4);
         EXPECT_EQ(enhanced::tcxo_frequency().choice().index, 1);
     }},
    {"a code of no item gives index 0; Hardware Type always 0",
     [](EepromImage& image) {
         // The choices start on items other than 0, so falling back to the first item is visible
         // for a code that matches none.
         enhanced::alarm_type().choice().set_index(2);
         enhanced::tone_burst_1().choice().set_index(3);
         image[32] = 0xC0;
         put(image, 498, {0x06, 0x21});
         image[4] = 0x61;
     },
     {enhanced::alarm_type, enhanced::tone_burst_1, enhanced::hardware_type},
     [] {
         EXPECT_EQ(enhanced::alarm_type().choice().index, 0);
         EXPECT_EQ(enhanced::tone_burst_1().choice().index, 0);
         EXPECT_EQ(enhanced::hardware_type().choice().index, 0);
     }},
    {"masked number, doubled number, flags, tone pair, number arrays",
     [](EepromImage& image) {
         // One byte can serve several rows, each taking its own bits: the number in byte 23 keeps
         // the low six, 0x3F. Byte 35 holds a doubled number, so 0xFF gives 127.
         image[23] = 0xFF;
         image[35] = 0xFF;
         // The single tone row fills two parameters from one byte: 0x2E gives 14 from the low
         // nibble for the first system and 2 from the high nibble for the second.
         image[337] = 0x2E;
         put(image, 220, {0xBE, 0xEF});
         put(image, 262, {1, 2, 3, 4});
     },
     {enhanced::encode_sequence_used, enhanced::alarm_channel_hold, enhanced::call_alert_duration,
      enhanced::repeat_tone, enhanced::custom_encode_tones, enhanced::decode_lengths},
     [] {
         EXPECT_EQ(enhanced::encode_sequence_used().number().value, 0x3F);
         EXPECT_EQ(enhanced::alarm_channel_hold().flag().value, FLAG_SET);
         EXPECT_EQ(enhanced::call_alert_duration().number().value, 127);
         EXPECT_EQ(enhanced::repeat_tone().number().value, 14);
         EXPECT_EQ(enhanced::repeat_tone_2().number().value, 2);
         EXPECT_EQ(enhanced::custom_encode_tones().word_list().items[0], 0xBEEF);
         EXPECT_EQ(enhanced::decode_lengths().word_list().items[3], 4);
     }},
};

// The reference leads to the program's one image, so the setups and the rows in both tests work on
// the same bytes.
class CodecVectorTest : public test::ProgramTest {
protected:
    EepromImage& image = eeprom_image();
};

TEST_F(CodecVectorTest, EncodeVectors) {
    for (const EncodeVector& v : ENCODE_VECTORS) {
        SCOPED_TRACE(v.name);
        // Tables and image are both reset before each setup, so no vector depends on the one
        // before it and their order in the list is free.
        reset_params();
        reset_eeprom_image();
        v.setup(image);
        // The rows are run one after the other on the same image, so bytes shared by several rows
        // hold the combined result when they are compared.
        for (Row row : v.rows) to_eeprom(row(), image);
        const std::vector<uint8_t> got(image.begin() + v.addr, image.begin() + v.addr + static_cast<long>(v.bytes.size()));
        EXPECT_EQ(got, v.bytes);
    }
}

TEST_F(CodecVectorTest, DecodeVectors) {
    for (const DecodeVector& v : DECODE_VECTORS) {
        SCOPED_TRACE(v.name);
        reset_params();
        reset_eeprom_image();
        v.setup(image);
        // Each row reads the image and writes its parameter, and may use values that the setup or
        // an earlier row has left in the tables, such as the number of channels or the ratio.
        for (Row row : v.rows) from_eeprom(row(), image);
        v.check();
        // Besides the value checked by the vector, decoding must leave every parameter well
        // formed, also for codes and bytes that match no item.
        EXPECT_EQ(first_malformed_value(), nullptr);
    }
}

}  // namespace
}  // namespace quillon
