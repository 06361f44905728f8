// What a terminal sends for a key, turned into the key the PC BIOS would have given.
// Terminals send most keys as escape sequences; every sequence is taken whole, so that a
// key the program does not know (Home, F9, Alt+letter, a modified F-key...) reaches it as
// nothing at all, never as the letters and digits inside the sequence. The same holds for
// the strings a terminal sends unasked (colour and clipboard replies, device strings):
// their text is never typed.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/keyboard.h"

namespace quillon {

inline constexpr char32_t UNIT_ESCAPE = 0x1B;

struct DecodedKey {
    // Input units taken by this key; 0 when the units so far may be the start of a longer
    // sequence and more are expected.
    size_t used = 0;
    // The key; none for a key (or sequence) that is swallowed.
    std::optional<BiosKey> key;
    // A control string longer than the decoder holds at once was taken as far as it came:
    // what follows belongs to it, up to its end.
    bool in_string = false;
};

// The first character of the bytes a terminal sent, as one unit for decode_key: where the
// terminal speaks UTF-8, a well-formed sequence is its character; every other byte (all of
// them where it does not) is a unit of its own value. So an 8-bit control (0x9B CSI, 0x9D
// OSC, 0x9C ST...) is one unit however it came, and a byte that begins no character
// never holds back the keys after it. Returns the bytes taken, 0 while the rest of a
// sequence may still be on its way (`complete` says that none is coming soon).
size_t take_terminal_unit(std::string_view bytes, bool utf8, bool complete, char32_t& unit);

// Decodes the first key of `units` (characters as take_terminal_unit gives them: bytes
// below 0x80, wider units for other characters). `complete` says that no further
// unit is coming soon: then a lone Escape is the Escape key, and a sequence or string cut
// short is swallowed as far as it came. `in_string` continues a control string that the
// previous call left open (DecodedKey::in_string).
DecodedKey decode_key(std::u32string_view units, bool complete, bool in_string = false);

}  // namespace quillon
