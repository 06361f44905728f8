// The commands of the file page: listing the stored data files, loading and saving.
#pragma once

#include <cstdint>
#include <cstdio>

#include "files/data_file.h"
#include "pages/page_types.h"

namespace quillon {

PageDef list_files_command(PageDef page);
PageDef load_data_command(PageDef page);
PageDef save_data_command(PageDef page);

// LOAD DATA of one file, without the page change: the current format (".QDL" files) or
// the Standard one (".QDP", with its warning), and what the load brings in line after
// it. Results (and the extent of a load) as load_data_file: -1 loaded, 0 refused with a
// message, 1 not opened.
int16_t load_current_format(const char* path, LoadExtent* extent = nullptr);
int16_t load_standard_format(const char* path, LoadExtent* extent = nullptr);
// The same from an open stream, named `name` in the messages (a pipe, a file read whole).
int16_t load_current_format(std::FILE* f, const char* name, LoadExtent* extent = nullptr);
int16_t load_standard_format(std::FILE* f, const char* name, LoadExtent* extent = nullptr);
// SAVE DATA to one file, in the current format (the writer asks before it replaces a
// file). -1 when written, 0 when not.
int16_t save_current_format(const char* path);
// The same into an open stream (standard output, a buffer).
int16_t save_current_format(std::FILE* f);

// No stored-files search under way.
void reset_file_commands();

}  // namespace quillon
