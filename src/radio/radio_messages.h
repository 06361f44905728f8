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
inline constexpr char TYPE_UNKNOWN[] = "Radio type cannot be determined. Please switch off and on again";
inline constexpr char PROGRAMMING[] = "Programming in progress";
inline constexpr char COMPLETED[] = "Programming completed";
inline constexpr char STANDARD_SET_ENHANCED_DATA[] =
    "Cannot program Standard set with Enhanced data. Select a Standard hardware type or package number.";
inline constexpr char ENHANCED_SET_STANDARD_DATA[] =
    "Cannot program Enhanced set with Standard data. Select an Enhanced hardware type or package number.";
inline constexpr char MEMORY_TOO_SMALL[] = "Radio memory size too small for customisation";
inline constexpr char VERIFICATION_ERROR[] = "Data verification error";
inline constexpr char WRITE_FAILED[] = "Writing to radio failed";
inline constexpr char BACKUP_FAILED[] = "Cannot back up the radio's present data - nothing written";
inline constexpr char BACKUP_NOT_READ[] = "Cannot read the radio for its backup - nothing written";
inline constexpr char LOAD_FAILED[] = "Loading from radio failed";

// Shows the prompt and puts the screen on the terminal now: the radio commands work for
// seconds without waiting for a key, which is when the screen is shown otherwise.
inline void show_prompt_now(const char* prompt) {
    show_prompt(prompt);
    display().present();
}

}  // namespace quillon::radio_text
