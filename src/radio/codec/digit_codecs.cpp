// Digit strings as pairs of hexadecimal digits, one pair a byte, the first digit in the
// high nibble: serial number, product code, the Standard selcall identities and sequences,
// and (with the pairs in reverse order) the Enhanced switch-on status digits.
#include <string_view>

#include "params/standard_table.h"
#include "planning/package_tests.h"
#include "radio/codec/codec_support.h"
#include "radio/codec/eeprom_codecs.h"

namespace quillon::codec {

namespace {

constexpr int MAX_DIGITS = 16;  // eight bytes at most
constexpr int SEQUENCE_KEPT_MAX = 16;
constexpr uint16_t PARAM_INDIVIDUAL_IDENTITY = 201;
constexpr std::string_view DEFAULT_INDIVIDUAL_IDENTITY = "01234567";
constexpr std::string_view DEFAULT_REMOTE_RESET_IDENTITY = "76543210";

int pair_count(const TextValue& text) {
    const int digits = text.capacity() < MAX_DIGITS ? text.capacity() : MAX_DIGITS;
    return (digits + 1) / 2;
}

// Anything but a hexadecimal digit is sent as F, the radio's blank.
unsigned nibble(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return 0xF;
}

// Byte k of the text's pairs; a pair that would reach past an odd width ends in F.
uint8_t pair_byte(const TextValue& text, int k) {
    const std::string_view t = text.text();
    const size_t first = static_cast<size_t>(2 * k);
    const unsigned low = first + 1 < t.size() ? nibble(t[first + 1]) : 0xF;
    return static_cast<uint8_t>(nibble(t[first]) << 4 | low);
}

// Pair k of the text from the byte, never past the text's width.
void put_pair(TextValue& text, int k, uint8_t byte) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    const char digits[2] = {HEX[byte >> 4], HEX[byte & 0xF]};
    const int first = 2 * k;
    for (int j = 0; j < 2 && first + j < text.capacity(); ++j) text.data()[first + j] = digits[j];
}

void encode_pairs(TextValue& text, EepromImageRef image, int addr) {
    for (int k = 0; k < pair_count(text); ++k) image[static_cast<size_t>(addr + k)] = pair_byte(text, k);
}

void decode_pairs(TextValue& text, EepromImageRef image, int addr) {
    for (int k = 0; k < pair_count(text); ++k) put_pair(text, k, image[static_cast<size_t>(addr + k)]);
}

bool blank_digit(char c) { return c == 'F' || c == ' ' || c == 'V'; }

// The length left when trailing blanks (F), spaces and status places (V) are cut off.
int kept_length(const TextValue& text) {
    int kept = text.capacity();
    while (kept > 0 && blank_digit(text.text()[static_cast<size_t>(kept - 1)])) --kept;
    return kept;
}

void fill_from(TextValue& text, int from) {
    for (int i = from; i < text.capacity(); ++i) text.data()[i] = ' ';
}

void decode_cut(const ParamDef& def, EepromImageRef image) {
    TextValue& text = def.text();
    decode_pairs(text, image, def.eeprom_addr);
    fill_from(text, kept_length(text));
}

}  // namespace

void encode_digit_pairs(const ParamDef& def, EepromImageRef image) {
    encode_pairs(def.text(), image, def.eeprom_addr);
}

void decode_digit_pairs(const ParamDef& def, EepromImageRef image) {
    decode_pairs(def.text(), image, def.eeprom_addr);
}

// A Standard set without identities on its pages still needs identities in the radio.
void encode_standard_identity(const ParamDef& def, EepromImageRef image) {
    TextValue& text = def.text();
    if (text.text()[0] == ' ' || !ShowStandardIdentities())
        text.assign(def.param_no == PARAM_INDIVIDUAL_IDENTITY ? DEFAULT_INDIVIDUAL_IDENTITY
                                                              : DEFAULT_REMOTE_RESET_IDENTITY);
    encode_pairs(text, image, def.eeprom_addr);
}

void decode_standard_identity(const ParamDef& def, EepromImageRef image) { decode_cut(def, image); }

void decode_standard_sequence(const ParamDef& def, EepromImageRef image) { decode_cut(def, image); }

// The radio sends the status digits after these sequences; on the page they stand as a V
// each, after the digits.
void decode_standard_status_sequence(const ParamDef& def, EepromImageRef image) {
    TextValue& text = def.text();
    decode_pairs(text, image, def.eeprom_addr);
    int kept = kept_length(text);
    if (kept > SEQUENCE_KEPT_MAX) kept = SEQUENCE_KEPT_MAX;
    const int status = standard::status_digits().choice().index;
    int end = kept;
    if (status >= 1 && kept > 0 && end < text.capacity()) text.data()[end++] = 'V';
    if (status >= 2 && kept > 1 && end < text.capacity()) text.data()[end++] = 'V';
    fill_from(text, end);
}

void encode_reversed_digit_pairs(const ParamDef& def, EepromImageRef image) {
    const TextValue& text = def.text();
    const int pairs = pair_count(text);
    for (int k = 0; k < pairs; ++k)
        image[static_cast<size_t>(def.eeprom_addr + pairs - 1 - k)] = pair_byte(text, k);
}

// Blank digits (F) come back as spaces.
void decode_reversed_digit_pairs(const ParamDef& def, EepromImageRef image) {
    TextValue& text = def.text();
    const int pairs = pair_count(text);
    for (int k = 0; k < pairs; ++k) put_pair(text, k, image[static_cast<size_t>(def.eeprom_addr + pairs - 1 - k)]);
    for (int i = 0; i < text.capacity(); ++i)
        if (text.data()[i] == 'F') text.data()[i] = ' ';
}

}  // namespace quillon::codec
