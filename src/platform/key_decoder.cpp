#include "platform/key_decoder.h"

#include <array>

namespace quillon {

namespace {

// Longer than any key a terminal sends; a run this long without its final byte is noise.
constexpr size_t SEQUENCE_MAX = 32;
// Far longer than any reply a terminal sends unasked; a control string is held whole up to
// this many units, and a longer one is swallowed piece by piece to its end.
constexpr size_t STRING_MAX = 4096;

// The 8-bit forms of the introducers and of the string terminator.
constexpr char32_t C1_DCS = 0x90, C1_SOS = 0x98, C1_CSI = 0x9B, C1_ST = 0x9C, C1_OSC = 0x9D, C1_PM = 0x9E,
                   C1_APC = 0x9F, C1_SS3 = 0x8F;
constexpr char32_t BEL = 0x07, CAN = 0x18, SUB = 0x1A;

constexpr DecodedKey WAIT{0, std::nullopt};

DecodedKey swallow(size_t used) { return DecodedKey{used, std::nullopt}; }
DecodedKey key(size_t used, BiosKey k) { return DecodedKey{used, k}; }
BiosKey extended(uint8_t scan) { return BiosKey{0, scan}; }

bool is_parameter(char32_t c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate(char32_t c) { return c >= 0x20 && c <= 0x2F; }
bool is_final(char32_t c) { return c >= 0x40 && c <= 0x7E; }

// A key that is not part of a sequence.
std::optional<BiosKey> plain_key(char32_t c) {
    switch (c) {
    case '\r':
    case '\n': return BiosKey{0x0D, SCAN_ENTER};
    case '\t': return BiosKey{0x09, SCAN_TAB};
    case 0x08:
    case 0x7F: return BiosKey{0x08, SCAN_BACKSPACE};
    case 0x03: return BIOS_CTRL_C;
    default:
        if (c >= 0x20 && c < 0x7F) {
            const auto ascii = static_cast<uint8_t>(c);
            return BiosKey{ascii, scan_code_of(ascii)};
        }
        return std::nullopt;  // other control characters, and every non-ASCII character
    }
}

// The numbers of a parameter string "a;b": at most two, each 1 when left out. False for
// anything else (private markers, sub-parameters, more numbers).
bool parse_parameters(std::u32string_view params, std::array<int, 2>& out) {
    out = {1, 1};
    size_t n = 0;
    int value = -1;
    for (const char32_t c : params) {
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + static_cast<int>(c - '0');
            if (value > 9999) return false;
        } else if (c == ';') {
            if (n >= 1) return false;
            if (value >= 0) out[n] = value;
            ++n;
            value = -1;
        } else {
            return false;
        }
    }
    if (value >= 0) out[n] = value;
    return true;
}

// Modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4 (+ Meta 8). The BIOS gives Shift with
// the cursor keys and Delete as the plain key, and any other modified key as one the
// program never takes.
bool unmodified(int modifier) { return modifier == 1; }
bool shift_at_most(int modifier) { return modifier == 1 || modifier == 2; }

std::optional<BiosKey> cursor_key(char32_t final) {
    switch (final) {
    case 'A': return extended(SCAN_UP);
    case 'B': return extended(SCAN_DOWN);
    case 'C': return extended(SCAN_RIGHT);
    case 'D': return extended(SCAN_LEFT);
    default: return std::nullopt;
    }
}

std::optional<BiosKey> f1_to_f4(char32_t final) {
    if (final >= 'P' && final <= 'S') return extended(static_cast<uint8_t>(SCAN_F1 + (final - 'P')));
    return std::nullopt;
}

// ESC [ parameters intermediates final.
std::optional<BiosKey> csi_key(std::u32string_view params, bool intermediates, char32_t final) {
    std::array<int, 2> p{};
    if (intermediates || !parse_parameters(params, p)) return std::nullopt;
    const int number = p[0];
    const int modifier = p[1];
    switch (final) {
    case 'A':
    case 'B':
    case 'C':
    case 'D':
        return number == 1 && shift_at_most(modifier) ? cursor_key(final) : std::nullopt;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
        return number == 1 && unmodified(modifier) ? f1_to_f4(final) : std::nullopt;
    case 'Z':
        return params.empty() ? std::optional(extended(SCAN_TAB)) : std::nullopt;
    case '~':
        if (number == 3 && shift_at_most(modifier)) return extended(SCAN_DELETE);
        if (!unmodified(modifier)) return std::nullopt;
        if (number >= 11 && number <= 15) return extended(static_cast<uint8_t>(SCAN_F1 + number - 11));
        if (number >= 17 && number <= 19) return extended(static_cast<uint8_t>(SCAN_F1 + 5 + number - 17));
        return std::nullopt;  // Home, Insert, End, Page Up/Down, F9 and above
    default:
        return std::nullopt;
    }
}

// ESC O final: the cursor and F1-F4 keys in application mode, and the keypad's Enter.
// The other keypad keys of application mode are keypad navigation keys, never taken.
std::optional<BiosKey> ss3_key(std::u32string_view params, char32_t final) {
    if (!params.empty()) return std::nullopt;  // old modified forms such as ESC O 2 P
    if (auto k = cursor_key(final)) return k;
    if (auto k = f1_to_f4(final)) return k;
    if (final == 'M') return BiosKey{0x0D, SCAN_ENTER};
    return std::nullopt;
}

// A sequence of parameter, intermediate and final bytes from units[start].
// introducer_csi tells ESC [ from ESC O.
DecodedKey decode_sequence(std::u32string_view units, size_t start, bool complete, bool introducer_csi) {
    size_t i = start;
    while (i < units.size() && is_parameter(units[i])) ++i;
    const size_t params_end = i;
    while (i < units.size() && is_intermediate(units[i])) ++i;
    if (i >= units.size()) {
        if (complete || units.size() >= SEQUENCE_MAX) return swallow(units.size());
        return WAIT;
    }
    // A byte that cannot stand in a sequence ends it; the byte is a key of its own.
    if (!is_final(units[i])) return swallow(i);
    const std::u32string_view params = units.substr(start, params_end - start);
    const bool intermediates = i > params_end;
    return DecodedKey{i + 1, introducer_csi ? csi_key(params, intermediates, units[i])
                                            : (intermediates ? std::nullopt : ss3_key(params, units[i]))};
}

// The rest of a control string (OSC, DCS, APC, PM, SOS) from units[start]: its text up to
// the terminator (ST as ESC \ or 0x9C, or BEL, which OSC replies use), or to CAN or SUB,
// which cancel it. An Escape not followed by \ ends the string and begins what follows.
DecodedKey decode_string(std::u32string_view units, size_t start, bool complete) {
    for (size_t i = start; i < units.size(); ++i) {
        const char32_t c = units[i];
        if (c == BEL || c == C1_ST || c == CAN || c == SUB) return swallow(i + 1);
        if (c != UNIT_ESCAPE) continue;
        if (i + 1 == units.size()) break;  // ESC \ may be on its way
        return swallow(units[i + 1] == '\\' ? i + 2 : i);
    }
    if (complete) return swallow(units.size());
    if (units.size() >= STRING_MAX) return DecodedKey{units.size(), std::nullopt, true};
    return WAIT;
}

DecodedKey decode_escape(std::u32string_view units, bool complete) {
    if (units.size() == 1) return complete ? key(1, BiosKey{0x1B, SCAN_ESCAPE}) : WAIT;
    const char32_t second = units[1];
    switch (second) {
    case '[':
        // The Linux console sends F1-F5 as ESC [ [ A to ESC [ [ E.
        if (units.size() >= 3 && units[2] == '[') {
            if (units.size() == 3) return complete ? swallow(3) : WAIT;
            const char32_t f = units[3];
            if (f >= 'A' && f <= 'E') return key(4, extended(static_cast<uint8_t>(SCAN_F1 + (f - 'A'))));
            return swallow(is_final(f) ? 4 : 3);
        }
        if (units.size() == 2) return complete ? swallow(2) : WAIT;  // Alt+[
        return decode_sequence(units, 2, complete, true);
    case 'O':
        if (units.size() == 2) return complete ? swallow(2) : WAIT;  // Alt+O
        return decode_sequence(units, 2, complete, false);
    case '\t':
        return key(2, extended(SCAN_TAB));  // Shift-Tab on the Linux console
    case ']':
    case 'P':
    case '_':
    case '^':
    case 'X':
        return decode_string(units, 2, complete);
    case UNIT_ESCAPE: {
        // Escape before a key or a sequence is Alt with it.
        const DecodedKey inner = decode_escape(units.substr(1), complete);
        if (inner.used == 0) return WAIT;
        return DecodedKey{1 + inner.used, std::nullopt, inner.in_string};
    }
    default:
        return swallow(2);  // Alt with a key
    }
}

}  // namespace

size_t take_terminal_unit(std::string_view bytes, bool utf8, bool complete, char32_t& unit) {
    if (bytes.empty()) return 0;
    const auto lead = static_cast<unsigned char>(bytes[0]);
    unit = lead;
    if (!utf8 || lead < 0xC2 || lead > 0xF4) return 1;
    const size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = lead & (0x3Fu >> (length - 1));
    for (size_t i = 1; i < length; ++i) {
        if (i == bytes.size()) return complete ? 1 : 0;
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return 1;
        c = c << 6 | (next & 0x3Fu);
    }
    // Only the shortest form of a character is one; anything else is bytes of their own.
    constexpr char32_t SHORTEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < SHORTEST[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 1;
    unit = c;
    return length;
}

DecodedKey decode_key(std::u32string_view units, bool complete, bool in_string) {
    if (units.empty()) return WAIT;
    if (in_string) {
        // An Escape that is no terminator ends the string and starts a key of its own.
        const bool ended_here = units[0] == UNIT_ESCAPE && units.size() > 1 && units[1] != '\\';
        if (!ended_here) return decode_string(units, 0, complete);
    }
    switch (units[0]) {
    case UNIT_ESCAPE: return decode_escape(units, complete);
    case C1_CSI: return decode_sequence(units, 1, complete, true);
    case C1_SS3: return decode_sequence(units, 1, complete, false);
    case C1_OSC:
    case C1_DCS:
    case C1_APC:
    case C1_PM:
    case C1_SOS: return decode_string(units, 1, complete);
    default: return DecodedKey{1, plain_key(units[0])};
    }
}

}  // namespace quillon
