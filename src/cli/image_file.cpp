/*
 * Converts EEPROM images between bytes in memory and their two file forms, and reads and writes
 * those files. Reading gathers the content first, settles the format from the argument or the
 * content, then checks it as raw bytes or, for Intel HEX, record by record. Writing makes the
 * whole content in memory before handing it to a replacement file. The parsers give bare reasons
 * and the file functions put the path in front, so content that came from a stream can go to the
 * parsers directly.
 */
#include "cli/image_file.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/replace_file.h"

namespace quillon {

namespace {

constexpr int HEX_RECORD_BYTES = 16;
constexpr uint8_t RECORD_DATA = 0x00;
constexpr uint8_t RECORD_END = 0x01;
constexpr uint8_t RECORD_SEGMENT_BASE = 0x02;  // the data addresses' base, in 16-byte paragraphs
constexpr uint8_t RECORD_SEGMENT_START = 0x03;
constexpr uint8_t RECORD_LINEAR_BASE = 0x04;  // the upper 16 bits of the data addresses
constexpr uint8_t RECORD_LINEAR_START = 0x05;
// Far more than a 512-byte image takes in Intel HEX; more is not an image.
constexpr size_t MAX_HEX_FILE = 64 * 1024;

// tail must be given in lower case, as the characters of s alone are folded.
bool ends_with_nocase(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    s = s.substr(s.size() - tail.size());
    for (size_t i = 0; i < tail.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != tail[i]) return false;
    }
    return true;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string with_line(int line, const char* what) { return "line " + std::to_string(line) + ": " + what; }

// One record's bytes (count, address, type, data, checksum) from the digits after ':'.
bool record_bytes(std::string_view digits, uint8_t* out, size_t& count) {
    // Checked before anything is stored: 5 + 255 bytes is the longest record and the size of the
    // caller's buffer.
    if (digits.size() % 2 != 0 || digits.size() / 2 > 5 + 255) return false;
    count = digits.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        const int hi = hex_digit(digits[2 * i]);
        const int lo = hex_digit(digits[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return true;
}

std::string file_error(const char* path, const std::string& reason) { return std::string(path) + ": " + reason; }

}  // namespace

ImageFormat image_format_of(std::string_view path) {
    if (ends_with_nocase(path, ".bin")) return IMAGE_FORMAT_BIN;
    if (ends_with_nocase(path, ".hex")) return IMAGE_FORMAT_HEX;
    return IMAGE_FORMAT_NONE;
}

// Matched exactly, unlike the extensions: "BIN" gives NONE.
ImageFormat image_format_named(std::string_view name) {
    if (name == "bin") return IMAGE_FORMAT_BIN;
    if (name == "hex") return IMAGE_FORMAT_HEX;
    return IMAGE_FORMAT_NONE;
}

// Addresses start at 0 and are written as four digits with no base record, so size must not pass
// 65536. Size 0 gives the end record alone.
std::string intel_hex_text(const uint8_t* bytes, int size) {
    std::string text;
    // A full record takes 9 characters up to the type, 32 of data, 2 of checksum, the newline and
    // the closing zero: 45 of the 48 here.
    char line[16 + 2 * HEX_RECORD_BYTES];
    for (int at = 0; at < size; at += HEX_RECORD_BYTES) {
        const int n = size - at < HEX_RECORD_BYTES ? size - at : HEX_RECORD_BYTES;
        unsigned sum = static_cast<unsigned>(n) + static_cast<unsigned>(at >> 8) + static_cast<unsigned>(at & 0xFF);
        int len = std::snprintf(line, sizeof line, ":%02X%04X%02X", n, at, RECORD_DATA);
        for (int i = 0; i < n; ++i) {
            sum += bytes[at + i];
            len += std::snprintf(line + len, sizeof line - static_cast<size_t>(len), "%02X", bytes[at + i]);
        }
        // The checksum brings the record's sum to 0 modulo 256. Sixteen zero bytes at address
        // 0x0010 sum to 0x20 and get E0; the outer mask turns the 0x100 that a low byte of 0 gives
        // into 00. The type, 00, adds nothing to the sum.
        std::snprintf(line + len, sizeof line - static_cast<size_t>(len), "%02X\n", (0x100 - (sum & 0xFF)) & 0xFF);
        text += line;
    }
    text += ":00000001FF\n";
    return text;
}

// Bytes are stored as their records are read, so after a failure image.bytes may be partly
// overwritten; image.size is set on success alone.
bool parse_intel_hex(std::string_view text, ImageBytes& image, std::string& error) {
    std::array<bool, EEPROM_IMAGE_SIZE> seen{};
    int highest = -1;
    // 64 bits wide, since a linear base of 0xFFFF0000 plus a high offset and count passes 32 bits
    // and would wrap to a low address that looks valid.
    uint64_t base = 0;  // from the last 02 or 04 record
    bool ended = false;
    int line_no = 0;
    while (!text.empty()) {
        ++line_no;
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        if (line.empty()) continue;
        if (ended) {
            error = with_line(line_no, "text after the end record");
            return false;
        }
        if (line.front() != ':') {
            error = with_line(line_no, "a record starts with ':'");
            return false;
        }
        uint8_t rec[5 + 255];
        size_t n = 0;
        // Five bytes frame the data: count, two of address, type and checksum. n is tested before
        // rec[0] is read, which an empty record leaves unset.
        if (!record_bytes(line.substr(1), rec, n) || n < 5 || n != 5u + rec[0]) {
            error = with_line(line_no, "not a well-formed record");
            return false;
        }
        unsigned sum = 0;
        for (size_t i = 0; i + 1 < n; ++i) sum += rec[i];
        const unsigned expected = (0x100 - (sum & 0xFF)) & 0xFF;
        if (rec[n - 1] != expected) {
            char what[80];
            std::snprintf(what, sizeof what, "checksum is 0x%02X, the record needs 0x%02X", rec[n - 1], expected);
            error = with_line(line_no, what);
            return false;
        }
        const int count = rec[0];
        const int offset = rec[1] * 256 + rec[2];
        const uint8_t type = rec[3];
        if (type == RECORD_END) {
            if (count != 0) {
                error = with_line(line_no, "the end record carries no data");
                return false;
            }
            ended = true;
            continue;
        }
        if (type == RECORD_SEGMENT_BASE || type == RECORD_LINEAR_BASE) {
            if (count != 2 || offset != 0) {
                error = with_line(line_no, "an address record holds two bytes at address 0000");
                return false;
            }
            const uint64_t value = rec[4] * 256u + rec[5];
            // Each address record replaces the base: type 02 with 0x0010 gives 0x100, the second
            // block of 256 bytes; type 04 with 0x0001 gives 0x10000, where any data record is
            // refused below.
            base = type == RECORD_SEGMENT_BASE ? value << 4 : value << 16;
            continue;
        }
        // Where a program would start running means nothing to an EEPROM.
        if (type == RECORD_SEGMENT_START || type == RECORD_LINEAR_START) {
            if (count != 4 || offset != 0) {
                error = with_line(line_no, "a start address record holds four bytes at address 0000");
                return false;
            }
            continue;
        }
        if (type != RECORD_DATA) {
            char what[80];
            std::snprintf(what, sizeof what, "record type %02X is not one of 00 to 05", type);
            error = with_line(line_no, what);
            return false;
        }
        // Tested in 64 bits before the base is narrowed to int and before seen and bytes are
        // indexed. Sixteen bytes at 0x1F8 would end at 520 and are refused.
        if (base + static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) > EEPROM_IMAGE_SIZE) {
            error = with_line(line_no, "data beyond the 512 bytes of an EEPROM");
            return false;
        }
        const int address = static_cast<int>(base) + offset;
        for (int i = 0; i < count; ++i) {
            const auto at = static_cast<size_t>(address + i);
            // A repeated byte is refused even when its value is the same.
            if (seen[at]) {
                char what[64];
                std::snprintf(what, sizeof what, "byte 0x%03X given twice", address + i);
                error = with_line(line_no, what);
                return false;
            }
            seen[at] = true;
            image.bytes[at] = rec[4 + i];
        }
        // Records may come in any order, so the highest address is kept and not the last. An empty
        // data record covers no address and does not move it.
        if (count > 0 && address + count - 1 > highest) highest = address + count - 1;
    }
    if (!ended) {
        error = "no end record (:00000001FF)";
        return false;
    }
    const int size = highest + 1;
    if (size != EEPROM_BLOCK_SIZE && size != EEPROM_IMAGE_SIZE) {
        error = "an image is 256 or 512 bytes, this one ends at byte " + std::to_string(size);
        return false;
    }
    // The size comes from the highest address alone, so gaps below it are looked for here.
    for (int i = 0; i < size; ++i) {
        if (!seen[static_cast<size_t>(i)]) {
            char what[64];
            std::snprintf(what, sizeof what, "byte 0x%03X is missing", i);
            error = what;
            return false;
        }
    }
    image.size = size;
    return true;
}

// A format still NONE after the content is asked falls to the size test, which refuses it. For raw
// bytes, those of image.bytes past the content's size keep what they held.
bool parse_image_content(std::string_view content, ImageFormat format, ImageBytes& image, std::string& error) {
    if (format == IMAGE_FORMAT_NONE) format = image_format_of_content(content);
    if (format == IMAGE_FORMAT_HEX) {
        if (content.size() > MAX_HEX_FILE) {
            error = "too long for the Intel HEX of an EEPROM image";
            return false;
        }
        return parse_intel_hex(content, image, error);
    }
    if (content.size() != EEPROM_BLOCK_SIZE && content.size() != EEPROM_IMAGE_SIZE) {
        // A longer file is reported without its length, because read_image_file may stop before
        // the file's end.
        error = content.size() > EEPROM_IMAGE_SIZE
                    ? "an image is 256 or 512 bytes, this file is longer"
                    : "an image is 256 or 512 bytes, this file has " + std::to_string(content.size());
        return false;
    }
    image.size = static_cast<int>(content.size());
    std::memcpy(image.bytes.data(), content.data(), content.size());
    return true;
}

ImageFormat image_format_of_content(std::string_view content) {
    // Intel HEX is text whose first record starts with ':'; raw bytes are an image's size.
    const size_t first = content.find_first_not_of(" \t\r\n");
    // The colon is tested before the size, so content of an image's size whose first non-blank
    // byte is ':' counts as Intel HEX.
    if (first != std::string_view::npos && content[first] == ':') return IMAGE_FORMAT_HEX;
    if (content.size() == EEPROM_BLOCK_SIZE || content.size() == EEPROM_IMAGE_SIZE) return IMAGE_FORMAT_BIN;
    return IMAGE_FORMAT_NONE;
}

bool read_image_file(const char* path, ImageFormat format, ImageBytes& image, std::string& error) {
    // A pipe or a device is no image: reading one could wait for ever.
    if (names_special_file(path)) {
        error = file_error(path, "not a regular file");
        return false;
    }
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) {
        error = file_error(path, std::strerror(errno));
        return false;
    }
    std::string content;
    const size_t limit = format == IMAGE_FORMAT_HEX ? MAX_HEX_FILE : EEPROM_IMAGE_SIZE;
    char buffer[4096];
    size_t n;
    // The size is tested before an append, so content can pass the limit by up to one buffer; that
    // excess lets parse_image_content refuse a file too long for the format given.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && content.size() <= limit)
        content.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    // Saved before fclose, which may change errno.
    const int read_errno = errno;
    std::fclose(f);
    if (failed) {
        error = file_error(path, std::strerror(read_errno));
        return false;
    }
    if (!parse_image_content(content, format, image, error)) {
        error = file_error(path, error);
        return false;
    }
    return true;
}

std::string image_file_content(ImageFormat format, const uint8_t* bytes, int size) {
    if (format == IMAGE_FORMAT_HEX) return intel_hex_text(bytes, size);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
}

std::string existing_output_refusal(const char* path, bool replace) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link counts as an existing file even when its
    // target is gone.
    if (replace || lstat(path, &st) != 0) return "";
    return std::string(path) + ": the file exists; --force replaces it";
}

bool write_image_file(const char* path, ImageFormat format, const uint8_t* bytes, int size, bool replace,
                      std::string& error) {
    if (std::string refusal = existing_output_refusal(path, replace); !refusal.empty()) {
        error = std::move(refusal);
        return false;
    }
    ReplacementFile out(path);
    if (out.stream() == nullptr) {
        error = file_error(path, out.failure());
        return false;
    }
    // Cleared so that a short write that sets no errno is reported as EIO and not with a stale
    // reason.
    errno = 0;
    const std::string content = image_file_content(format, bytes, size);
    const bool ok = std::fwrite(content.data(), 1, content.size(), out.stream()) == content.size();
    // After a short write commit is not called, so a partial file does not replace the target.
    if (!ok || !out.commit()) {
        error = file_error(path, ok ? out.failure() : std::strerror(errno != 0 ? errno : EIO));
        return false;
    }
    return true;
}

}  // namespace quillon
