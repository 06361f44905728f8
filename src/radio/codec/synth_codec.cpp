// The frequency lists as synthesiser words: swallow count A (7 bits) and program count N
// (10 bits) of a dual-modulus prescaler, in the first 17 bits of a channel's 3 bytes. The
// other 7 bits of the third byte hold the VCO offset and the tone code.
#include <cstdint>

#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "planning/band_table.h"
#include "planning/frequency_span.h"
#include "planning/synth_tables.h"
#include "radio/codec/codec_support.h"
#include "radio/codec/eeprom_codecs.h"

namespace quillon::codec {

namespace {

// The synthesiser divides by 128 above this frequency and by 64 up to it.
constexpr uint32_t PRESCALER_128_ABOVE = 300000000;
// Where the band does not tell, a frequency that decodes above this with 64 was made with
// 128 (no band lies between the two limits but band 15).
constexpr uint32_t DECODED_128_ABOVE = 200000000;
// Band 15 (230 to 235 MHz) lies above that limit yet uses the 64 prescaler.
constexpr uint16_t BAND_WITHOUT_RECHECK = 15;
constexpr char ZERO_STEP_WARNING[] = "Pack freq - ref freq is zero";

struct SynthRows {
    int record_size;
    uint16_t receive_param;  // the receive list's number in this table
    bool enhanced;           // per-channel reference steps apply
};

// Standard 101 is the receive list, Enhanced 101 the transmit list.
constexpr SynthRows STANDARD_ROWS{STANDARD_RECORD_SIZE, 101, false};
constexpr SynthRows ENHANCED_ROWS{ENHANCED_RECORD_SIZE, 102, true};

uint32_t common_step() { return reference_step(enhanced::reference_frequency().choice().index); }

uint32_t channel_step(int channel) {
    return reference_step(enhanced::channel_ref_freq().choice_table().indexes[channel]);
}

// Receive bands whose letter is A or K put the local oscillator below the channel.
bool oscillator_below_channel() {
    const char letter = order_code_at(OC_RX_BAND);
    return letter == 'A' || letter == 'K';
}

void encode_words(const ParamDef& def, EepromImageRef image, const SynthRows& rows) {
    const FreqTableValue& table = def.freq_table();
    const int in_use = channels_in_use();
    uint32_t largest = 0;
    uint32_t smallest = 0;
    const uint32_t centre = frequency_span(table, largest, smallest);
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        uint32_t f = i < in_use ? table.freqs[i] : i == in_use ? centre : 0;
        if (def.param_no == rows.receive_param && f != 0)
            f = oscillator_below_channel() ? f - RECEIVE_IF : f + RECEIVE_IF;

        uint32_t step = common_step();
        if (rows.enhanced && step == 0) {
            step = channel_step(i);
            if (step == 0) warn(ZERO_STEP_WARNING);
        }
        if (step == 0) continue;  // no word can be made: the channel's bytes stay

        const uint32_t prescaler = f > PRESCALER_128_ABOVE ? 128 : 64;
        const uint32_t n = f / (step * prescaler);
        const uint32_t a = f / step - n * prescaler;
        uint8_t* word = &channel_byte(image, def, i, rows.record_size);
        word[0] = static_cast<uint8_t>((a << 1) + (n >> 9));
        word[1] = static_cast<uint8_t>(n >> 1);
        word[2] = static_cast<uint8_t>((word[2] & 0x7F) | (n & 1) << 7);
    }
}

// The band a list's channels lie in: the transmit band for the transmit list, the receive
// band for the receive list; null when the band number is not in the band table.
const BandDef* band_of_list(bool receive) {
    const uint16_t number = (receive ? enhanced::rx_band() : enhanced::tx_band()).number().value;
    const int i = number <= 0xFF ? find_band_by_number(static_cast<uint8_t>(number)) : -1;
    return i >= 0 ? &BAND_TABLE[i] : nullptr;
}

// The channel frequency a synthesiser frequency of the list stands for: the receive list
// holds the oscillator, on the side of the channel its band's letter gives.
bool channel_in_band(uint32_t synth, bool receive, const BandDef& band) {
    if (!receive) return band.covers(synth);
    if (band.code[0] == 'A' || band.code[0] == 'K')
        return synth <= UINT32_MAX - RECEIVE_IF && band.covers(synth + RECEIVE_IF);
    return synth >= RECEIVE_IF && band.covers(synth - RECEIVE_IF);
}

// The word does not say which prescaler made it. The reading the encoder could have made
// decides (64 makes a swallow count below 64 and at most 300 MHz, 128 more than 300 MHz);
// where both could, the one that gives a channel of the list's band; where that does not
// tell either, the size.
uint32_t decode_frequency(uint32_t step, uint32_t n, uint32_t a, bool receive) {
    const uint32_t f64 = step * (64 * n + a);
    const uint32_t f128 = step * (128 * n + a);
    const bool by_64 = a < 64 && f64 <= PRESCALER_128_ABOVE;
    const bool by_128 = f128 > PRESCALER_128_ABOVE;
    if (by_64 != by_128) return by_64 ? f64 : f128;
    const BandDef* band = band_of_list(receive);
    if (band != nullptr && by_64) {
        const bool in_band_64 = channel_in_band(f64, receive, *band);
        if (in_band_64 != channel_in_band(f128, receive, *band)) return in_band_64 ? f64 : f128;
    }
    const bool recheck = band == nullptr || band->band_number != BAND_WITHOUT_RECHECK;
    return recheck && f64 > DECODED_128_ABOVE ? f128 : f64;
}

void decode_words(const ParamDef& def, EepromImageRef image, const SynthRows& rows) {
    FreqTableValue& table = def.freq_table();
    const int in_use = channels_in_use();
    const bool receive = def.param_no == rows.receive_param;
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        if (i >= in_use) {
            table.freqs[i] = 0;
            continue;
        }
        uint32_t step = common_step();
        if (rows.enhanced && (enhanced::synth_ref_division().number().value == 0 || step == 0))
            step = channel_step(i);

        const uint8_t* word = &channel_byte(image, def, i, rows.record_size);
        const uint32_t a = word[0] >> 1;
        const uint32_t n = (word[0] & 1u) << 9 | static_cast<uint32_t>(word[1]) << 1 | word[2] >> 7;
        table.freqs[i] = decode_frequency(step, n, a, receive);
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
