// Values with a packing of their own: the synthesiser reference division, the call alert
// duration, the tone nibble pairs of both systems, the tone bursts, the custom decode tone
// table with its check sums, and plain arrays of numbers.
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "planning/synth_tables.h"
#include "radio/codec/codec_support.h"
#include "radio/codec/eeprom_codecs.h"

namespace quillon::codec {

namespace {

// "Custom decode tones": 16 tones, two sums the radio checks, 18 tones more.
constexpr int DECODE_TONES_FIRST = 16;
constexpr int DECODE_SUM_ALL = 16;    // items 1 to 15
constexpr int DECODE_SUM_FIRST = 17;  // items 1 to 7
constexpr int DECODE_SUM_FIRST_LAST_ITEM = 7;

// Where the second byte of the division ratio holds its bits 0 to 4.
constexpr uint8_t DIVISION_LOW_BITS = 0xF8;

// The second-system row that shares the first row's number and byte.
const ParamDef* second_system_row(const ParamDef& first) {
    ParamTable table = enhanced::table();
    for (size_t i = 0; i + 1 < table.size(); ++i)
        if (&table[i] == &first)
            return table[i + 1].param_no == first.param_no ? &table[i + 1] : nullptr;
    return nullptr;
}

// Ratio 0 has no common reference. An Enhanced set then takes each channel's own step, in
// the decoding as in the encoding, which goes by "Variable"; a Standard set knows none.
void decode_reference_and_tcxo(uint16_t ratio, bool enhanced_set) {
    ChoiceValue& reference = enhanced::reference_frequency().choice();
    ChoiceValue& tcxo = enhanced::tcxo_frequency().choice();
    if (ratio == 0) {
        reference.set_index(enhanced_set ? REFERENCE_VARIABLE : 0);
        tcxo.set_index(0);
        return;
    }
    int t = 0;
    if (const int s = reference_of_ratio(ratio, t); s >= 0) {
        reference.set_index(s);
        tcxo.set_index(t);
    }
}

}  // namespace

// Bits 13 to 15 of the ratio have no place in the radio, and the low three bits of the
// second byte belong to no value. Bit 0 goes where the decoding reads it: an odd ratio
// read from a radio (no step and TCXO of ours make one) goes back as it was, or the next
// upload would read every channel with another step.
void encode_division_ratio(const ParamDef& def, EepromImageRef image) {
    const unsigned ratio = def.number().value;
    image[def.eeprom_addr] = static_cast<uint8_t>(ratio >> 5);
    uint8_t& low = image[def.eeprom_addr + 1u];
    low = merge_masked(low, (ratio & 0x1F) << 3, DIVISION_LOW_BITS);
}

// The ratio names the reference step and the TCXO that divides down to it. A Standard
// image is decoded into the Standard picture, which the Enhanced one is then filled from:
// the TCXO goes into both, or that conversion would put back the one held before.
void decode_division_ratio(const ParamDef& def, EepromImageRef image) {
    const uint16_t ratio = static_cast<uint16_t>((image[def.eeprom_addr] << 5) + (image[def.eeprom_addr + 1u] >> 3));
    def.number().value = ratio;
    decode_reference_and_tcxo(ratio, &def == &enhanced::synth_ref_division());
    if (&def == &standard::synth_ref_division())
        standard::tcxo_frequency().choice().set_index(enhanced::tcxo_frequency().choice().index);
}

void encode_doubled_number(const ParamDef& def, EepromImageRef image) {
    const NumberValue& n = def.number();
    uint8_t& byte = image[def.eeprom_addr];
    byte = merge_masked(byte, 2u * n.value, byte_mask(n.mask));
}

void decode_doubled_number(const ParamDef& def, EepromImageRef image) {
    NumberValue& n = def.number();
    n.value = static_cast<uint16_t>((image[def.eeprom_addr] & byte_mask(n.mask)) >> 1);
}

// The first-system row carries both nibbles; its partner has no operations of its own.
void encode_tone_pair(const ParamDef& def, EepromImageRef image) {
    const ParamDef* second = second_system_row(def);
    const unsigned high = second != nullptr ? second->number().value : 0;
    image[def.eeprom_addr] = static_cast<uint8_t>((def.number().value & 0x0F) | high << 4);
}

void decode_tone_pair(const ParamDef& def, EepromImageRef image) {
    const uint8_t byte = image[def.eeprom_addr];
    def.number().value = byte & 0x0F;
    if (const ParamDef* second = second_system_row(def)) second->number().value = byte >> 4;
}

void encode_two_byte_choice_code(const ParamDef& def, EepromImageRef image) {
    const uint16_t code = def.choice().chosen().code;
    image[def.eeprom_addr] = static_cast<uint8_t>(code >> 8);
    image[def.eeprom_addr + 1u] = static_cast<uint8_t>(code);
}

void decode_two_byte_choice_code(const ParamDef& def, EepromImageRef image) {
    ChoiceValue& c = def.choice();
    c.set_index(last_item_with_code(c.choices, image[def.eeprom_addr] << 8 | image[def.eeprom_addr + 1u]));
}

// Encoding fills the two sums into the value before they go out.
void encode_decode_tone_table(const ParamDef& def, EepromImageRef image) {
    WordListValue& list = def.word_list();
    auto& items = list.items;
    items[DECODE_SUM_ALL] = 0;
    items[DECODE_SUM_FIRST] = 0;
    for (int i = 0; i < DECODE_TONES_FIRST; ++i) {
        image[def.eeprom_addr + static_cast<size_t>(i)] = static_cast<uint8_t>(items[i]);
        if (i >= 1) items[DECODE_SUM_ALL] = static_cast<uint16_t>(items[DECODE_SUM_ALL] + items[i]);
        if (i >= 1 && i <= DECODE_SUM_FIRST_LAST_ITEM)
            items[DECODE_SUM_FIRST] = static_cast<uint16_t>(items[DECODE_SUM_FIRST] + items[i]);
    }
    for (int i = DECODE_SUM_ALL; i < list.count; ++i)
        image[def.eeprom_addr + static_cast<size_t>(i)] = static_cast<uint8_t>(items[i]);
}

// The sums are not read back.
void decode_decode_tone_table(const ParamDef& def, EepromImageRef image) {
    WordListValue& list = def.word_list();
    const uint8_t mask = byte_mask(list.mask);
    for (int i = 0; i < list.count; ++i) {
        if (i == DECODE_SUM_ALL || i == DECODE_SUM_FIRST) continue;
        list.items[i] = image[def.eeprom_addr + static_cast<size_t>(i)] & mask;
    }
}

// Items of a 16-bit type take two bytes each, high byte first.
void encode_number_array(const ParamDef& def, EepromImageRef image) {
    const WordListValue& list = def.word_list();
    const uint8_t mask = byte_mask(list.mask);
    size_t addr = def.eeprom_addr;
    for (int i = 0; i < list.count; ++i) {
        const uint16_t item = list.items[i];
        if (is_word_type(def.type)) {
            image[addr++] = static_cast<uint8_t>(item >> 8);
            image[addr++] = static_cast<uint8_t>(item);
        } else {
            image[addr] = merge_masked(image[addr], item, mask);
            ++addr;
        }
    }
}

void decode_number_array(const ParamDef& def, EepromImageRef image) {
    WordListValue& list = def.word_list();
    const uint8_t mask = byte_mask(list.mask);
    size_t addr = def.eeprom_addr;
    for (int i = 0; i < list.count; ++i) {
        uint16_t item = image[addr++] & mask;
        if (is_word_type(def.type)) item = static_cast<uint16_t>((item << 8) + image[addr++]);
        list.items[i] = item;
    }
}

}  // namespace quillon::codec
