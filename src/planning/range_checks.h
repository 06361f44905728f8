// The plain range checks of numeric rows and of the CTCSS tone numbers. Each returns -1
// to accept, or shows why the value is refused and returns 0.
#pragma once

#include <cstdint>

namespace quillon {

struct ParamDef;

// The value lies within the row's own limits.
int16_t check_range(const ParamDef& def);
// As check_range, but 0 (off) is always accepted.
int16_t check_range_or_zero(const ParamDef& def);
// The alarm channel is at most the Enhanced "No of channels"; the row's limits play no part.
int16_t check_alarm_channel(const ParamDef& def);
// The channel's CTCSS tone number is 0 to 38. Leaves the edit position alone.
int16_t check_tone_number(const ParamDef& def, int channel);

inline constexpr uint8_t CTCSS_TONE_MAX = 38;

}  // namespace quillon
