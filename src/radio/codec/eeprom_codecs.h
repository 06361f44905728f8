// The EEPROM encodings, each as the to_eeprom / from_eeprom pair that param_codecs.cpp
// binds to its EepromOp. They read and write the image from the row's eeprom_addr on.
#pragma once

#include "params/param_def.h"
#include "radio/codec/param_codecs.h"

namespace quillon::codec {

// masked_codecs.cpp
void encode_masked_number(const ParamDef& def, EepromImageRef image);
// The masked bits stay in place and are not shifted down: under an effective mask of 0x70 the byte
// 0x5A gives the value 0x50.
void decode_masked_number(const ParamDef& def, EepromImageRef image);
void encode_flag(const ParamDef& def, EepromImageRef image);
// Any set bit under the mask counts: with an effective mask of 0x0C the byte 0x04 already gives
// DECODED_FLAG_SET.
void decode_flag(const ParamDef& def, EepromImageRef image);
void encode_choice_code(const ParamDef& def, EepromImageRef image);
void decode_choice_code(const ParamDef& def, EepromImageRef image);

// synth_codec.cpp
void encode_synth_word_standard(const ParamDef& def, EepromImageRef image);
void decode_synth_word_standard(const ParamDef& def, EepromImageRef image);
void encode_synth_word_enhanced(const ParamDef& def, EepromImageRef image);
void decode_synth_word_enhanced(const ParamDef& def, EepromImageRef image);

// channel_codecs.cpp
void encode_tone_code(const ParamDef& def, EepromImageRef image);
void decode_tone_code(const ParamDef& def, EepromImageRef image);
void encode_channel_flag(const ParamDef& def, EepromImageRef image);
void decode_channel_flag(const ParamDef& def, EepromImageRef image);
void encode_standard_vco_flag(const ParamDef& def, EepromImageRef image);
void decode_standard_vco_flag(const ParamDef& def, EepromImageRef image);
void encode_channel_reference(const ParamDef& def, EepromImageRef image);
void decode_channel_reference(const ParamDef& def, EepromImageRef image);
void encode_channel_byte(const ParamDef& def, EepromImageRef image);
void decode_channel_byte(const ParamDef& def, EepromImageRef image);

// digit_codecs.cpp
void encode_digit_pairs(const ParamDef& def, EepromImageRef image);
// An F read from the image stays an F in the text. With an odd width the last low nibble is
// dropped: 0x12 0x3F fills a text of three places with "123".
void decode_digit_pairs(const ParamDef& def, EepromImageRef image);
// Changes the row's own text, not just the image, when it puts in a default. Any row but number
// 201 gets the remote reset default, so only the two identity rows can use this.
void encode_standard_identity(const ParamDef& def, EepromImageRef image);
void decode_standard_identity(const ParamDef& def, EepromImageRef image);
void decode_standard_sequence(const ParamDef& def, EepromImageRef image);
// Depends on the current status digits choice as well as the image. With index 2 and a width of 6,
// the bytes 0x12 0x34 0xFF become "1234VV"; a single kept digit gets one V at most.
void decode_standard_status_sequence(const ParamDef& def, EepromImageRef image);
void encode_reversed_digit_pairs(const ParamDef& def, EepromImageRef image);
// The last byte holds the first pair, so 0xF4 0x12 reads as "12F4" and becomes "12 4". Inner
// blanks turn into spaces too, and encoding sends them as F again.
void decode_reversed_digit_pairs(const ParamDef& def, EepromImageRef image);

// selcall_symbols.cpp
void encode_selcall_identity(const ParamDef& def, EepromImageRef image);
void encode_selcall_sequence(const ParamDef& def, EepromImageRef image);
void decode_selcall_identity(const ParamDef& def, EepromImageRef image);
// Brackets are rebuilt from changes of bit 7: 0x81 0x82 0x03 and then blanks give "(12)3" and
// spaces.
void decode_selcall_sequence(const ParamDef& def, EepromImageRef image);

// special_codecs.cpp
void encode_division_ratio(const ParamDef& def, EepromImageRef image);
void decode_division_ratio(const ParamDef& def, EepromImageRef image);
void encode_doubled_number(const ParamDef& def, EepromImageRef image);
void decode_doubled_number(const ParamDef& def, EepromImageRef image);
void encode_tone_pair(const ParamDef& def, EepromImageRef image);
void decode_tone_pair(const ParamDef& def, EepromImageRef image);
void encode_two_byte_choice_code(const ParamDef& def, EepromImageRef image);
void decode_two_byte_choice_code(const ParamDef& def, EepromImageRef image);
void encode_decode_tone_table(const ParamDef& def, EepromImageRef image);
void decode_decode_tone_table(const ParamDef& def, EepromImageRef image);
void encode_number_array(const ParamDef& def, EepromImageRef image);
void decode_number_array(const ParamDef& def, EepromImageRef image);

}  // namespace quillon::codec
