// Comparing an image with what a radio holds, byte by byte, and naming the parameters a
// byte belongs to, for reports such as
//   0x02B expected 0x5E found 0x5F  TX frequencies [channel 1]
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "params/param_def.h"
#include "radio/codec/eeprom_image.h"

namespace quillon {

struct ByteDifference {
    uint16_t address;
    uint8_t expected;
    uint8_t found;
};

struct ImageDifferences {
    std::array<ByteDifference, EEPROM_IMAGE_SIZE> list{};
    int count = 0;
};

// The bits of each image byte that the rows of the list write, with the values as they
// stand (the channel record size follows "Radio Type"). Encoding the rows on scratch
// images may change values as encoding does (see encode_image).
using ByteMasks = std::array<uint8_t, EEPROM_IMAGE_SIZE>;
ByteMasks covered_bits(SaveList list);

// Appends every byte of [first, last] where found differs from expected under mask (all
// bits when mask is null).
void compare_images(const uint8_t* expected, const uint8_t* found, int first, int last, const ByteMasks* mask,
                    ImageDifferences& out);

// The parameters of the list whose bits of the byte differ ("TX frequencies [channel 3]",
// several joined by ", "), or "-" when no row covers them; written to out.
void name_difference(SaveList list, const ByteDifference& d, char* out, size_t size);

// One report line, without a line end:
// "0xADDR expected 0xEE found 0xFF  PARAMETER [channel N]".
void format_difference(SaveList list, const ByteDifference& d, char* out, size_t size);

}  // namespace quillon
