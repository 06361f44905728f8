// The checks of parameter rows, by their CheckOp.
#pragma once

#include <cstdint>

namespace quillon {

struct ParamDef;

// The check made after the row's value was edited. Nonzero accepts; an absent check accepts.
int16_t validate(const ParamDef& def);
// The per-channel check of a frequency or tone table; other rows accept.
int16_t channel_check(const ParamDef& def, int channel);
bool has_channel_check(const ParamDef& def);

}  // namespace quillon
