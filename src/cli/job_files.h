// The files a job is given: data files loaded as LOAD DATA loads them, and the names of
// image files.
#pragma once

#include <climits>
#include <string>

#include "cli/cli_args.h"
#include "cli/image_file.h"
#include "cli/line_display.h"

namespace quillon {

// The host path of a name given to a job: as given, or through --drive for "X:NAME".
// False (with the reason shown) when its drive is not mapped.
bool job_path(const std::string& name, char (&path)[PATH_MAX], LineDisplay& line);

// The host path of an output name of the job, refused (with the reason shown) when its
// drive is not mapped or the file exists and replace is not given.
bool job_output_path(const std::string& name, bool replace, char (&path)[PATH_MAX], LineDisplay& line);

// Reads the image file of the name in the format; EXIT_DONE, or EXIT_FILE_ERROR with the
// reason shown.
int read_job_image_file(const std::string& name, ImageFormat format, ImageBytes& image, LineDisplay& line);

// Loads the data file: the Standard format for a ".QDP" name, else the current format,
// with what LOAD DATA does after it. EXIT_DONE, or EXIT_FILE_ERROR with the reason shown;
// a file cut short or without a record is refused.
int load_job_data_file(const std::string& name, LineDisplay& line);

// Sets "Filename" to what the file page would have held for saving the data file under
// this name: the name without its directory and ".QDL", when the page could take it.
void name_the_data_file(const std::string& path);

// Saves the data in the current format to path, "Filename" set from name as
// name_the_data_file sets it (unless named: the data hold the "Filename" wanted). The
// writer's question before it replaces a file is answered by --force alone. EXIT_DONE or
// EXIT_FILE_ERROR.
int save_job_data_file(const std::string& name, const char* path, bool force, LineDisplay& line, bool named = false);

// The image format for a file name of the job (--format first); for NONE the job is told
// with an error and should end with EXIT_USAGE.
ImageFormat job_image_format(const CliArgs& args, const std::string& name, LineDisplay& line);

}  // namespace quillon
