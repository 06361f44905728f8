// Synthesiser planning on the channel frequencies: the reference step, the TCXO and the
// second-oscillator crystal a set needs, the switching bandwidth and the synthesiser's
// reference division. All of it works on the Enhanced values.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillon {

struct FreqTableValue;
struct ParamDef;
struct FieldDef;

// Birdie window on each side of a harmonic of an oscillator.
inline constexpr uint32_t BIRDIE_WINDOW = 50000;

// True when no harmonic of the oscillator lies within the birdie window of f; a channel
// without frequency (0) is always free.
bool birdie_free(uint32_t f, uint32_t oscillator);

// Chooses the reference step. Takes the first common step of every channel; without one,
// a Standard set fails unchanged and an Enhanced set gets "Variable" with a step per
// channel. step is the common step, 0 for "Variable". Nonzero when every channel is covered.
int16_t find_reference(uint32_t& step);
// The step of each channel under "Variable": the first step that divides both its
// frequencies. Nonzero when every channel has one; the channels before one without keep
// their new step.
int16_t derive_channel_references();

// Nonzero when no entry of the table is a birdie of the TCXO of that index.
int16_t tcxo_birdie_free(const FreqTableValue& table, int tcxo_index);

// Looks for a birdie-free TCXO for the receive frequencies, from the current one on.
int16_t find_tcxo(int& tcxo_index);

// -1 inside the switching bandwidth, 1 outside it but within the tolerance, 0 too wide.
int16_t check_switching_bandwidth(const FreqTableValue& table);

// Picks the low or the high second-oscillator crystal so that no receive frequency is a
// birdie of it; nonzero on success, the flag left as it was otherwise.
int16_t choose_second_oscillator(const FreqTableValue& rx);

// The check of the whole transmit or receive table after it was edited.
int16_t check_channel_frequencies(const ParamDef& def);
// True when the synthesiser word of every channel in use gives its transmit and receive
// frequencies back, on the steps the set now has and reads back with (the Enhanced layout
// takes a step per channel under "Variable"); otherwise false with the message, naming the
// first channel that does not. Frequencies enter through the checks below, data files and
// uploads do not: programming asks this before it writes.
bool channel_words_hold(bool enhanced_layout, char* message, size_t size);
// The check of one entered frequency: -1 accepted, 0 refused (out of band), 1 accepted
// with a birdie left in place.
int16_t check_channel_frequency(const ParamDef& def, int channel);

// After an upload: a warning naming the first channel frequency that lies in no band (a
// receive word below the intermediate frequency reads so), and how many more there are.
void warn_of_frequencies_in_no_band();

// After "Reference frequency" or "TCXO frequency" changed by hand.
void update_synth_ref_division(const FieldDef& field);

}  // namespace quillon
