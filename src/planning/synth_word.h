// A channel's synthesiser word: the swallow count A (7 bits) and the program count N (10
// bits) of a dual-modulus prescaler that divides by 64 up to 300 MHz and by 128 above it,
// counted on the channel's reference step. The receive list's word holds the local
// oscillator, the intermediate frequency away from the channel. The EEPROM codec writes
// and reads the words with these; the frequency checks ask of them whether a channel's
// word gives its frequency back.
#pragma once

#include <cstdint>

namespace quillon {

struct BandDef;

struct SynthWord {
    uint32_t n;  // program count
    uint32_t a;  // swallow count, below the prescaler's modulus
};

// The largest program count the word holds.
inline constexpr uint32_t SYNTH_N_LARGEST = 1023;

// The word of a synthesiser frequency on a step (not 0); N may be more than it holds.
SynthWord make_synth_word(uint32_t synth, uint32_t step);
// The synthesiser frequency an upload reads from a word of the transmit or receive list.
// The word does not say which prescaler made it; the list's band (null when not known)
// and the size decide.
uint32_t read_synth_word(SynthWord word, uint32_t step, bool receive, const BandDef* band);
// The band a list's channels are read in: the band number of the list (the transmit band
// for the transmit list, the receive band for the receive list); null when it is not in
// the band table.
const BandDef* band_of_list(bool receive);

// Receive bands whose order-code letter is A or K put the local oscillator below the channel.
bool oscillator_below_channel();
// The synthesiser frequency of a channel frequency of the list (0 stays 0), in 32 bits as
// the radio counts: a receive frequency below the intermediate frequency wraps.
uint32_t synthesiser_frequency(uint32_t f, bool receive);

// The steps of channel (0 to 19) as the values now stand. word_step: the step its word is
// made on (the common step; under "Variable" the channel's own in the Enhanced layout,
// none in the Standard one); reading_step: the step decoding reads it on; upload_step: the
// step an upload of what is encoded now would read it on, the division ratio having named
// its reference by then. 0 for none.
uint32_t word_step(int channel, bool enhanced_layout);
uint32_t reading_step(int channel, bool enhanced_layout);
uint32_t upload_step(int channel, bool enhanced_layout);

// True when a word of f (0: a channel not in use) can be made on the step: on the step,
// its count not too large for the word, not the word of no channel.
bool synth_word_made(uint32_t f, bool receive, uint32_t step);
// True when, besides, the word read on read_step in the band gives f back, not another
// frequency of the band.
bool synth_word_holds(uint32_t f, bool receive, uint32_t word_step, uint32_t read_step, const BandDef* band);

// The first and the last frequency of the band (all frequencies when null), on the step,
// that a word of the list holds, found near the band's edges and the word's reach; false
// when none is found.
bool synth_word_range(bool receive, uint32_t step, const BandDef* band, uint32_t& first, uint32_t& last);

}  // namespace quillon
