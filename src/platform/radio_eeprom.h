// The radio's serial EEPROM as the bus sees it: one or two blocks of 256 bytes, block 0
// at 0xA0 and block 1 at 0xA2. The link, the image and the simulated part share this.
#pragma once

namespace quillon {

inline constexpr int EEPROM_BLOCK_SIZE = 256;
inline constexpr int EEPROM_IMAGE_SIZE = 2 * EEPROM_BLOCK_SIZE;

}  // namespace quillon
