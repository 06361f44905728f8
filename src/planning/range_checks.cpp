/*
 * Judges a number after an edit and, when it is refused, tells the user the permitted range. The
 * parameter checks share one limit test and one refusal path, while the tone check shows its error
 * directly.
 */
#include "planning/range_checks.h"

#include <cstdio>

#include "params/enhanced_table.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

namespace {

// Returns the 0 of a refusal, so a check can end with this call.
int16_t refuse(const char* message) {
    edit_position() = 0;
    error_box(message);
    return 0;
}

// The format must take exactly two %d, the minimum first. Both limits are themselves accepted.
int16_t check_limits(const NumberValue& n, const char* format) {
    if (n.value <= n.max && n.value >= n.min) return -1;
    char message[80];
    std::snprintf(message, sizeof message, format, static_cast<int>(n.min), static_cast<int>(n.max));
    return refuse(message);
}

}  // namespace

int16_t check_range(const ParamDef& def) {
    return check_limits(def.number(), "This value must be between %d and %d");
}

int16_t check_range_or_zero(const ParamDef& def) {
    const NumberValue& n = def.number();
    // Zero passes before the limits are looked at: with limits 5 to 60, 0 is accepted and 3
    // refused.
    if (n.value == 0) return -1;
    return check_limits(n, "This value must be between %d and %d or must be set to 0");
}

int16_t check_alarm_channel(const ParamDef& def) {
    const uint16_t channels = enhanced::no_of_channels().number().value;
    if (def.number().value <= channels) return -1;
    char message[48];
    std::snprintf(message, sizeof message, "Alarm channel must be between 0 and %d",
                  static_cast<int>(channels));
    return refuse(message);
}

int16_t check_tone_number(const ParamDef& def, int channel) {
    const ToneTableValue& table = def.tone_table();
    // A channel outside the table is a caller's fault, not a value to refuse.
    if (table.tones.at(static_cast<size_t>(channel)) <= CTCSS_TONE_MAX) return -1;
    error_box("CTCSS tone numbers must be between 0 and 38");
    return 0;
}

}  // namespace quillon
