// Which parameter an EEPROM byte belongs to, for naming the bytes in which a radio
// differs from what was written.
#pragma once

#include <cstdint>
#include <string>

#include "radio/eeprom_image.h"

namespace quillon {

// The label of the save-list row that covers the byte, with "[channel N]" for a channel
// record ("RX frequencies [channel 3]"); where several rows share the byte, the first
// whose bits include one of `bits` (the bits that differ). Empty when no row covers it.
std::string eeprom_byte_owner(ImageLayout layout, int address, uint8_t bits = 0xFF);

}  // namespace quillon
