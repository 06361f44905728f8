// The jobs that read, write and program the radio, and those that take a data file
// through programming's image or the printed report without one.
#pragma once

#include "cli/cli_args.h"
#include "cli/line_display.h"

namespace quillon {

int run_read_job(const CliArgs& args, LineDisplay& line);
int run_write_job(const CliArgs& args, LineDisplay& line);
int run_program_job(const CliArgs& args, LineDisplay& line);
int run_upload_job(const CliArgs& args, LineDisplay& line);
int run_verify_job(const CliArgs& args, LineDisplay& line);
int run_image_job(const CliArgs& args, LineDisplay& line);
int run_print_job(const CliArgs& args, LineDisplay& line);

}  // namespace quillon
