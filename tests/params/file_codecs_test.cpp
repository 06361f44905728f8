/*
 * Tests the file codecs through the parameter rows that use them, with MemoryStream in place of a
 * data file. write_file turns a row's value into bytes, which are checked byte by byte or by
 * length, and read_file takes bytes back into the value records. Words and frequencies are stored
 * low byte first. A value that is cut short leaves its record as it was. The last test sends the
 * rows of both save lists through their codecs and back.
 */
#include "params/file_codecs.h"

#include <gtest/gtest.h>

#include <vector>

#include "params/data_stream.h"
#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "support/harness.h"

namespace quillon {
namespace {

using Bytes = std::vector<uint8_t>;

// Plain bytes in memory.
class MemoryStream final : public DataStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(Bytes bytes) : bytes_(std::move(bytes)) {}
    uint8_t get_byte() override {
        // Past the end a read gives 0 and sets end_, so a codec can tell a real 0 byte from a
        // missing one only by asking at_end() afterwards.
        if (pos_ >= bytes_.size()) {
            end_ = true;
            return 0;
        }
        return bytes_[pos_++];
    }
    void put_byte(uint8_t byte) override { bytes_.push_back(byte); }
    // Becomes true when a read finds no byte, not when the last byte is taken: after reading
    // exactly what is there it is still false.
    bool at_end() const override { return end_; }
    bool failed() const override { return false; }
    const Bytes& bytes() const { return bytes_; }
    // pos_ stops at the size, so the difference cannot wrap below zero.
    size_t unread() const { return bytes_.size() - pos_; }

private:
    Bytes bytes_;
    size_t pos_ = 0;
    bool end_ = false;
};

Bytes written(const ParamDef& def) {
    MemoryStream out;
    write_file(def, out);
    return out.bytes();
}

class FileCodecsTest : public test::ProgramTest {};

TEST_F(FileCodecsTest, BytesOfEachEncoding) {
    EXPECT_EQ(written(enhanced::synth_ref_division()), (Bytes{0x00, 0x03}));  // 768, type 5
    EXPECT_EQ(written(enhanced::noise_threshold()), (Bytes{0x06}));           // type 8

    // 146125000 is 0x08B5B0C8, written as C8 B0 B5 08. Twenty frequencies of 4 bytes make 80, and
    // the fifth byte already belongs to the next one.
    enhanced::tx_frequencies().freq_table().freqs[0] = 146125000;
    const Bytes freqs = written(enhanced::tx_frequencies());
    ASSERT_EQ(freqs.size(), 80u);
    EXPECT_EQ(Bytes(freqs.begin(), freqs.begin() + 5), (Bytes{0xC8, 0xB0, 0xB5, 0x08, 0x00}));

    // Item 17 is the last of 18 words, so it fills bytes 34 and 35 of the 36.
    enhanced::custom_encode_tones().word_list().items[17] = 0xFFFF;
    const Bytes tones = written(enhanced::custom_encode_tones());
    ASSERT_EQ(tones.size(), 36u);
    EXPECT_EQ(Bytes(tones.end() - 2, tones.end()), (Bytes{0xFF, 0xFF}));

    enhanced::key_beeps().flag().value = FLAG_SET;  // as an editor sets it
    EXPECT_EQ(written(enhanced::key_beeps()), (Bytes{0xFF}));

    // A text is written at its full capacity, here 26 blanks, and closed by a 0 byte.
    Bytes send(26, 0x20);
    send.push_back(0x00);
    EXPECT_EQ(written(enhanced::send_sequence()), send);

    EXPECT_EQ(written(enhanced::backlight()), (Bytes{3}));  // the index, not the code 0x06

    // Byte lists take 20 bytes: the low byte of each item.
    EXPECT_EQ(written(enhanced::channel_number()),
              (Bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x10,
                     0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x20}));
    enhanced::rx_vco_offset().flag_table().flags[19] = 255;
    const Bytes vco = written(enhanced::rx_vco_offset());
    ASSERT_EQ(vco.size(), 20u);
    EXPECT_EQ(vco[19], 0xFF);
    EXPECT_EQ(written(enhanced::decode_lengths()).size(), 8u);
    EXPECT_EQ(written(enhanced::custom_decode_tones()).size(), 72u);
}

