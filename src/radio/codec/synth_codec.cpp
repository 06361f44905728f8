// The frequency lists as synthesiser words (planning/synth_word.h), in the first 17 bits of
// a channel's 3 bytes. The other 7 bits of the third byte hold the VCO offset and the tone
// code.
#include <cstdint>

#include "params/enhanced_table.h"
#include "planning/frequency_span.h"
#include "planning/synth_word.h"
#include "radio/codec/codec_support.h"
#include "radio/codec/eeprom_codecs.h"

namespace quillon::codec {

namespace {

constexpr char ZERO_STEP_WARNING[] = "Pack freq - ref freq is zero";

struct SynthRows {
    int record_size;
    uint16_t receive_param;  // the receive list's number in this table
    bool enhanced;           // per-channel reference steps apply
};

// Standard 101 is the receive list, Enhanced 101 the transmit list.
constexpr SynthRows STANDARD_ROWS{STANDARD_RECORD_SIZE, 101, false};
constexpr SynthRows ENHANCED_ROWS{ENHANCED_RECORD_SIZE, 102, true};

void encode_words(const ParamDef& def, EepromImageRef image, const SynthRows& rows) {
    const FreqTableValue& table = def.freq_table();
    const int in_use = channels_in_use();
    const bool receive = def.param_no == rows.receive_param;
    uint32_t largest = 0;
    uint32_t smallest = 0;
    const uint32_t centre = frequency_span(table, largest, smallest);
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        const uint32_t f = synthesiser_frequency(i < in_use ? table.freqs[i] : i == in_use ? centre : 0, receive);
        const uint32_t step = word_step(i, rows.enhanced);
        if (step == 0 && rows.enhanced) warn(ZERO_STEP_WARNING);
        if (step == 0) continue;  // no word can be made: the channel's bytes stay

        const SynthWord w = make_synth_word(f, step);
        uint8_t* word = &channel_byte(image, def, i, rows.record_size);
        word[0] = static_cast<uint8_t>((w.a << 1) + (w.n >> 9));
        word[1] = static_cast<uint8_t>(w.n >> 1);
        word[2] = static_cast<uint8_t>((word[2] & 0x7F) | (w.n & 1) << 7);
    }
}

void decode_words(const ParamDef& def, EepromImageRef image, const SynthRows& rows) {
    FreqTableValue& table = def.freq_table();
    const int in_use = channels_in_use();
    const bool receive = def.param_no == rows.receive_param;
    const BandDef* band = band_of_list(receive);
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        if (i >= in_use) {
            table.freqs[i] = 0;
            continue;
        }
        const uint8_t* word = &channel_byte(image, def, i, rows.record_size);
        const SynthWord w{(word[0] & 1u) << 9 | static_cast<uint32_t>(word[1]) << 1 | word[2] >> 7,
                          static_cast<uint32_t>(word[0] >> 1)};
        table.freqs[i] = read_synth_word(w, reading_step(i, rows.enhanced), receive, band);
    }
}

}  // namespace

void encode_synth_word_standard(const ParamDef& def, EepromImageRef image) {
    encode_words(def, image, STANDARD_ROWS);
}
void decode_synth_word_standard(const ParamDef& def, EepromImageRef image) {
    decode_words(def, image, STANDARD_ROWS);
}
void encode_synth_word_enhanced(const ParamDef& def, EepromImageRef image) {
    encode_words(def, image, ENHANCED_ROWS);
}
void decode_synth_word_enhanced(const ParamDef& def, EepromImageRef image) {
    decode_words(def, image, ENHANCED_ROWS);
}

}  // namespace quillon::codec
