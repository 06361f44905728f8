// Conversion between the Enhanced working set and the Standard picture of the same
// customisation. Values the target cannot hold are replaced, never refused.
#pragma once

#include <cstdint>

namespace quillon {

struct ParamDef;
class TextValue;

// Fills the Standard parameters from the Enhanced ones; with with_selcall nonzero the
// selcall tone system, status digits, identities and sequences too.
void convert_to_standard(int with_selcall);
// Fills the Enhanced parameters from the Standard ones.
void convert_to_enhanced();

// The Standard order code and the package of the Standard product ID from the working one.
void standard_order_code_from_enhanced();
void selcall_to_standard();
void selcall_to_enhanced();

// Copies the tone digits ('0'-'9', 'A'-'E') of source into the first width places of dest
// and fills the rest with spaces; more than seven digits leave dest all spaces.
void copy_tone_digits(const TextValue& source, TextValue& dest, int width);

// The check of the Enhanced "Hardware Type": turning an Enhanced set into a Standard one
// needs the user's consent.
int16_t check_hardware_type(const ParamDef& def);

}  // namespace quillon
