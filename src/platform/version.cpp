/*
 * Literal concatenation builds the longer text at compile time, so QUILLON_VERSION must expand to
 * a quoted string.
 */
#include "platform/version.h"

#ifndef QUILLON_VERSION
#error "QUILLON_VERSION is the project version; CMakeLists.txt defines it for this file"
#endif

namespace quillon {

const char PROGRAM_VERSION[] = QUILLON_VERSION;
const char VERSION_TEXT[] = "HQ520 Quillon Version " QUILLON_VERSION;

}  // namespace quillon
