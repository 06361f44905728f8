// The EEPROM encodings of parameter rows, by the encoding each row names.
#include "radio/codec/param_codecs.h"

#include <array>

#include "params/param_def.h"
#include "radio/codec/eeprom_codecs.h"

namespace quillon {

namespace {

// The row is const in both directions, yet decoding changes its value: accessors such as
// def.text() hand out a mutable reference from a const row.
struct EepromCodec {
    void (*to_eeprom)(const ParamDef&, EepromImageRef image);
    void (*from_eeprom)(const ParamDef&, EepromImageRef image);
};

// A null entry is an absent operation: the image and the value stay as they are.
constexpr std::array<EepromCodec, EE_COUNT> EEPROM_CODECS = [] {
    using namespace codec;
    // Value initialisation leaves both pointers null in each entry not assigned below. Entries are
    // set by enumerator, so reordering the encodings cannot pair a row with the wrong functions.
    std::array<EepromCodec, EE_COUNT> codecs{};
    codecs[EE_MASKED_NUMBER] = {encode_masked_number, decode_masked_number};
    codecs[EE_FLAG] = {encode_flag, decode_flag};
    codecs[EE_CHOICE_CODE] = {encode_choice_code, decode_choice_code};
    codecs[EE_SYNTH_WORD_STANDARD] = {encode_synth_word_standard, decode_synth_word_standard};
    codecs[EE_SYNTH_WORD_ENHANCED] = {encode_synth_word_enhanced, decode_synth_word_enhanced};
    codecs[EE_TONE_CODE] = {encode_tone_code, decode_tone_code};
    codecs[EE_CHANNEL_FLAG] = {encode_channel_flag, decode_channel_flag};
    codecs[EE_STANDARD_VCO_FLAG] = {encode_standard_vco_flag, decode_standard_vco_flag};
    codecs[EE_CHANNEL_REFERENCE] = {encode_channel_reference, decode_channel_reference};
    codecs[EE_CHANNEL_BYTE] = {encode_channel_byte, decode_channel_byte};
    codecs[EE_DIGIT_PAIRS] = {encode_digit_pairs, decode_digit_pairs};
    codecs[EE_DIGIT_PAIRS_STD_IDENTITY] = {encode_standard_identity, decode_standard_identity};
    // The plain encoder serves here because it sends a space as F, which is the trailing blank the
    // decoder cuts off again.
    codecs[EE_DIGIT_PAIRS_STD_SEQUENCE] = {encode_digit_pairs, decode_standard_sequence};
    // V is no hexadecimal digit, so the plain encoder sends status places as F: "123V" becomes
    // 0x12 0x3F. The decoder puts them back from the status digits choice.
    codecs[EE_DIGIT_PAIRS_STD_STATUS_TAIL] = {encode_digit_pairs, decode_standard_status_sequence};
    codecs[EE_REVERSED_DIGIT_PAIRS] = {encode_reversed_digit_pairs, decode_reversed_digit_pairs};
    codecs[EE_SELCALL_IDENTITY_SYMBOLS] = {encode_selcall_identity, decode_selcall_identity};
    codecs[EE_SELCALL_SEQUENCE_SYMBOLS] = {encode_selcall_sequence, decode_selcall_sequence};
    codecs[EE_DIVISION_RATIO] = {encode_division_ratio, decode_division_ratio};
    codecs[EE_DOUBLED_NUMBER] = {encode_doubled_number, decode_doubled_number};
    codecs[EE_TONE_PAIR] = {encode_tone_pair, decode_tone_pair};
    codecs[EE_TWO_BYTE_CHOICE_CODE] = {encode_two_byte_choice_code, decode_two_byte_choice_code};
    codecs[EE_DECODE_TONE_TABLE] = {encode_decode_tone_table, decode_decode_tone_table};
    codecs[EE_NUMBER_ARRAY] = {encode_number_array, decode_number_array};
    return codecs;
}();

}  // namespace

// Every encoding but EE_NONE has both directions.
bool has_eeprom_op(const ParamDef& def) {
    // The image comparison asks this before it encodes a row on scratch images. An entry with one
    // direction alone would count as having none, though to_eeprom or from_eeprom would still run
    // it.
    return EEPROM_CODECS[def.eeprom].to_eeprom != nullptr &&
           EEPROM_CODECS[def.eeprom].from_eeprom != nullptr;
}

// The encoding indexes the table without a range check, so def.eeprom must be below EE_COUNT.
void to_eeprom(const ParamDef& def, EepromImageRef image) {
    if (const auto op = EEPROM_CODECS[def.eeprom].to_eeprom) op(def, image);
}

void from_eeprom(const ParamDef& def, EepromImageRef image) {
    if (const auto op = EEPROM_CODECS[def.eeprom].from_eeprom) op(def, image);
}

}  // namespace quillon
