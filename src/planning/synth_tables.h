// Reference steps, TCXO and second-oscillator frequencies, and the receive intermediate
// frequency: shared by the frequency planning and the EEPROM codec.
#pragma once

#include <cstdint>

namespace quillon {

// By the Enhanced "Reference frequency" index (and the per-channel "Channel ref freq"
// index, 0 to 3); index 4, "Variable", has no common step.
inline constexpr uint32_t REFERENCE_STEPS[5] = {12500, 10000, 6250, 5000, 0};
inline constexpr int REFERENCE_VARIABLE = 4;
// By the Enhanced "TCXO frequency" index.
inline constexpr uint32_t TCXO_FREQUENCIES[3] = {9600000, 9900000, 12800000};
// Second-oscillator crystals: "2nd oscillator inject" clear (" Low") and set ("High").
inline constexpr uint32_t SECOND_OSCILLATOR_LOW = 20945000;
inline constexpr uint32_t SECOND_OSCILLATOR_HIGH = 21855000;
// The receiver's intermediate frequency, added or taken off receive frequencies.
inline constexpr uint32_t RECEIVE_IF = 21400000;

// The step of a reference index; 0 for "Variable" or an index out of the table.
constexpr uint32_t reference_step(int index) {
    return index >= 0 && index < 5 ? REFERENCE_STEPS[index] : 0;
}
constexpr uint32_t tcxo_frequency_hz(int index) {
    return index >= 0 && index < 3 ? TCXO_FREQUENCIES[index] : TCXO_FREQUENCIES[0];
}

// The reference index whose step the synthesiser's division ratio makes of a TCXO, the
// first in step order, with that TCXO's index; -1 when the ratio (0 among them) names none.
constexpr int reference_of_ratio(uint32_t ratio, int& tcxo_index) {
    for (int s = 0; s < REFERENCE_VARIABLE; ++s)
        for (int t = 0; t < 3; ++t)
            if (ratio != 0 && REFERENCE_STEPS[s] * ratio == TCXO_FREQUENCIES[t]) {
                tcxo_index = t;
                return s;
            }
    return -1;
}

}  // namespace quillon
