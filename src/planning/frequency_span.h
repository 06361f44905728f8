#pragma once

#include <cstdint>

namespace quillon {

struct FreqTableValue;

// The centre of a frequency list: the midpoint of its highest and lowest non-zero
// frequency, cut down to a multiple of the reference step (5 kHz for "Variable").
// 0 when no channel is used; largest and smallest are set in every case.
uint32_t frequency_span(const FreqTableValue& table, uint32_t& largest, uint32_t& smallest);

}  // namespace quillon
