// The files a job is given: data files loaded as LOAD DATA loads them, found as the File
// Page finds them, and the names of image files. "-" is standard input or output where a
// stream fits, and a pipe is read as a file is.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/cli_args.h"
#include "cli/image_file.h"
#include "cli/line_display.h"

namespace quillon {

// The host path of a name given to a job: as given, or through --drive for "X:NAME".
// False (with the reason shown) when its drive is not mapped.
bool job_path(const std::string& name, char (&path)[PATH_MAX], LineDisplay& line);

// "-", standard input or output.
inline bool is_standard_stream(std::string_view name) { return name == "-"; }

// The host path of an input of the job: "-" as it stands, an existing file as the File
// Page finds it (through its drive letter, its backslashes, in any case), else the name
// as job_path gives it. False (with the reason shown) when its drive is not mapped.
bool job_input_path(const std::string& name, char (&path)[PATH_MAX], LineDisplay& line);

// Whether the path is "-" or a pipe (a shell's <(...)): a stream, whose content tells
// what it holds.
bool is_stream_input(const char* path);

// The whole content of the job's input of that name at path, up to limit bytes: standard
// input for "-", else a regular file or a pipe (waited for as cat waits). A terminal, a
// device or a directory is refused. False with the reason shown.
bool read_job_input(const std::string& name, const char* path, size_t limit, std::string& bytes, LineDisplay& line);

// The host path of an output name of the job, refused (with the reason shown) when its
// drive is not mapped or the file exists and replace is not given. "-" is standard
// output, refused when it is a terminal and the output is not text.
bool job_output_path(const std::string& name, bool replace, char (&path)[PATH_MAX], LineDisplay& line,
                     bool text = false);

// The image format of an input name (--format first, then the extension); NONE for a
// stream, whose content says. False with the reason shown for any other name.
bool job_input_image_format(const CliArgs& args, const std::string& name, ImageFormat& format, LineDisplay& line);

// Reads the image file of the name in the format (NONE: as its content says); EXIT_DONE,
// or EXIT_FILE_ERROR with the reason shown.
int read_job_image_file(const std::string& name, ImageFormat format, ImageBytes& image, LineDisplay& line);

// Writes an image file to the path job_output_path gave ("-": standard output); false
// with the reason shown.
bool write_job_image_file(const char* path, ImageFormat format, const uint8_t* bytes, int size, bool replace,
                          LineDisplay& line);

// Loads the data file the name gives, found as the File Page finds it: as given (its
// drive mapped, in any case), else with ".QDL" added, else ".QDP"; "-" reads standard
// input. The Standard format for a ".QDP" file (or, without an extension, one whose
// version word says so), else the current format, with what LOAD DATA does after it.
// EXIT_DONE, or EXIT_FILE_ERROR with the reason shown; a file cut short or without a
// record is refused.
int load_job_data_file(const std::string& name, LineDisplay& line);

// Reads an operand that is a data file or an image file: an image into `image` (is_image
// set) when `format` (by --format or the extension) says so, or when a stream's content
// is one; else a data file, loaded as load_job_data_file loads it. EXIT_DONE, or
// EXIT_FILE_ERROR with the reason shown.
int load_job_operand(const std::string& name, ImageFormat format, ImageBytes& image, bool& is_image, LineDisplay& line);

// Sets "Filename" to what the file page would have held for saving the data file under
// this name: the name without its directory and ".QDL", when the page could take it.
void name_the_data_file(const std::string& path);

// Saves the data in the current format to path ("-": standard output), "Filename" set from name as
// name_the_data_file sets it (unless named: the data hold the "Filename" wanted). The
// writer's question before it replaces a file is answered by --force alone. EXIT_DONE or
// EXIT_FILE_ERROR.
int save_job_data_file(const std::string& name, const char* path, bool force, LineDisplay& line, bool named = false);

// The image format for a file name of the job (--format first); for NONE the job is told
// with an error and should end with EXIT_USAGE.
ImageFormat job_image_format(const CliArgs& args, const std::string& name, LineDisplay& line);

}  // namespace quillon
