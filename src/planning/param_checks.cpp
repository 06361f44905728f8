// The checks of parameter rows, by the check each row names.
#include "planning/param_checks.h"

#include <array>

#include "pages/page_types.h"
#include "params/param_def.h"
#include "planning/conversion.h"
#include "planning/order_code.h"
#include "planning/range_checks.h"
#include "planning/selcall_rules.h"
#include "planning/synth_planning.h"

namespace quillon {

namespace {

using ValidateOp = int16_t (*)(const ParamDef&);
using ChannelCheckOp = int16_t (*)(const ParamDef&, int channel);

// Each check goes in by its enum as it is written, e.g. ops[CK_RANGE] = check_range.
// A null entry is an absent check: the value is accepted.
constexpr std::array<ValidateOp, CK_COUNT> VALIDATE_OPS = [] {
    std::array<ValidateOp, CK_COUNT> ops{};
    ops[CK_RANGE] = check_range;
    ops[CK_RANGE_OR_ZERO] = check_range_or_zero;
    ops[CK_ALARM_CHANNEL] = check_alarm_channel;
    ops[CK_SELCALL_STANDARD] = check_standard_selcall;
    ops[CK_SELCALL_ENHANCED] = check_enhanced_selcall;
    ops[CK_FREQ_TABLE] = check_channel_frequencies;
    ops[CK_ORDER_CODE] = check_order_code;
    ops[CK_HARDWARE_TYPE] = check_hardware_type;
    return ops;
}();

// Likewise ops[CC_TONE_NUMBER] = check_tone_number.
constexpr std::array<ChannelCheckOp, CC_COUNT> CHANNEL_CHECK_OPS = [] {
    std::array<ChannelCheckOp, CC_COUNT> ops{};
    ops[CC_FREQUENCY] = check_channel_frequency;
    ops[CC_TONE_NUMBER] = check_tone_number;
    return ops;
}();

ChannelCheck channel_check_of(const ParamDef& def) {
    if (const FreqTableValue* t = def.value_if<FreqTableValue>()) return t->check;
    if (const ToneTableValue* t = def.value_if<ToneTableValue>()) return t->check;
    return CC_NONE;
}

}  // namespace

int16_t validate(const ParamDef& def) {
    const ValidateOp op = VALIDATE_OPS[def.check];
    return op != nullptr ? op(def) : int16_t{-1};
}

bool has_channel_check(const ParamDef& def) {
    return CHANNEL_CHECK_OPS[channel_check_of(def)] != nullptr;
}

int16_t channel_check(const ParamDef& def, int channel) {
    const ChannelCheckOp op = CHANNEL_CHECK_OPS[channel_check_of(def)];
    return op != nullptr ? op(def, channel) : int16_t{-1};
}

bool field_value_accepted(const FieldDef& field) {
    return field.param == nullptr || validate(*field.param) != 0;
}

}  // namespace quillon
