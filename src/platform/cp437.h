// Code page 437, the character set of the PC text screen and of the printed report.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillon {

// The Unicode character a code page 437 byte stands for (control bytes as spaces).
char32_t cp437_to_unicode(uint8_t ch);
// Texts between the screen's character set and UTF-8, byte for character: control bytes
// stand for the control characters of the same number, so that nothing is lost either way.
std::string utf8_from_cp437(std::string_view text);
// Null when the text is not UTF-8 or holds a character code page 437 does not have.
std::optional<std::string> cp437_from_utf8(std::string_view text);

// A plain ASCII stand-in, for terminals without UTF-8: frames become + - = |.
char cp437_to_ascii(uint8_t ch);

}  // namespace quillon
