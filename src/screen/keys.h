// Key codes returned by read_key and edit_line, and the key classes a caller accepts.
#pragma once

#include <cstdint>

namespace quillon {

// Printable characters are their own code; the others:
inline constexpr int KEY_BS = 0x08;
inline constexpr int KEY_TAB = 0x09;
inline constexpr int KEY_ENTER = 0x0D;
inline constexpr int KEY_ESC = 0x1B;
inline constexpr int KEY_BACKTAB = 0x8F;  // extended keys: scan code + 0x80
inline constexpr int KEY_F1 = 0xBB;
inline constexpr int KEY_F2 = 0xBC;
inline constexpr int KEY_F3 = 0xBD;
inline constexpr int KEY_F4 = 0xBE;
inline constexpr int KEY_F5 = 0xBF;
inline constexpr int KEY_F6 = 0xC0;
inline constexpr int KEY_F7 = 0xC1;
inline constexpr int KEY_F8 = 0xC2;
inline constexpr int KEY_UP = 0xC8;
inline constexpr int KEY_LEFT = 0xCB;
inline constexpr int KEY_RIGHT = 0xCD;
inline constexpr int KEY_DOWN = 0xD0;
inline constexpr int KEY_DEL = 0xD3;

inline constexpr bool is_function_key(int key) { return key >= KEY_F1 && key <= KEY_F8; }

// Key classes (bits of a KeyMask).
using KeyMask = uint8_t;
inline constexpr KeyMask KM_UPPER = 0x01;  // letters; lower case returned in upper case unless KM_LOWER
inline constexpr KeyMask KM_LOWER = 0x02;  // lower-case letters as typed
inline constexpr KeyMask KM_DIGIT = 0x04;
inline constexpr KeyMask KM_PUNCT = 0x10;  // printable 0x21..0x7E that are not letters or digits
inline constexpr KeyMask KM_NAV = 0x20;    // cursor keys, Shift-Tab, F1-F8 (and Delete with a text class)
inline constexpr KeyMask KM_SPACE = 0x40;
inline constexpr KeyMask KM_HEX = 0x80;  // 0-9, A-F, a-f; letters returned in upper case

}  // namespace quillon
