#include "planning/synth_word.h"

#include <algorithm>

#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "planning/band_table.h"
#include "planning/synth_tables.h"

namespace quillon {

namespace {

// The synthesiser divides by 128 above this frequency and by 64 up to it.
constexpr uint32_t PRESCALER_128_ABOVE = 300000000;
// Where the band does not tell, a frequency that decodes above this with 64 was made with
// 128 (no band lies between the two limits but band 15).
constexpr uint32_t DECODED_128_ABOVE = 200000000;
// Band 15 (230 to 235 MHz) lies above that limit yet uses the 64 prescaler.
constexpr uint16_t BAND_WITHOUT_RECHECK = 15;

uint32_t common_step() { return reference_step(enhanced::reference_frequency().choice().index); }

uint32_t channel_step(int channel) {
    return reference_step(enhanced::channel_ref_freq().choice_table().indexes[static_cast<size_t>(channel)]);
}

// The channel frequency a synthesiser frequency of the list stands for: the receive list
// holds the oscillator, on the side of the channel its band's letter gives.
bool channel_in_band(uint32_t synth, bool receive, const BandDef& band) {
    if (!receive) return band.covers(synth);
    if (band.code[0] == 'A' || band.code[0] == 'K')
        return synth <= UINT32_MAX - RECEIVE_IF && band.covers(synth + RECEIVE_IF);
    return synth >= RECEIVE_IF && band.covers(synth - RECEIVE_IF);
}

}  // namespace

const BandDef* band_of_list(bool receive) {
    const uint16_t number = (receive ? enhanced::rx_band() : enhanced::tx_band()).number().value;
    const int i = number <= 0xFF ? find_band_by_number(static_cast<uint8_t>(number)) : -1;
    return i >= 0 ? &BAND_TABLE[i] : nullptr;
}

SynthWord make_synth_word(uint32_t synth, uint32_t step) {
    const uint32_t prescaler = synth > PRESCALER_128_ABOVE ? 128 : 64;
    const uint32_t n = synth / (step * prescaler);
    return {n, synth / step - n * prescaler};
}

// The reading the encoder could have made decides (64 makes a swallow count below 64 and
// at most 300 MHz, 128 more than 300 MHz); where both could, the one that gives a channel
// of the list's band; where that does not tell either, the size.
uint32_t read_synth_word(SynthWord word, uint32_t step, bool receive, const BandDef* band) {
    const uint32_t f64 = step * (64 * word.n + word.a);
    const uint32_t f128 = step * (128 * word.n + word.a);
    const bool by_64 = word.a < 64 && f64 <= PRESCALER_128_ABOVE;
    const bool by_128 = f128 > PRESCALER_128_ABOVE;
    if (by_64 != by_128) return by_64 ? f64 : f128;
    if (band != nullptr && by_64) {
        const bool in_band_64 = channel_in_band(f64, receive, *band);
        if (in_band_64 != channel_in_band(f128, receive, *band)) return in_band_64 ? f64 : f128;
    }
    const bool recheck = band == nullptr || band->band_number != BAND_WITHOUT_RECHECK;
    return recheck && f64 > DECODED_128_ABOVE ? f128 : f64;
}

bool oscillator_below_channel() {
    const char letter = order_code_at(OC_RX_BAND);
    return letter == 'A' || letter == 'K';
}

uint32_t synthesiser_frequency(uint32_t f, bool receive) {
    if (!receive || f == 0) return f;
    return oscillator_below_channel() ? f - RECEIVE_IF : f + RECEIVE_IF;
}

uint32_t word_step(int channel, bool enhanced_layout) {
    const uint32_t step = common_step();
    return step == 0 && enhanced_layout ? channel_step(channel) : step;
}

uint32_t reading_step(int channel, bool enhanced_layout) {
    const uint32_t step = common_step();
    const bool own_step = step == 0 || enhanced::synth_ref_division().number().value == 0;
    return enhanced_layout && own_step ? channel_step(channel) : step;
}

// The ratio's decoding sets the reference before the words are read: the one it names, a
// step per channel (Enhanced) or the first (Standard) for 0, the one held for a ratio of
// no step and TCXO. Under any ratio but 0 the channels' own steps are not written (their
// bytes are 0), so where the held step is none they read back as the first.
uint32_t upload_step(int channel, bool enhanced_layout) {
    const uint16_t ratio = enhanced::synth_ref_division().number().value;
    if (ratio == 0) return enhanced_layout ? channel_step(channel) : reference_step(0);
    int tcxo = 0;
    const int named = reference_of_ratio(ratio, tcxo);
    const uint32_t step = named >= 0 ? reference_step(named) : common_step();
    return step == 0 && enhanced_layout ? reference_step(0) : step;
}

bool synth_word_made(uint32_t f, bool receive, uint32_t step) {
    if (f == 0) return true;
    if (step == 0) return false;
    const uint32_t synth = synthesiser_frequency(f, receive);
    if (synth == 0 || synth % step != 0) return false;  // read as no channel, or off the step
    return make_synth_word(synth, step).n <= SYNTH_N_LARGEST;
}

bool synth_word_holds(uint32_t f, bool receive, uint32_t word_step, uint32_t read_step, const BandDef* band) {
    if (f == 0) return true;
    if (!synth_word_made(f, receive, word_step) || read_step == 0) return false;
    const uint32_t synth = synthesiser_frequency(f, receive);
    return read_synth_word(make_synth_word(synth, word_step), read_step, receive, band) == synth;
}

bool synth_word_range(bool receive, uint32_t step, const BandDef* band, uint32_t& first, uint32_t& last) {
    if (step == 0) return false;
    const uint32_t low = band != nullptr ? band->lower_edge : 0;
    const uint32_t high = band != nullptr ? band->upper_edge : UINT32_MAX;
    const uint64_t reach = uint64_t{step} * (uint64_t{SYNTH_N_LARGEST} * 128 + 127);
    uint64_t channel_reach = reach;
    if (receive) channel_reach = oscillator_below_channel() ? reach + RECEIVE_IF : reach - std::min<uint64_t>(reach, RECEIVE_IF);
    uint64_t top = std::min<uint64_t>(high, channel_reach) / step * step;
    uint64_t bottom = std::max<uint64_t>((uint64_t{low} + step - 1) / step * step, step);
    const auto holds = [&](uint64_t f) {
        return f <= UINT32_MAX && synth_word_holds(static_cast<uint32_t>(f), receive, step, step, band);
    };
    // A frequency that another one's word shares lies at an edge (300 MHz in the band that
    // reaches from there to 1000 MHz): a few steps in are enough.
    constexpr int TRIES = 4;
    for (int i = 0; i < TRIES && top >= bottom && !holds(top); ++i) top -= step;
    for (int i = 0; i < TRIES && bottom <= top && !holds(bottom); ++i) bottom += step;
    if (bottom > top || !holds(top) || !holds(bottom)) return false;
    first = static_cast<uint32_t>(bottom);
    last = static_cast<uint32_t>(top);
    return true;
}

}  // namespace quillon
