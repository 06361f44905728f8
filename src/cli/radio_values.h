// What a radio holds, value by value, as the pages show it: the proof behind verify that a
// value programming could not keep never passes for its bytes being alike.
#pragma once

#include <span>
#include <vector>

#include "cli/data_diff.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/eeprom_link.h"

namespace quillon {

// The radio's content (of a radio of type v, holding a valid customisation) decoded as an
// upload decodes it, over the values now held, which are those expected, so that what no
// radio holds keeps its expected value: the customer's texts, the serial number
// programming never writes (bytes 0 to 3 are taken from expected_image), the order code's
// characters the image has no room for, an antenna pair that names no band. Every value the pages then show that differs from
// expected, which shown_values() gave. The values and the shared image are left as decoded.
std::vector<ValueDifference> radio_value_differences(RadioId v, std::span<const uint8_t> radio,
                                                     const EepromImage& expected_image,
                                                     const std::vector<ShownValue>& expected);

}  // namespace quillon
