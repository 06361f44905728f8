#include "radio/codec/image_compare.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "params/texts.h"
#include "radio/codec/codec_support.h"

namespace quillon {

namespace {

// The bits one row writes into each byte. A bit the row writes differs from the fill in
// one of the two scratch images whatever its value.
ByteMasks row_bits(const ParamDef& def) {
    EepromImage zeros{};
    EepromImage ones;
    ones.fill(0xFF);
    to_eeprom(def, zeros);
    to_eeprom(def, ones);
    ByteMasks bits{};
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(zeros[i] | static_cast<uint8_t>(~ones[i]));
    return bits;
}

// The channel whose record holds the address, for rows kept per channel; 0 for others.
int channel_of(const ParamDef& def, int address) {
    int record = 0;
    switch (def.eeprom) {
    case EE_SYNTH_WORD_STANDARD:
    case EE_STANDARD_VCO_FLAG:
        record = codec::STANDARD_RECORD_SIZE;
        break;
    case EE_SYNTH_WORD_ENHANCED:
        record = codec::ENHANCED_RECORD_SIZE;
        break;
    case EE_TONE_CODE:
    case EE_CHANNEL_FLAG:
    case EE_CHANNEL_REFERENCE:
    case EE_CHANNEL_BYTE:
        record = codec::channel_record_size();
        break;
    default:
        return 0;
    }
    if (address < def.eeprom_addr) return 0;
    return (address - def.eeprom_addr) / record + 1;
}

}  // namespace

ByteMasks covered_bits(SaveList list) {
    ByteMasks all{};
    for (const ParamDef* def : list) {
        if (!has_eeprom_op(*def)) continue;
        const ByteMasks bits = row_bits(*def);
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(all[i] | bits[i]);
    }
    return all;
}

void compare_images(const uint8_t* expected, const uint8_t* found, int first, int last, const ByteMasks* mask,
                    ImageDifferences& out) {
    for (int a = first; a <= last && a < EEPROM_IMAGE_SIZE; ++a) {
        const uint8_t m = mask != nullptr ? (*mask)[static_cast<size_t>(a)] : 0xFF;
        if (((expected[a] ^ found[a]) & m) == 0) continue;
        if (out.count < static_cast<int>(out.list.size()))
            out.list[static_cast<size_t>(out.count++)] = {static_cast<uint16_t>(a), expected[a], found[a]};
    }
}

namespace {

// The name of a row. The second value of a pair ("s" for the second tone system, "/"
// between the bands, or nothing) has a label that only completes its partner's, the full
// row before it: it is named as the page joins the two ("Noise thresholds", "TX/RX Band").
std::string row_name(std::string_view label, std::string_view partner) {
    if (label.size() >= 2) return std::string(label);
    std::string name(partner);
    if (label.size() == 1 && ((label[0] >= 'a' && label[0] <= 'z') || (label[0] >= 'A' && label[0] <= 'Z')))
        name += label;
    return name;
}

}  // namespace

void name_difference(SaveList list, const ByteDifference& d, char* out, size_t size) {
    size_t used = 0;
    if (size > 0) out[0] = '\0';
    const uint8_t differing = static_cast<uint8_t>(d.expected ^ d.found);
    // Several rows may share one name (the selcall flags of both systems): name it once.
    std::vector<std::pair<std::string, int>> named;
    std::string_view partner;
    for (const ParamDef* def : list) {
        const std::string_view label = trimmed(def->label, " :");
        const std::string name = row_name(label, partner);
        if (label.size() >= 2) partner = label;
        if (!has_eeprom_op(*def) || name.empty()) continue;
        const uint8_t bits = row_bits(*def)[d.address];
        if ((bits & differing) == 0) continue;
        const int channel = channel_of(*def, d.address);
        if (std::find(named.begin(), named.end(), std::make_pair(name, channel)) != named.end()) continue;
        named.emplace_back(name, channel);
        char part[96];
        if (channel > 0)
            std::snprintf(part, sizeof part, "%s [channel %d]", name.c_str(), channel);
        else
            std::snprintf(part, sizeof part, "%s", name.c_str());
        const int n = std::snprintf(out + used, size - used, "%s%s", used > 0 ? ", " : "", part);
        if (n < 0 || used + static_cast<size_t>(n) >= size) break;
        used += static_cast<size_t>(n);
    }
    if (used == 0) std::snprintf(out, size, "-");
}

void format_difference(SaveList list, const ByteDifference& d, char* out, size_t size) {
    char names[256];
    name_difference(list, d, names, sizeof names);
    std::snprintf(out, size, "0x%03X expected 0x%02X found 0x%02X  %s", d.address, d.expected, d.found, names);
}

}  // namespace quillon
