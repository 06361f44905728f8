// The jobs that read, write and program the radio, and those that take a data file
// through programming's image or the printed report without one. A radio job comes in two
// halves: its check reads and checks its files before the radio is touched; then the
// dispatcher reaches the radio as the command's row says (cli_commands.cpp), and the job
// runs on it, calling one operation of radio/ and printing what it found.
#pragma once

#include <climits>
#include <string>

#include "cli/cli_args.h"
#include "cli/image_file.h"
#include "cli/line_display.h"
#include "radio/audit_log.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/eeprom_link.h"
#include "radio/radio_result.h"

namespace quillon {

// One radio job on its way: what its check found, the radio the dispatcher reached, and
// its line in the audit log, which the dispatcher records when the job ends.
struct RadioJob {
    const CliArgs& args;
    LineDisplay& line;
    AuditEntry audit{};
    RadioId radio = RADIO_NOT_FOUND;
    char output[PATH_MAX] = "";  // the checked path of -o
    ImageFormat format = IMAGE_FORMAT_NONE;
    ImageBytes image{};          // the image file of the operand
    bool has_image = false;
};

// The checks: EXIT_DONE to go on to the radio, else the status the job ends with.
int check_read_job(RadioJob& job);
int check_write_job(RadioJob& job);
int check_program_job(RadioJob& job);
int check_upload_job(RadioJob& job);
int check_verify_job(RadioJob& job);

// The jobs on the radio reached.
RadioResult read_job(RadioJob& job);
RadioResult write_job(RadioJob& job);
RadioResult program_job(RadioJob& job);
RadioResult upload_job(RadioJob& job);
RadioResult verify_job(RadioJob& job);

int run_image_job(const CliArgs& args, LineDisplay& line);
int run_print_job(const CliArgs& args, LineDisplay& line);

}  // namespace quillon
