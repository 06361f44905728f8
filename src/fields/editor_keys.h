// Key masks and prompts shared by the field editors. A prompt is shown again only when it
// is another stored text, so each lives once here.
#pragma once

#include "screen/keys.h"

namespace quillon::editor {

inline constexpr KeyMask DIGITS = KM_DIGIT | KM_NAV;
inline constexpr KeyMask HEX = KM_HEX | KM_NAV;
inline constexpr KeyMask HEX_AND_DIGITS = KM_HEX | KM_DIGIT | KM_NAV;
inline constexpr KeyMask LETTERS_AND_DIGITS = KM_UPPER | KM_DIGIT | KM_NAV;
inline constexpr KeyMask ANY_TEXT = KM_UPPER | KM_LOWER | KM_DIGIT | KM_NAV | KM_SPACE;
inline constexpr KeyMask SPACE = KM_NAV | KM_SPACE;

inline constexpr char PROMPT_DIGITS[] = "Enter digits 0-9";
inline constexpr char PROMPT_HEX_DIGITS[] = "Enter digits 0-9 or A-F";
inline constexpr char PROMPT_CHANGE[] = "Press space bar to change value";
inline constexpr char PROMPT_TOGGLE[] = "Press space bar to toggle value";

}  // namespace quillon::editor
