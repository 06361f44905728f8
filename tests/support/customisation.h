// A full customisation for tests: every value the EEPROM layouts hold set away from its
// start value, within what the layout can carry back, and value snapshots to compare.
#pragma once

#include <variant>

#include "params/param_def.h"

namespace quillon::test {

// An Enhanced HQ523 set ("02.H1900.SU0U00.00.00"): 20 UHF channels on the common 12.5 kHz
// reference (ratio 768), selcall identities and sequences on both tone systems, tone
// bursts, custom encode and decode tones.
void fill_enhanced_customisation();
// The same with every channel on its own reference step ("Variable", ratio 0).
void fill_enhanced_channel_references();
// A Standard HQ520 selcall set ("01.H1500.SAHAH0.00.00"): 20 VHF channels, identities,
// sequences with two status digits.
void fill_standard_customisation();

// A copy of a row's value, to compare after the value was overwritten.
using ValueCopy = std::variant<std::monostate, NumberValue, FlagValue, ChoiceValue, TextValue,
                               FreqTableValue, ToneTableValue, FlagTableValue, WordListValue,
                               ChoiceTableValue>;
ValueCopy copy_value(const ParamDef& def);

}  // namespace quillon::test
