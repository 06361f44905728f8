// What the screens program and the command-line jobs do alike with their options before
// anything runs: the file-size signal, the engineering ring, the drive letters, the
// printer ports, the clock and the radio link.
#pragma once

#include <string>

#include "radio/link/radio_link.h"
#include "shell/options.h"

namespace quillon {

// Puts the options into effect and installs a platform with the system clock, the
// printer ports and, unless radio is false (a job that does not use the radio), the radio
// link, its trace and the backup directory; the caller adds a display and a keyboard.
// False with a one-line message when a value is bad (the caller exits with status 2) or,
// *failure CANNOT_OPEN, when the radio link cannot be opened (status 8).
bool apply_options(const Options& options, std::string& error, bool radio = true, LinkFailure* failure = nullptr);

}  // namespace quillon
