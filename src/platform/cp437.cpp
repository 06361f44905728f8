/*
 * Converts text between code page 437 and UTF-8, and single bytes to Unicode or plain ASCII. Bytes
 * below 0x80 keep their number in the text conversions; the upper half goes through one table,
 * indexed forwards for decoding and searched for encoding.
 */
#include "platform/cp437.h"

namespace quillon {

namespace {

// Indexed by the byte minus 0x80, so the order is the mapping. Every entry lies between 0x80 and
// 0xFFFF, which is why three bytes of UTF-8 are enough below.
constexpr char32_t CP437_HIGH[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

}  // namespace

// Meant for showing a character, so control bytes and 0x7F come out blank, unlike in
// utf8_from_cp437, which keeps them.
char32_t cp437_to_unicode(uint8_t ch) {
    if (ch < 0x20 || ch == 0x7F) return U' ';
    if (ch < 0x80) return ch;
    return CP437_HIGH[ch - 0x80];
}

namespace {

// Six bits go into each following byte: 0xE9 becomes C3 A9, and 0x2500 becomes E2 94 80. Values
// above 0xFFFF would not fit.
void put_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next character of UTF-8 text at i (moved past it); null when the bytes there are
// none, or a sequence longer than the characters code page 437 has needs.
std::optional<char32_t> next_utf8(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    // The lead byte tells how many bytes follow; -1 covers stray continuation bytes and the leads
    // of four-byte forms.
    const int more = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : -1;
    // The last byte needed must lie inside the text: "E2 94" at the end wants index i + 2 and is
    // refused before anything is read past it.
    if (more < 0 || i + static_cast<size_t>(more) >= s.size()) return std::nullopt;
    char32_t c = lead & (more == 1 ? 0x1F : 0x0F);
    for (int k = 1; k <= more; ++k) {
        if ((b(i + static_cast<size_t>(k)) & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (b(i + static_cast<size_t>(k)) & 0x3F);
    }
    // Overlong forms are no text.
    if ((more == 1 && c < 0x80) || (more == 2 && c < 0x800)) return std::nullopt;
    // The index moves only on success; on null it still marks the sequence that failed.
    i += static_cast<size_t>(more) + 1;
    return c;
}

}  // namespace

std::string utf8_from_cp437(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const auto b = static_cast<uint8_t>(ch);
        put_utf8(out, b < 0x80 ? char32_t{b} : CP437_HIGH[b - 0x80]);
    }
    return out;
}

// All or nothing: one character that cannot be converted discards what was built so far. Empty
// text gives an empty string, not null.
std::optional<std::string> cp437_from_utf8(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const std::optional<char32_t> c = next_utf8(text, i);
        if (!c) return std::nullopt;
        if (*c < 0x80) {
            out += static_cast<char>(*c);
            continue;
        }
        // The place in the table gives the byte: C3 A9 decodes to 0xE9, found at index 2, so 0x82
        // is written.
        int found = -1;
        for (int k = 0; k < 128 && found < 0; ++k)
            if (CP437_HIGH[k] == *c) found = k;
        if (found < 0) return std::nullopt;
        out += static_cast<char>(0x80 + found);
    }
    return out;
}

char cp437_to_ascii(uint8_t ch) {
    if (ch >= 0x20 && ch < 0x7F) return static_cast<char>(ch);
    // The straight lines are picked out first because 0xBA, 0xC4 and 0xCD also lie in the 0xB4 to
    // 0xDA range below, which would turn them into "+".
    if (ch == 0xB3 || ch == 0xBA) return '|';
    if (ch == 0xC4) return '-';
    if (ch == 0xCD) return '=';
    if ((ch >= 0xB0 && ch <= 0xB2) || (ch >= 0xDB && ch <= 0xDF)) return '#';
    if (ch >= 0xB4 && ch <= 0xDA) return '+';
    // What is left is control bytes, shown blank, and 0x80 to 0xAF and 0xE0 to 0xFF, shown as "?".
    return ch < 0x20 || ch == 0x7F ? ' ' : '?';
}

}  // namespace quillon
