// The checks of parameter rows, by their CheckOp.
#pragma once

#include <cstdint>

namespace quillon {

struct FieldDef;
struct ParamDef;

// The check made after the row's value was edited. Nonzero accepts; an absent check accepts.
int16_t validate(const ParamDef& def);
// The per-channel check of a frequency or tone table; other rows accept.
int16_t channel_check(const ParamDef& def, int channel);
bool has_channel_check(const ParamDef& def);
// The check the page runner makes after a field was edited: nonzero when the field's value
// passes its parameter's check (or it has none).
bool field_value_accepted(const FieldDef& field);

}  // namespace quillon
