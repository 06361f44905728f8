// Enhanced selcall identities and sequences: one byte per tone symbol. A part written in
// brackets is sent on the second tone system, which the radio reads from bit 7.
#include <string_view>

#include "radio/codec/codec_support.h"
#include "radio/codec/eeprom_codecs.h"

namespace quillon::codec {

namespace {

constexpr uint8_t SECOND_SYSTEM = 0x80;
constexpr uint8_t SYMBOL_BLANK = 0x0F;
constexpr uint8_t SYMBOL_V = 0x20;  // shown as V in sequences, M in identities
constexpr uint8_t SYMBOL_L = 0x40;  // shown as L in sequences, W in identities
// The bytes each field takes in the image. A field is decoded byte by byte into as many
// text positions as the text has: brackets take positions of their own, so a sequence of
// 20 symbols with its brackets needs more than 20.
constexpr size_t IDENTITY_BYTES = 17;
constexpr size_t SEQUENCE_BYTES = 20;

// The byte of a symbol character, or -1 for a character that gives none.
int symbol_byte(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c == ' ') return SYMBOL_BLANK;
    if (c == 'V' || c == 'M') return SYMBOL_V;
    if (c == 'L' || c == 'W') return SYMBOL_L;
    return -1;
}

// Decoding writes through this: a bracket takes a position without a byte, so a symbol
// can come to lie past the text's width; it is dropped.
struct TextCursor {
    TextValue& text;
    int pos = 0;
    void put(char c) {
        if (pos < text.capacity()) text.data()[pos] = c;
    }
};

void decode_symbols(const ParamDef& def, EepromImageRef image, size_t field_bytes, char v_char, char l_char) {
    TextCursor out{def.text()};
    const int width = out.text.capacity();
    size_t addr = def.eeprom_addr;
    const size_t end = addr + field_bytes;
    int last = 0;  // from here on the text becomes spaces
    bool group = false;
    while (out.pos < width && addr < end && addr < image.size()) {
        const uint8_t byte = image[addr];
        if ((byte & SECOND_SYSTEM) != 0 && !group) {
            out.put('(');
            ++out.pos;
            group = true;
        } else if ((byte & SECOND_SYSTEM) == 0 && group) {
            out.put(')');
            last = out.pos++;
            group = false;
        }
        const int v = byte & 0x7F;
        if (v == SYMBOL_BLANK) {
            out.put('F');
        } else {
            if (v <= 9)
                out.put(static_cast<char>('0' + v));
            else if (v < SYMBOL_BLANK)
                out.put(static_cast<char>('A' + v - 10));
            else if ((v & SYMBOL_V) != 0)
                out.put(v_char);
            else if ((v & SYMBOL_L) != 0)
                out.put(l_char);
            else
                out.put('F');  // no symbol of ours: shown, and sent again, as a blank
            last = out.pos;
        }
        ++out.pos;
        ++addr;
    }
    if (group) {
        out.put(')');
        last = out.pos++;
    }
    // Trailing blank symbols become spaces; an F inside the text stays.
    for (int i = last; i < width; ++i)
        if (i > last || out.text.data()[i] == 'F') out.text.data()[i] = ' ';
}

// The whole width is sent, trailing spaces as blank symbols of neither system (an open
// bracket ends where its symbols do), and blank symbols fill the field where brackets took
// places of the text: no byte of it is left from before, for the decoding would read it.
// A sequence may give more bytes than its 20: the fields after it, encoded later,
// overwrite the excess.
void encode_symbols(const ParamDef& def, EepromImageRef image, size_t field_bytes) {
    size_t addr = def.eeprom_addr;
    uint8_t group = 0;
    const std::string_view text = def.text().text();
    const size_t trailing = text.find_last_not_of(' ') + 1;  // 0 for an empty text
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (i == trailing) group = 0;
        if (c == '(') {
            group = SECOND_SYSTEM;
        } else if (c == ')') {
            group = 0;
        } else if (const int byte = symbol_byte(c); byte >= 0 && addr < image.size()) {
            image[addr++] = static_cast<uint8_t>(byte | group);
        }
    }
    for (const size_t end = def.eeprom_addr + field_bytes; addr < end && addr < image.size(); ++addr)
        image[addr] = SYMBOL_BLANK;
}

}  // namespace

void encode_selcall_identity(const ParamDef& def, EepromImageRef image) { encode_symbols(def, image, IDENTITY_BYTES); }

void encode_selcall_sequence(const ParamDef& def, EepromImageRef image) { encode_symbols(def, image, SEQUENCE_BYTES); }

void decode_selcall_identity(const ParamDef& def, EepromImageRef image) {
    decode_symbols(def, image, IDENTITY_BYTES, 'M', 'W');
}

void decode_selcall_sequence(const ParamDef& def, EepromImageRef image) {
    decode_symbols(def, image, SEQUENCE_BYTES, 'V', 'L');
}

}  // namespace quillon::codec
