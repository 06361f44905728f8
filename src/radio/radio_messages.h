// Prompts and messages the radio commands share, and the prompt shown at once. A prompt
// is shown again only when it is another stored text, so each lives once here.
#pragma once

#include "platform/display.h"
#include "platform/platform.h"
#include "screen/windows.h"

namespace quillon::radio_text {

inline constexpr char CHECKING_RADIO[] = "Checking radio version";
inline constexpr char NO_RADIO[] = "Radio not connected or not switched on";
inline constexpr char NO_PROMPT[] = "";

// Shows the prompt and puts the screen on the terminal now: the radio commands work for
// seconds without waiting for a key, which is when the screen is shown otherwise.
inline void show_prompt_now(const char* prompt) {
    show_prompt(prompt);
    display().present();
}

}  // namespace quillon::radio_text
