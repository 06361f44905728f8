/*
 * Finds the label for an EEPROM byte by walking the layout's save list and testing the address
 * against the span of each row. The span follows from the row's codec and the bits from its mask,
 * so rows that share a byte can be told apart. The widths repeat what the codecs write: a codec
 * that changes its byte count needs the same change here.
 */
#include "radio/eeprom_map.h"

#include <algorithm>
#include <string_view>
#include <variant>

#include "params/param_types.h"
#include "params/param_values.h"

namespace quillon {

namespace {

struct Extent {
    int record = 0;  // channel record size; 0 for a row of its own
    int width = 1;   // bytes, within each record for a channel row
};

Extent extent_of(const ParamDef& def, ImageLayout layout) {
    // These codecs serve both layouts, so the record size has to come from the layout; the
    // synthesiser word codecs fix their own.
    const int channel_record = layout == LAYOUT_STANDARD ? 6 : 9;
    switch (def.eeprom) {
    case EE_NONE: return {0, 0};
    case EE_SYNTH_WORD_STANDARD: return {6, 3};
    case EE_STANDARD_VCO_FLAG: return {6, 1};
    case EE_SYNTH_WORD_ENHANCED: return {9, 3};
    case EE_TONE_CODE:
    case EE_CHANNEL_FLAG:
    case EE_CHANNEL_REFERENCE:
    case EE_CHANNEL_BYTE: return {channel_record, 1};
    case EE_DIGIT_PAIRS:
    case EE_DIGIT_PAIRS_STD_IDENTITY:
    case EE_DIGIT_PAIRS_STD_SEQUENCE:
    case EE_DIGIT_PAIRS_STD_STATUS_TAIL: return {0, std::min((def.text().capacity() + 1) / 2, 8)};
    case EE_REVERSED_DIGIT_PAIRS: return {0, def.text().capacity() / 2};
    case EE_SELCALL_IDENTITY_SYMBOLS: return {0, 17};
    case EE_SELCALL_SEQUENCE_SYMBOLS: return {0, 20};
    case EE_DIVISION_RATIO:
    case EE_TWO_BYTE_CHOICE_CODE: return {0, 2};
    // 16 tones, 2 sums and 18 tones, one byte each.
    case EE_DECODE_TONE_TABLE: return {0, 36};
    case EE_NUMBER_ARRAY: return {0, def.word_list().count * (is_word_type(def.type) ? 2 : 1)};
    default: return {0, 1};
    }
}

// The bits of a one-byte value; a wider value takes whole bytes.
uint8_t bits_of(const ParamDef& def, const Extent& e, int offset) {
    if (e.width == 3) return offset == 2 ? 0x80 : 0xFF;  // the synthesiser word's last bit
    if (e.width != 1) return 0xFF;
    return std::visit(
        [](const auto& v) -> uint8_t {
            if constexpr (requires { v->mask; }) return static_cast<uint8_t>(v->mask & 0xFF);
            else return 0xFF;
        },
        def.value);
}

}  // namespace

std::string eeprom_byte_owner(ImageLayout layout, int address, uint8_t bits) {
    std::string first;
    for (const ParamDef* def : image_save_list(layout)) {
        if (!def->has_value()) continue;
        const Extent e = extent_of(*def, layout);
        const int from = address - def->eeprom_addr;
        // A negative distance must go before the division: -1 / 9 is 0 and would pass as the first
        // channel.
        if (e.width == 0 || from < 0) continue;
        int channel = -1;
        int offset = from;
        if (e.record > 0) {
            // With 9-byte records, distance 20 gives channel 2, offset 2: the third byte of the
            // record labelled channel 3.
            channel = from / e.record;
            offset = from % e.record;
            if (channel >= CHANNEL_COUNT) continue;
        }
        if (offset >= e.width) continue;
        const uint8_t row_bits = bits_of(*def, e, offset);
        if (row_bits == 0) continue;  // a value that rides on the byte without owning a bit
        std::string_view label = def->label;
        while (!label.empty() && (label.back() == ' ' || label.back() == ':')) label.remove_suffix(1);
        while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
        std::string name(label);
        if (channel >= 0) name += " [channel " + std::to_string(channel + 1) + "]";
        if ((row_bits & bits) != 0) return name;
        // Kept in case no covering row owns one of the bits asked for.
        if (first.empty()) first = name;
    }
    return first;
}

}  // namespace quillon
