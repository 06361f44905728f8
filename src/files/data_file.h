// The data-file reader and writer: a version word, then one record per parameter of a
// save list (type, parameter number, value bytes), every byte scrambled.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>

#include "params/param_def.h"

namespace quillon {

inline constexpr uint16_t DATA_VERSION_CURRENT = 0x7302;   // ".QDL", Enhanced save list
inline constexpr uint16_t DATA_VERSION_STANDARD = 0x7113;  // ".QDP", Standard save list; read only

// Writes every parameter of the list that has a file encoding. Asks before it replaces
// an existing file; an existing file is only ever replaced by a completely written one.
// -1 when written; 0 when not (a message was shown, or the user declined).
int16_t save_data_file(const char* name, uint16_t version, SaveList list);
// The same into an open stream (standard output, a buffer), which stays the caller's.
int16_t save_data_stream(std::FILE* f, uint16_t version, SaveList list);

// How much of a file a load that returned -1 took in: all of it, only what stood before a
// record the file's end cuts off, or not one record. The last two were warned about.
enum class LoadExtent { WHOLE, CUT_SHORT, NO_RECORDS };

// Reads the records of a file into the parameters of the list. 1 when the file could not
// be opened (nothing shown), 0 when it was refused (a message was shown; values read
// before the fault keep what was read), -1 when it was read; then *extent, when given,
// says whether all of it was.
int16_t load_data_file(const char* name, uint16_t highest_version, SaveList list, LoadExtent* extent = nullptr);
// The same from an open stream (the caller's to close), named `name` in the messages; 0 or -1.
int16_t load_data_stream(std::FILE* f, const char* name, uint16_t highest_version, SaveList list,
                         LoadExtent* extent = nullptr);

// The version word the first two bytes of a data file give; none for fewer bytes.
std::optional<uint16_t> data_file_version(std::span<const uint8_t> head);

}  // namespace quillon
