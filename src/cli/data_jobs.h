// The jobs on data files that need no radio: a new one, the customisation as text, two
// of them compared, the channel table to and from CSV, and fields set from the command line.
#pragma once

#include "cli/cli_args.h"
#include "cli/line_display.h"

namespace quillon {

int run_new_job(const CliArgs& args, LineDisplay& line);
int run_show_job(const CliArgs& args, LineDisplay& line);
int run_diff_job(const CliArgs& args, LineDisplay& line);
int run_export_job(const CliArgs& args, LineDisplay& line);
int run_import_job(const CliArgs& args, LineDisplay& line);
int run_set_job(const CliArgs& args, LineDisplay& line);

}  // namespace quillon
