// quillon: options -> platform -> start-up; or, when a command is named (after the
// program's options or before them), that one job without the screens.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "cli/cli_commands.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/standard_streams.h"
#include "platform/terminal.h"
#include "platform/version.h"
#include "radio/link/radio_link.h"
#include "radio/radio_result.h"
#include "shell/config_file.h"
#include "shell/launch.h"
#include "shell/options.h"
#include "shell/startup.h"

namespace {

// A command line the program cannot run with: the error, then the usage.
int usage_error(std::string_view message) {
    quillon::report_error(message);
    std::fputs(quillon::USAGE, stderr);
    std::fputs(quillon::USAGE_HINT, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quillon;
    if (!hold_standard_streams()) return 70;  // not even /dev/null to put there: nothing is safe to open
    if (const int at = command_word(argc, argv); at > 0) {
        if (const CliCommand* command = find_cli_command(argv[at])) return run_cli_command(*command, argc, argv, at + 1);
        // The screens program takes no file: a word here can only be a mistyped command.
        Options ignored;
        std::string error;
        if (parse_options(at, argv, ignored, error) && !ignored.help && !ignored.version)
            return usage_error(std::string("unknown command '") + argv[at] + "'");
    }
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error)) return usage_error(error);
    if (options.help) return print_program_help();
    if (options.version) {
        std::puts(VERSION_TEXT);
        return printed_text_status();
    }
    if (!add_configured_defaults(options, error)) {
        report_error(error);
        return 2;
    }
    if (LinkFailure failure; !apply_options(options, error, true, &failure)) {
        if (failure != LinkFailure::CANNOT_OPEN) return usage_error(error);
        report_error(error);
        return exit_status_of(RadioResult::PORT_UNAVAILABLE);
    }
    try {
        static Terminal terminal;
        Platform& p = platform();
        p.display = &terminal;
        p.keyboard = &terminal;
        const int status = run_program();
        restore_terminal();
        close_radio_link();  // a simulated radio's image file is saved on every write already
        return status;
    } catch (const UnsuitableTerminal& e) {
        report_error(e.what());
        return 2;
    } catch (const std::exception& e) {
        restore_terminal();
        report_error(e.what());
        return 1;
    }
}
