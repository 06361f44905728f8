// The exit statuses of the command-line jobs, the same for every command.
#pragma once

namespace quillon {

inline constexpr int EXIT_DONE = 0;          // done; verify/diff: no difference
inline constexpr int EXIT_DIFFERENT = 1;     // verify/diff: differences found, listed on stdout
inline constexpr int EXIT_USAGE = 2;         // the command line is wrong
inline constexpr int EXIT_REFUSED = 3;       // the data do not fit the radio or a check, or a question was not answered --yes
inline constexpr int EXIT_NO_RADIO = 4;      // no radio, or one that does not answer
inline constexpr int EXIT_WRITE_FAILED = 5;  // the radio was written but the write or its read-back failed
inline constexpr int EXIT_FILE_ERROR = 6;    // a file could not be read or written
inline constexpr int EXIT_INTERNAL = 70;     // a fault of the program itself (EX_SOFTWARE)

}  // namespace quillon
