// The command-line jobs: one constant row per command, run when the first argument names
// it. A job runs the screens' own code through the line display (cli/line_display.h) and
// ends with one of the exit statuses of platform/exit_status.h; a radio job's status is
// the one its result maps to, which its audit line records too.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/cli_args.h"
#include "cli/line_display.h"
#include "radio/radio_result.h"
#include "radio/reach_radio.h"

namespace quillon {

struct RadioJob;

struct CliCommand {
    const char* name;
    const char* synopsis;  // the command's arguments, after its name: "-o IMAGE"
    const char* summary;   // one line for the list of commands
    const char* help;      // what --help says of it, lines ending in '\n'
    int min_operands;
    int max_operands;
    unsigned options = 0;   // CliOption bits of the job options it takes
    unsigned required = 0;  // CliOption bits it cannot do without (-o, --channels)

    // A job without the radio: runs on the installed platform and returns the exit status.
    int (*run)(const CliArgs& args, LineDisplay& line) = nullptr;

    // A radio job. What it needs of the radio: once its check has passed, the dispatcher
    // claims the port, names the link and finds or identifies the radio, as the screens'
    // commands do, before the job runs on it.
    RadioNeed radio = RadioNeed::NONE;
    const char* operation = nullptr;         // its name in the audit log
    int (*check)(RadioJob& job) = nullptr;   // its files read and checked: EXIT_DONE to go on
    RadioResult (*on_radio)(RadioJob& job) = nullptr;
};

std::span<const CliCommand> cli_commands();
// The command of that name, or null.
const CliCommand* find_cli_command(std::string_view name);

// Parses the arguments around the command's name at argv[first - 1] (the program's
// options may stand before it), takes the defaults of the configuration files, sets the
// platform up from the options with the line display and no keyboard, starts the
// program's state as the screens do, runs the job and returns its exit status.
int run_cli_command(const CliCommand& command, int argc, const char* const* argv, int first = 2);

// The program's --help on standard output: the usage, the options and the commands.
int print_program_help();

// The screens program's start without the screens: start values, the initial-data file
// and the order code's rule. Every job starts from it; one that reads several files
// starts from it again before each.
void start_program_state();

// "Commands:" and a line for each, for the screens program's --help.
void print_command_list(std::FILE* out);

// What went to standard output has reached it; otherwise why not. A result that did not
// (a full disk behind a redirection, a closed descriptor) is no result.
std::string standard_output_fault();
// For a help or version text just printed: 0 when it reached standard output, else the
// fault on standard error and 6.
int printed_text_status();

}  // namespace quillon
