/*
 * Holds the one working image and moves values between an image and the parameter rows of a save
 * list, leaving the work on each row to to_eeprom and from_eeprom. Separate checks judge an image
 * by its customisation byte, whose address and mask depend on the layout, and by its product pair.
 * The warning handler is shared state like the image, so it has to be installed before an encoding
 * whose warnings should be seen.
 */
#include "radio/codec/eeprom_image.h"

#include "params/save_lists.h"
#include "radio/codec/codec_support.h"

namespace quillon {

namespace {

// Constant initialisation makes the image usable even from the constructors of other static
// objects.
constinit EepromImage image_bytes{};
constinit CodecWarning warning_handler = nullptr;

// The "Customisation" byte under its test mask, and the first digit pair of the
// "Product ID code" default of each kind of set.
constexpr uint8_t STANDARD_CUSTOMISATION_TEST_MASK = 0xE0;
constexpr uint8_t STANDARD_PRODUCT_PAIR = 0x51;
constexpr uint8_t ENHANCED_CUSTOMISATION_TEST_MASK = 0xFD;
constexpr uint8_t ENHANCED_PRODUCT_PAIR = 0x61;
constexpr uint8_t CUSTOMISATION_ENABLED_BITS = 0xC0;
constexpr int PRODUCT_ID_BYTE = 4;

}  // namespace

EepromImage& eeprom_image() { return image_bytes; }

void reset_eeprom_image() { image_bytes.fill(0); }

void set_codec_warning(CodecWarning handler) { warning_handler = handler; }

namespace codec {

void warn(const char* text) {
    if (warning_handler != nullptr) warning_handler(text);
}

}  // namespace codec

// List order matters where rows overlap: a later row overwrites what an earlier one wrote.
void encode_image(EepromImageRef image, SaveList list) {
    for (const ParamDef* def : list)
        if (def != nullptr) to_eeprom(*def, image);
}

void decode_image(EepromImageRef image, SaveList list) {
    for (const ParamDef* def : list)
        if (def != nullptr) from_eeprom(*def, image);
}

bool customisation_enabled(EepromImageRef image, ImageLayout layout) {
    // The mask 0xE0 ignores the low five bits, so 0xC0 to 0xDF pass and 0xE0 fails.
    if (layout == LAYOUT_STANDARD)
        return (image[STANDARD_CUSTOMISATION_BYTE] & STANDARD_CUSTOMISATION_TEST_MASK) == CUSTOMISATION_ENABLED_BITS;
    // The mask 0xFD ignores bit 1 alone, so just 0xC0 and 0xC2 pass.
    return (image[ENHANCED_CUSTOMISATION_BYTE] & ENHANCED_CUSTOMISATION_TEST_MASK) == CUSTOMISATION_ENABLED_BITS;
}

bool layout_of_product_pair(EepromImageRef image, ImageLayout& layout) {
    // Returns before layout is assigned, so the caller's value survives an unknown pair.
    if (image[PRODUCT_ID_BYTE] != STANDARD_PRODUCT_PAIR && image[PRODUCT_ID_BYTE] != ENHANCED_PRODUCT_PAIR)
        return false;
    layout = image[PRODUCT_ID_BYTE] == STANDARD_PRODUCT_PAIR ? LAYOUT_STANDARD : LAYOUT_ENHANCED;
    return true;
}

bool image_valid_for_set(EepromImageRef image, ImageLayout layout) {
    ImageLayout named = LAYOUT_STANDARD;
    return customisation_enabled(image, layout) && layout_of_product_pair(image, named) && named == layout;
}

SerialNumber serial_of(std::span<const uint8_t> content) {
    SerialNumber serial{};
    for (size_t i = 0; i < serial.size() && i < content.size(); ++i) serial[i] = content[i];
    return serial;
}

std::string serial_text(const SerialNumber& serial) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : serial) {
        text += DIGITS[b >> 4];
        text += DIGITS[b & 0x0F];
    }
    return text;
}

SaveList image_save_list(ImageLayout layout) {
    return layout == LAYOUT_STANDARD ? standard_save_list() : enhanced_save_list();
}

}  // namespace quillon
