// The exit statuses, one table for the whole program: every command ends with one, and the
// audit log records the same one as "exit_status" for every radio operation, the screens'
// too (radio/radio_result.h maps an operation's result onto it).
#pragma once

namespace quillon {

inline constexpr int EXIT_DONE = 0;          // done; verify/diff: no difference
inline constexpr int EXIT_DIFFERENT = 1;     // verify/diff: differences found, listed on stdout
inline constexpr int EXIT_USAGE = 2;         // the command line is wrong
inline constexpr int EXIT_REFUSED = 3;       // the data do not fit the radio or a check, or a question was not answered --yes
inline constexpr int EXIT_NO_RADIO = 4;      // no radio, or one that does not answer
inline constexpr int EXIT_WRITE_FAILED = 5;  // the radio was written but the write or its read-back failed
inline constexpr int EXIT_FILE_ERROR = 6;    // a file could not be read or written
inline constexpr int EXIT_PORT_IN_USE = 7;   // the radio port is in use by another program
inline constexpr int EXIT_PORT_UNAVAILABLE = 8;  // the radio port cannot be opened (no adapter, no permission)
inline constexpr int EXIT_INTERNAL = 70;     // a fault of the program itself (EX_SOFTWARE)

// Ended by signal n, after the radio, if one was being written, is whole again.
constexpr int exit_status_of_signal(int n) { return 128 + n; }

}  // namespace quillon
