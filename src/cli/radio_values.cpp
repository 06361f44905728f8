#include "cli/radio_values.h"

#include <algorithm>
#include <string>

#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "planning/band_table.h"
#include "radio/upload_radio.h"

namespace quillon {

std::vector<ValueDifference> radio_value_differences(RadioId v, std::span<const uint8_t> radio,
                                                     const EepromImage& expected_image,
                                                     const std::vector<ShownValue>& expected) {
    const std::string order_code(enhanced::order_code().text().text());
    EepromImage& image = eeprom_image();
    image = expected_image;
    const size_t size = std::min(radio.size(), image.size());
    std::copy(radio.begin() + SERIAL_NUMBER_BYTES, radio.begin() + static_cast<long>(size),
              image.begin() + SERIAL_NUMBER_BYTES);
    decode_radio_values(v);
    char* rebuilt = enhanced::order_code().text().data();
    for (size_t i = 0; i < order_code.size(); ++i)
        if (rebuilt[i] == '?') rebuilt[i] = order_code[i];
    // An antenna pair that names no band ("00", "0?") leaves the product ID's antenna digits
    // as they were, and no radio can say "none": what the radio gives back there is not a
    // value programming failed to keep.
    if (order_code.size() > OC_ANTENNA + 1 &&
        find_band_by_code(order_code[OC_ANTENNA], order_code[OC_ANTENNA + 1]) < 0) {
        rebuilt[OC_ANTENNA] = order_code[OC_ANTENNA];
        rebuilt[OC_ANTENNA + 1] = order_code[OC_ANTENNA + 1];
    }
    return compare_shown(expected, shown_values());
}

}  // namespace quillon
