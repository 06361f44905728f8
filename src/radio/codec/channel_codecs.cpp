// The per-channel values that share the channel records with the synthesiser words: CTCSS
// tone codes, channel flags, the channel's own reference step and the channel bytes.
#include <iterator>

#include "params/enhanced_table.h"
#include "radio/codec/codec_support.h"
#include "radio/codec/eeprom_codecs.h"

namespace quillon::codec {

namespace {

// The tone code the CTCSS decoder and encoder take for each tone number 0 to 38.
constexpr uint8_t CTCSS_CODES[] = {
    0x30, 0x3F, 0x1F, 0x3E, 0x0F, 0x3D, 0x1E, 0x3C, 0x0E, 0x3B,  //  0 to  9
    0x1D, 0x3A, 0x0D, 0x1C, 0x0C, 0x1B, 0x0B, 0x1A, 0x0A, 0x19,  // 10 to 19
    0x09, 0x18, 0x08, 0x17, 0x07, 0x16, 0x06, 0x15, 0x05, 0x14,  // 20 to 29
    0x04, 0x13, 0x03, 0x12, 0x02, 0x11, 0x01, 0x10, 0x00,        // 30 to 38
};
constexpr int CTCSS_TONES = static_cast<int>(std::size(CTCSS_CODES));
constexpr uint8_t TONE_CODE_MASK = 0x3F;
constexpr uint8_t STANDARD_VCO_MASK = 0x40;
constexpr uint8_t OWN_REFERENCE = 0x80;  // the channel uses its own reference step

// A tone number outside the table is sent as tone 0, like a channel without a tone.
uint8_t ctcss_code(unsigned tone) { return CTCSS_CODES[tone < CTCSS_TONES ? tone : 0]; }

// The tone number of a code; 0 for a code of none of the tones.
uint8_t ctcss_tone(unsigned code) {
    for (int k = 0; k < CTCSS_TONES; ++k)
        if (CTCSS_CODES[k] == code) return static_cast<uint8_t>(k);
    return 0;
}

void encode_flags(const ParamDef& def, EepromImageRef image, int record_size, uint8_t mask) {
    const FlagTableValue& table = def.flag_table();
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        uint8_t& byte = channel_byte(image, def, i, record_size);
        byte = merge_masked(byte, flag_bits(table.flags[i]), mask);
    }
}

void decode_flags(const ParamDef& def, EepromImageRef image, int record_size, uint8_t mask) {
    FlagTableValue& table = def.flag_table();
    for (int i = 0; i < CHANNEL_COUNT; ++i)
        table.flags[i] = (channel_byte(image, def, i, record_size) & mask) != 0 ? DECODED_CHANNEL_FLAG_SET : 0;
}

}  // namespace

void encode_tone_code(const ParamDef& def, EepromImageRef image) {
    const ToneTableValue& table = def.tone_table();
    const int in_use = channels_in_use();
    const int record_size = channel_record_size();
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        uint8_t& byte = channel_byte(image, def, i, record_size);
        byte = merge_masked(byte, ctcss_code(i < in_use ? table.tones[i] : 0), TONE_CODE_MASK);
    }
}

void decode_tone_code(const ParamDef& def, EepromImageRef image) {
    ToneTableValue& table = def.tone_table();
    const int in_use = channels_in_use();
    const int record_size = channel_record_size();
    for (int i = 0; i < CHANNEL_COUNT; ++i)
        table.tones[i] = i < in_use ? ctcss_tone(channel_byte(image, def, i, record_size) & TONE_CODE_MASK) : 0;
}

void encode_channel_flag(const ParamDef& def, EepromImageRef image) {
    encode_flags(def, image, channel_record_size(), byte_mask(def.flag_table().mask));
}

void decode_channel_flag(const ParamDef& def, EepromImageRef image) {
    decode_flags(def, image, channel_record_size(), byte_mask(def.flag_table().mask));
}

void encode_standard_vco_flag(const ParamDef& def, EepromImageRef image) {
    encode_flags(def, image, STANDARD_RECORD_SIZE, STANDARD_VCO_MASK);
}

void decode_standard_vco_flag(const ParamDef& def, EepromImageRef image) {
    decode_flags(def, image, STANDARD_RECORD_SIZE, STANDARD_VCO_MASK);
}

// Rewrites the whole channel flags byte: the flags that share it are encoded after it.
void encode_channel_reference(const ParamDef& def, EepromImageRef image) {
    const ChoiceTableValue& table = def.choice_table();
    const bool one_reference = enhanced::synth_ref_division().number().value != 0;
    const int count = choice_count(table.choices);
    const int record_size = channel_record_size();
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        const int index = table.indexes[i] < count ? table.indexes[i] : 0;
        channel_byte(image, def, i, record_size) =
            one_reference ? 0 : static_cast<uint8_t>((table.choices[index].code & table.mask) | OWN_REFERENCE);
    }
}

void decode_channel_reference(const ParamDef& def, EepromImageRef image) {
    ChoiceTableValue& table = def.choice_table();
    const int record_size = channel_record_size();
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        const int found = last_item_with_code(table.choices, channel_byte(image, def, i, record_size) & byte_mask(table.mask));
        if (found >= 0) table.indexes[i] = static_cast<uint16_t>(found);
    }
}

void encode_channel_byte(const ParamDef& def, EepromImageRef image) {
    const WordListValue& list = def.word_list();
    const int record_size = channel_record_size();
    for (int i = 0; i < CHANNEL_COUNT && i < list.count; ++i)
        channel_byte(image, def, i, record_size) = static_cast<uint8_t>(list.items[i] & 0xFF);
}

void decode_channel_byte(const ParamDef& def, EepromImageRef image) {
    WordListValue& list = def.word_list();
    const int record_size = channel_record_size();
    for (int i = 0; i < CHANNEL_COUNT && i < list.count; ++i)
        list.items[i] = channel_byte(image, def, i, record_size) & byte_mask(list.mask);
}

}  // namespace quillon::codec
