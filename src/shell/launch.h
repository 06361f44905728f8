// What the screens program and the command-line jobs do alike with their options before
// anything runs: the file-size signal, the engineering ring, the drive letters, the
// printer ports, the clock and the radio link.
#pragma once

#include <string>

#include "radio/link/radio_link.h"
#include "shell/options.h"

namespace quillon {

// How a run uses the radio: not at all (no link, trace or backup directory is opened),
// only to read it (the backup directory is checked but not made), or to write it too.
enum class RadioUse { NONE, READ, WRITE };

// Puts the options into effect and installs a platform with the system clock, the
// printer ports and, for a run that uses the radio, the radio link, its trace and the
// backup directory; the caller adds a display and a keyboard. False with a one-line
// message when a value is bad (the caller exits with status 2) or, *failure CANNOT_OPEN,
// when the radio link cannot be opened (status 8).
bool apply_options(const Options& options, std::string& error, RadioUse radio = RadioUse::WRITE,
                   LinkFailure* failure = nullptr);

}  // namespace quillon