TEST_F(FileCodecsTest, ReadingBackWhatWasWritten) {
    // Two bytes would be enough for item 0, but the list is taken as a whole or not at all.
    MemoryStream in(Bytes{0xFF, 0xFF});
    read_file(enhanced::custom_encode_tones(), in);  // the list takes 36 bytes
    EXPECT_EQ(enhanced::custom_encode_tones().word_list().items[0], 0);  // cut short: untouched

    Bytes words(36, 0);
    words[0] = 0xFF, words[1] = 0xFF, words[2] = 0x34, words[3] = 0x12;
    MemoryStream list(words);
    read_file(enhanced::custom_encode_tones(), list);
    EXPECT_EQ(enhanced::custom_encode_tones().word_list().items[0], 0xFFFF);
    EXPECT_EQ(enhanced::custom_encode_tones().word_list().items[1], 0x1234);

    MemoryStream flag(Bytes{0xFF});
    read_file(enhanced::key_beeps(), flag);
    EXPECT_EQ(enhanced::key_beeps().flag().value, 255);
    EXPECT_TRUE(enhanced::key_beeps().flag().is_set());

    MemoryStream word(Bytes{0x01, 0x05});
    read_file(standard::synth_ref_division(), word);
    EXPECT_EQ(standard::synth_ref_division().number().value, 0x0501);

    // Entry n starts at byte 4 * n, so bytes 4 to 7 are entry 1 and bytes 76 to 79 are entry 19,
    // the last.
    Bytes f(80, 0);
    f[4] = 0xC8, f[5] = 0xB0, f[6] = 0xB5, f[7] = 0x08;
    f[76] = 0xFF, f[77] = 0xFF, f[78] = 0xFF, f[79] = 0xFF;
    MemoryStream freqs(f);
    // Read through the Standard row and checked through the Enhanced one, since both rows reach
    // the same record.
    read_file(standard::rx_frequencies(), freqs);
    EXPECT_EQ(enhanced::rx_frequencies().freq_table().freqs[1], 146125000u);
    EXPECT_EQ(enhanced::rx_frequencies().freq_table().freqs[19], 0xFFFFFFFFu);
}

TEST_F(FileCodecsTest, ChoiceIndexesOutsideTheListBecomeZero) {
    struct Case {
        uint8_t byte;
        uint16_t index;
    };
    // "TCXO frequency" has three items; its end item stands at position 3.
    for (const Case c : {Case{2, 2}, Case{3, 0}, Case{4, 0}, Case{255, 0}}) {
        // Starting from 1 shows that a byte out of range sets the index to 0 and does not just
        // leave it alone.
        standard::tcxo_frequency().choice().index = 1;
        MemoryStream in(Bytes{c.byte});
        read_file(standard::tcxo_frequency(), in);
        EXPECT_EQ(standard::tcxo_frequency().choice().index, c.index) << "byte " << int{c.byte};
    }
}

