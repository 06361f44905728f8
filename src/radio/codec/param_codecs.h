// The EEPROM codec of parameter rows, by their EepromOp.
#pragma once

#include <cstdint>
#include <span>

#include "platform/radio_eeprom.h"

namespace quillon {

struct ParamDef;

using EepromImageRef = std::span<uint8_t, EEPROM_IMAGE_SIZE>;

// Rows without an operation leave the image or the value as they are.
void to_eeprom(const ParamDef& def, EepromImageRef image);
void from_eeprom(const ParamDef& def, EepromImageRef image);
bool has_eeprom_op(const ParamDef& def);

}  // namespace quillon
