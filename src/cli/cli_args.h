// The arguments of a command-line job: its operands, its own options and every option of
// the screens program.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/image_file.h"
#include "shell/options.h"

namespace quillon {

// The job options a command accepts, as bits of CliCommand::options. --quiet (-q) and
// --help (-h) go with every command.
enum CliOption : unsigned {
    CLI_YES = 1u << 0,       // --yes, -y
    CLI_FORCE = 1u << 1,     // --force, -f
    CLI_OUTPUT = 1u << 2,    // -o / --output FILE
    CLI_FORMAT = 1u << 3,    // --format bin|hex
    CLI_CHANNELS = 1u << 4,  // --channels CSV
    CLI_CSV_FORMAT = 1u << 5,  // --format csv|chirp
    CLI_BASE = 1u << 6,      // --base IMAGE
    CLI_ORDER_CODE = 1u << 7,  // --order-code CODE
    CLI_JSON = 1u << 8,      // --format text|json, for the results on standard output
    CLI_SET = 1u << 9,       // --set LABEL=VALUE, any number of them
    CLI_FAST = 1u << 10,     // --fast[=PAGE]: of the screens' options, taken only by the jobs that write
    CLI_DRY_RUN = 1u << 11,  // --dry-run: every check up to the first byte written, nothing written
};

enum CsvFormat : uint8_t {
    CSV_FORMAT_OWN,    // the Channel Data page's columns
    CSV_FORMAT_CHIRP,  // CHIRP's generic CSV
};

struct CliArgs {
    Options screen;  // --radio, --lptN, --drive, --engineering...
    bool yes = false;
    bool force = false;
    bool quiet = false;
    bool help = false;
    bool dry_run = false;
    std::optional<std::string> output;
    ImageFormat format = IMAGE_FORMAT_NONE;  // as --format gave it
    CsvFormat csv_format = CSV_FORMAT_OWN;     // as --format gave it
    std::string format_text;                   // what --format said
    std::optional<std::string> channels;
    std::optional<std::string> base;
    std::optional<std::string> order_code;
    bool json = false;                // --format json
    std::vector<std::string> sets;    // --set, in the order given
    std::vector<std::string> operands;
    unsigned given = 0;  // CliOption bits of the options given
};

// The position in argv of a command's name: the first word that is neither an option nor
// an option's value (the program's options may stand before it); 0 when there is none.
int command_word(int argc, const char* const* argv);

// Parses argv[1..] but the command's name at argv[first - 1]: the options before it and
// the arguments after it. Short options may be bundled ("-yf"). False with a one-line
// error naming the argument at fault: an unknown option, a bad value, or an option
// `allowed` does not include.
bool parse_cli_args(int argc, const char* const* argv, int first, unsigned allowed, CliArgs& args,
                    std::string& error);

// The image format of a file operand or -o: --format when given, else the extension.
ImageFormat image_format_for(const CliArgs& args, const std::string& path);

}  // namespace quillon
