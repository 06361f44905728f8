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

// Creates a new, empty file for writing, ".<base>.XXXXXX" (six random letters and
// digits), in the directory dir is open on (a file named base itself is not touched), and
// writes its name into `name`. Null on failure, as dos_open.
std::FILE* dos_create_in(int dir, const char* base, std::span<char> name);

// True for the errno values that a DOS critical error stood for.
bool is_device_error(int err);

}  // namespace quillon
