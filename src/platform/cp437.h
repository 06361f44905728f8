// Code page 437, the character set of the PC text screen and of the printed report.
#pragma once

#include <cstdint>

namespace quillon {

// The Unicode character a code page 437 byte stands for (control bytes as spaces).
char32_t cp437_to_unicode(uint8_t ch);
// A plain ASCII stand-in, for terminals without UTF-8: frames become + - = |.
char cp437_to_ascii(uint8_t ch);

}  // namespace quillon
