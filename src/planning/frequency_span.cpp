/*
 * Finds the extremes of the frequencies in use in one pass, then cuts their midpoint down to the
 * reference step.
 */
#include "planning/frequency_span.h"

#include "params/enhanced_table.h"
#include "planning/synth_tables.h"

namespace quillon {

uint32_t frequency_span(const FreqTableValue& table, uint32_t& largest, uint32_t& smallest) {
    const int index = enhanced::reference_frequency().choice().index;
    const uint32_t step = index == REFERENCE_VARIABLE ? 5000 : reference_step(index);
    largest = 0;
    smallest = 0xFFFFFFFFu;
    for (size_t i = 0; i < table.count && i < table.freqs.size(); ++i) {
        const uint32_t f = table.freqs[i];
        if (f == 0) continue;
        if (f > largest) largest = f;
        if (f < smallest) smallest = f;
    }
    if (largest == 0) return 0;
    // Adding half the difference to the smaller value avoids the 32-bit overflow that summing two
    // large values could cause.
    const uint32_t centre = smallest + (largest - smallest) / 2;
    return step == 0 ? centre : centre / step * step;
}

}  // namespace quillon
