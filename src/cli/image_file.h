// EEPROM image files: the raw bytes (.bin, 256 or 512 of them) or Intel HEX (.hex,
// records of types 00 to 05 with their checksums), chosen by the extension unless the
// format is given.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "radio/codec/eeprom_image.h"

namespace quillon {

enum ImageFormat : uint8_t {
    IMAGE_FORMAT_NONE,  // not an image file name
    IMAGE_FORMAT_BIN,
    IMAGE_FORMAT_HEX,
};

// By the extension, in any case: ".bin" and ".hex"; NONE for any other name.
ImageFormat image_format_of(std::string_view path);
// "bin" or "hex", as --format takes them; NONE for anything else.
ImageFormat image_format_named(std::string_view name);

// The Intel HEX text of the bytes: 16 data bytes a record, then the end record.
std::string intel_hex_text(const uint8_t* bytes, int size);
// Reads Intel HEX text that covers addresses 0 to 255 or 0 to 511, each byte once. False
// with the reason ("line 3: checksum is 0x41, the record adds up to 0x40") otherwise.
bool parse_intel_hex(std::string_view text, ImageBytes& image, std::string& error);

// Reads the file in the given format; false with "PATH: reason".
bool read_image_file(const char* path, ImageFormat format, ImageBytes& image, std::string& error);
// The image a file's content holds in the format (NONE: as the content says); false with
// the reason.
bool parse_image_content(std::string_view content, ImageFormat format, ImageBytes& image, std::string& error);
// What a content read from a stream is, which no extension names: Intel HEX text, raw bytes
// of an image's size, or NONE (a data file: no whole one has 256 or 512 bytes).
ImageFormat image_format_of_content(std::string_view content);
// The bytes of an image file of the format.
std::string image_file_content(ImageFormat format, const uint8_t* bytes, int size);
// Writes the file through a temporary file that replaces the target only when complete.
// An existing file is kept unless `replace`; false with "PATH: reason".
bool write_image_file(const char* path, ImageFormat format, const uint8_t* bytes, int size, bool replace,
                      std::string& error);

// The refusal of -o for an existing file without --force, as one line; empty when the
// file may be written.
std::string existing_output_refusal(const char* path, bool replace);

}  // namespace quillon
