// What the EEPROM encodings share: the masked-write rule, the channel count and where a
// channel's record lies. Only the codec files include this.
#pragma once

#include <cstdint>

#include "params/param_def.h"
#include "radio/codec/param_codecs.h"

namespace quillon::codec {

inline constexpr int STANDARD_RECORD_SIZE = 6;
inline constexpr int ENHANCED_RECORD_SIZE = 9;

// The EEPROM byte a value occupies is the low 8 bits of its mask.
constexpr uint8_t byte_mask(uint16_t mask) { return static_cast<uint8_t>(mask & 0xFF); }

// Bits under the mask take v's bits, the others keep what the byte held.
constexpr uint8_t merge_masked(uint8_t byte, unsigned v, uint8_t mask) {
    return static_cast<uint8_t>((v & mask) | (byte & ~mask & 0xFF));
}

// Any nonzero flag is set: it sets every bit of its mask, whatever value it holds.
constexpr unsigned flag_bits(unsigned value) { return value != 0 ? 0xFFu : 0u; }
// What decoding stores for a set flag of a single value and of a channel table.
inline constexpr uint16_t DECODED_FLAG_SET = FLAG_SET;
inline constexpr uint8_t DECODED_CHANNEL_FLAG_SET = 0xFF;

// The Enhanced "No of channels" (the Standard row shares its value).
int channels_in_use();

// Record size of the per-channel encodings other than the synthesiser word, which the
// "Radio Type" decides: 6 bytes for an unknown radio or an HQ520, 9 for the others.
int channel_record_size();

// The image byte at offset within channel's record of the row.
inline uint8_t& channel_byte(EepromImageRef image, const ParamDef& def, int channel,
                             int record_size, int offset = 0) {
    return image[static_cast<size_t>(def.eeprom_addr + channel * record_size + offset)];
}

// Passes a warning to the handler set_codec_warning installed.
void warn(const char* text);

// Index of the last valid item of the list whose code is code, or -1.
int last_item_with_code(const ChoiceItem* list, unsigned code);

}  // namespace quillon::codec
