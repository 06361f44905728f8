// The working image of the radio's EEPROM and the codec that fills it from the parameter
// values and takes them out of it again, row by row along a save list.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "params/param_def.h"
#include "radio/codec/param_codecs.h"

namespace quillon {

// Bytes 0 to 3 hold the radio's serial number, which the program reads and never writes.
inline constexpr int SERIAL_NUMBER_BYTES = 4;
// Where each layout keeps its "Customisation" byte, the commit flag of a programming run.
inline constexpr int STANDARD_CUSTOMISATION_BYTE = 7;
inline constexpr int ENHANCED_CUSTOMISATION_BYTE = 34;

// The array index is the EEPROM address.
using EepromImage = std::array<uint8_t, EEPROM_IMAGE_SIZE>;

// An image as a file or a radio gives it: one block or both.
struct ImageBytes {
    EepromImage bytes{};
    int size = 0;  // 256 or 512
};

using SerialNumber = std::array<uint8_t, SERIAL_NUMBER_BYTES>;
// The serial number at the start of a content (zeros where the content is shorter).
SerialNumber serial_of(std::span<const uint8_t> content);
// Its hexadecimal digits, "0A1B2C3D", as the backups and the audit log name it.
std::string serial_text(const SerialNumber& serial);

// Which of the two layouts an image holds; nothing in the image says so, the caller knows
// it from the radio's type.
enum ImageLayout : uint8_t {
    LAYOUT_STANDARD,  // HQ520
    LAYOUT_ENHANCED,  // HQ521, HQ523
};

// The one image shared by programming, upload, the EEPROM page and the report.
EepromImage& eeprom_image();
// All 512 bytes zero, as at start-up.
void reset_eeprom_image();

// Runs every row's to_eeprom (encode) or from_eeprom (decode) in list order. Encoding
// writes only the bits the rows cover; every other bit keeps what it held. Encoding is not
// free of effects on the values: it fills the two sums of "Custom decode tones" and may
// replace blank or hidden Standard identities by their defaults.
void encode_image(EepromImageRef image, SaveList list);
void decode_image(EepromImageRef image, SaveList list);

// The codec draws nothing: a warning it meets while encoding (a channel whose reference
// step is zero) goes to the handler installed here, which start-up makes the warning box.
// Without one the warning is dropped.
using CodecWarning = void (*)(const char* text);
void set_codec_warning(CodecWarning handler);

// True when the image holds an enabled customisation of the given kind of set: its
// "Customisation" byte enabled and its product pair (byte 4) the layout's.
bool image_valid_for_set(EepromImageRef image, ImageLayout layout);
// The layout's "Customisation" byte alone holds " Enabled", whatever the product pair.
bool customisation_enabled(EepromImageRef image, ImageLayout layout);
// The layout the product pair (byte 4) names; false when it names neither.
bool layout_of_product_pair(EepromImageRef image, ImageLayout& layout);

// The save list that builds and decodes an image of the layout.
SaveList image_save_list(ImageLayout layout);

}  // namespace quillon
