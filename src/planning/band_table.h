// The frequency bands an order code can name, in table order; searches run from the
// first entry and stop at the first match.
#pragma once

#include <cstdint>
#include <string_view>

namespace quillon {

struct BandDef {
    uint8_t band_number;  // stored in the band parameters and in the EEPROM
    char code[3];         // two letters
    uint32_t lower_edge;  // hertz, inclusive
    uint32_t upper_edge;  // hertz, inclusive

    std::string_view code_text() const { return {code, 2}; }
    bool covers(uint32_t f) const { return f >= lower_edge && f <= upper_edge; }
};

inline constexpr int BAND_COUNT = 18;
extern const BandDef BAND_TABLE[BAND_COUNT];

// The position (0..17) of the first entry with the two-letter code, or -1.
int find_band_by_code(char first, char second);
// The position of the first entry with the band number, or -1.
int find_band_by_number(uint8_t band_number);

}  // namespace quillon
