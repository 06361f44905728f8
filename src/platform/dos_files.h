// Files as DOS gave them to the program: opened in binary mode, and a failure for a device
// reason (no medium, drive not ready, write-protected, I/O error) raises the critical-error
// flag instead of asking the user anything.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

namespace quillon {

// -1 after a device failure of an open; the data-file code clears it before each open
// and tests it afterwards.
int16_t& critical_error_flag();

enum DosOpenMode : uint8_t {
    DOS_READ,    // an existing file, for reading
    DOS_CREATE,  // created, or emptied when it exists, for writing
};

// Opens the file by the name given (relative names are taken from the current directory).
// Null on failure; a device failure raises the critical-error flag.
std::FILE* dos_open(const char* name, DosOpenMode mode);

// Creates a new, empty file for writing in the directory of `target` (the file `target`
// itself is not touched) and writes its path into `path`. Null on failure, as dos_open.
std::FILE* dos_create_beside(const char* target, std::span<char> path);

// True for the errno values that a DOS critical error stood for.
bool is_device_error(int err);

}  // namespace quillon
