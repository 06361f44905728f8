// Prompts and messages the radio commands share. A prompt is shown again only when it is
// another stored text, so each lives once here.
#pragma once

namespace quillon::radio_text {

inline constexpr char CHECKING_RADIO[] = "Checking radio version";
inline constexpr char NO_RADIO[] = "Radio not connected or not switched on";
inline constexpr char NO_PROMPT[] = "";

}  // namespace quillon::radio_text
