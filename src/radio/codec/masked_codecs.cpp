// Numbers, flags and choices that sit under a mask in one byte: the bits outside the mask
// belong to other rows, or to nothing, and keep their content.
#include "radio/codec/codec_support.h"
#include "radio/codec/eeprom_codecs.h"

namespace quillon::codec {

void encode_masked_number(const ParamDef& def, EepromImageRef image) {
    const NumberValue& n = def.number();
    uint8_t& byte = image[def.eeprom_addr];
    byte = merge_masked(byte, n.value, byte_mask(n.mask));
}

void decode_masked_number(const ParamDef& def, EepromImageRef image) {
    NumberValue& n = def.number();
    n.value = image[def.eeprom_addr] & byte_mask(n.mask);
}

void encode_flag(const ParamDef& def, EepromImageRef image) {
    const FlagValue& f = def.flag();
    uint8_t& byte = image[def.eeprom_addr];
    byte = merge_masked(byte, flag_bits(f.value), byte_mask(f.mask));
}

void decode_flag(const ParamDef& def, EepromImageRef image) {
    FlagValue& f = def.flag();
    f.value = (image[def.eeprom_addr] & byte_mask(f.mask)) != 0 ? DECODED_FLAG_SET : 0;
}

void encode_choice_code(const ParamDef& def, EepromImageRef image) {
    const ChoiceValue& c = def.choice();
    uint8_t& byte = image[def.eeprom_addr];
    byte = merge_masked(byte, c.chosen().code, byte_mask(c.mask));
}

void decode_choice_code(const ParamDef& def, EepromImageRef image) {
    ChoiceValue& c = def.choice();
    const int found = last_item_with_code(c.choices, image[def.eeprom_addr] & byte_mask(c.mask));
    c.set_index(found);
}

}  // namespace quillon::codec
