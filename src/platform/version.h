// The program's version: the build's project version, given to version.cpp alone, so
// that the title screen, --version and the bus trace can never name different ones.
#pragma once

namespace quillon {

extern const char PROGRAM_VERSION[];  // "3.71"
extern const char VERSION_TEXT[];     // "HQ520 Quillon Version 3.71"

}  // namespace quillon
