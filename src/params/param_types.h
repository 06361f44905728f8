// The type codes of parameter rows. The code is written into every data-file record and
// decides the value's display format, its editor and how many bytes a number takes.
#pragma once

#include <cstdint>

namespace quillon {

enum ParamType : int16_t {
    PT_STATUS_BYTE = 1,  // 8-bit, "%02X"
    PT_DIGIT = 2,        // 8-bit, "%1u" (no row uses it)
    PT_DEC2 = 3,         // 8-bit, "%02u"
    PT_DEC3 = 4,         // 8-bit, "%03u"
    PT_DEC4 = 5,         // 16-bit, "%04u"
    PT_DEC5 = 6,         // 16-bit, "%05u" (no row uses it)
    PT_HEX2 = 8,         // 8-bit, "%02X"
    PT_NIBBLE = 9,       // 4-bit, "%X"
    PT_FLAG = 10,
    PT_CHOICE = 11,
    PT_TEXT = 12,  // free text; a row of this type without a value is a heading
    PT_DIGITS = 13,
    PT_CHAN_FREQ = 14,
    PT_CHAN_TONE = 15,
    PT_CHAN_CHOICE = 22,
    PT_CHAN_FLAG = 24,
};

// The two scalar types whose values take two bytes in files and in the EEPROM image.
constexpr bool is_word_type(int type) { return type == PT_DEC4 || type == PT_DEC5; }

constexpr bool is_known_param_type(int type) {
    switch (type) {
    case PT_STATUS_BYTE: case PT_DIGIT: case PT_DEC2: case PT_DEC3: case PT_DEC4:
    case PT_DEC5: case PT_HEX2: case PT_NIBBLE: case PT_FLAG: case PT_CHOICE:
    case PT_TEXT: case PT_DIGITS: case PT_CHAN_FREQ: case PT_CHAN_TONE:
    case PT_CHAN_CHOICE: case PT_CHAN_FLAG:
        return true;
    default:
        return false;
    }
}

}  // namespace quillon