TEST_F(FileCodecsTest, TextsKeepTheirCapacity) {
    const TextValue& serial = enhanced::serial_no().text();  // 8 characters

    // Ten characters meet eight places: 9 and A are dropped but still read, so that a following
    // value would start at 0x42.
    MemoryStream longer(Bytes{'1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 0, 0x42});
    read_file(enhanced::serial_no(), longer);
    EXPECT_EQ(serial.text(), "12345678");
    EXPECT_TRUE(serial.well_formed());
    EXPECT_EQ(longer.unread(), 1u);  // the whole text was consumed, up to its 0 byte
    EXPECT_FALSE(longer.at_end());

    // The six places not filled become blanks, so nothing of 12345678 is left behind.
    MemoryStream shorter(Bytes{'4', '2', 0});
    read_file(enhanced::serial_no(), shorter);
    EXPECT_EQ(serial.text(), "42      ");

    MemoryStream empty(Bytes{0});
    read_file(enhanced::serial_no(), empty);
    EXPECT_EQ(serial.text(), "        ");

    // Without its 0 byte the text is incomplete and keeps what it held.
    MemoryStream cut(Bytes{'9', '9'});
    read_file(enhanced::serial_no(), cut);
    EXPECT_EQ(serial.text(), "        ");
    EXPECT_TRUE(cut.at_end());
}

TEST_F(FileCodecsTest, ValuesCutShortKeepWhatTheyHeld) {
    // One byte of a two-byte number: the start value 768 stays and does not become 5.
    MemoryStream one(Bytes{0x05});
    read_file(enhanced::synth_ref_division(), one);
    EXPECT_EQ(enhanced::synth_ref_division().number().value, 768);

    MemoryStream nothing;
    read_file(enhanced::key_beeps(), nothing);
    read_file(enhanced::backlight(), nothing);
    EXPECT_EQ(enhanced::backlight().choice().index, 3);

    // The table takes 20 bytes; with 19 no tone is stored, not even the first.
    MemoryStream tones(Bytes(19, 7));
    read_file(enhanced::ctcss_encode_tones(), tones);
    EXPECT_EQ(enhanced::ctcss_encode_tones().tone_table().tones[0], 0);
    EXPECT_EQ(first_malformed_value(), nullptr);
}

// Every row of both save lists, changed away from its start value, goes through its
// codec and comes back unchanged, in exactly the bytes the codec wrote.
TEST_F(FileCodecsTest, EveryEncodedValueRoundTrips) {
    for (SaveList list : {enhanced_save_list(), standard_save_list()}) {
        for (const ParamDef* def : list) {
            // A row without a codec writes nothing to a file, so there is nothing to bring back.
            if (def->file == nullptr) continue;
            // 0xBEEF has two different bytes, so swapped or lost halves show up; types that are
            // not words get a value that fits one byte.
            if (auto* n = def->value_if<NumberValue>()) n->value = is_word_type(def->type) ? 0xBEEF : 0xA5;
            if (auto* f = def->value_if<FlagValue>()) f->value = 255;
            // The remainder keeps the index inside the list: with four items, index 3 goes to 0.
            if (auto* c = def->value_if<ChoiceValue>()) c->set_index((c->index + 1) % c->count());
            // These 28 characters are cut to the row's capacity by assign, so the text is full
            // whatever its length.
            if (auto* t = def->value_if<TextValue>()) t->assign("0123456789ABCDEFGHIJKLMNOPQR");
            for (int i = 0; i < CHANNEL_COUNT; ++i) {
                if (auto* t = def->value_if<FreqTableValue>()) t->freqs[i] = 400000000u + 12500u * i;
                if (auto* t = def->value_if<ToneTableValue>()) t->tones[i] = static_cast<uint8_t>(i + 10);
                if (auto* t = def->value_if<FlagTableValue>()) t->flags[i] = i % 3 ? 255 : 0;
            }
            // A byte list keeps the low byte of an item, so its values stay small: i * 7 is 133
            // for the twentieth item. Word items use both bytes, 0x1001 for i = 1, and the cast
            // wraps them to 16 bits, giving 0x1011 for i = 17.
            if (auto* w = def->value_if<WordListValue>())
                for (int i = 0; i < w->count; ++i)
                    w->items[i] = static_cast<uint16_t>(def->file == &FILE_WORD_LIST ? 0x1000 * i + i : i * 7);

            MemoryStream stream;
            write_file(*def, stream);
            const ParamValueRef value = def->value;
            // Compare the record against a copy after a read over a reset value.
            std::visit([&](auto v) {
                // A row without a value holds std::monostate, which is not a pointer and is passed
                // over.
                if constexpr (std::is_pointer_v<decltype(v)>) {
                    // Copied before the reset, because v points at the live record that
                    // reset_params brings back to its start.
                    const auto expected = *v;
                    reset_params();
                    MemoryStream in(stream.bytes());
                    read_file(*def, in);
                    EXPECT_TRUE(*v == expected) << def->label;
                    // Bytes left over would mean that the codec read less than it wrote; at_end()
                    // would mean that it asked for more.
                    EXPECT_EQ(in.unread(), 0u) << def->label;
                    EXPECT_FALSE(in.at_end()) << def->label;
                }
            }, value);
        }
    }
}

}  // namespace
}  // namespace quillon
