#include "cli/cli_args.h"

#include "shell/option_rows.h"

namespace quillon {

namespace {

struct OptionBit {
    const char* name;
    unsigned bit;
};

// Which bit each job option stands for, to refuse an option the command has no use for.
constexpr OptionBit OPTION_BITS[] = {
    {"--yes", CLI_YES},       {"--force", CLI_FORCE},
    {"-o", CLI_OUTPUT},       {"--output", CLI_OUTPUT},
    {"--format", CLI_FORMAT | CLI_JSON}, {"--channels", CLI_CHANNELS},
    {"--set", CLI_SET},
};

using Row = OptionRow<CliArgs>;

// -o and --output are one option.
bool take_output(CliArgs& a, std::string_view v, std::string& error) {
    if (v.empty()) {
        error = "needs a file name";
        return false;
    }
    a.output = std::string(v);
    return true;
}

constexpr Row JOB_OPTION_ROWS[] = {
    {"--yes", false, [](CliArgs& a, std::string_view, std::string&) { return a.yes = true; }},
    {"--force", false, [](CliArgs& a, std::string_view, std::string&) { return a.force = true; }},
    {"--quiet", false, [](CliArgs& a, std::string_view, std::string&) { return a.quiet = true; }},
    {"--help", false, [](CliArgs& a, std::string_view, std::string&) { return a.help = true; }},
    {"-o", true, take_output},
    {"--output", true, take_output},
    // Which of the two a command takes is decided once the options are read.
    {"--format", true,
     [](CliArgs& a, std::string_view v, std::string&) {
         a.format_given = std::string(v);
         return true;
     }},
    {"--set", true,
     [](CliArgs& a, std::string_view v, std::string& error) {
         if (v.find('=') == std::string_view::npos) {
             error = "expected LABEL=VALUE, not '" + std::string(v) + "'";
             return false;
         }
         a.sets.emplace_back(v);
         return true;
     }},
    {"--channels", true,
     [](CliArgs& a, std::string_view v, std::string& error) {
         if (v.empty()) {
             error = "needs a file name";
             return false;
         }
         a.channels = std::string(v);
         return true;
     }},
};

// --format names an image format for the commands that write or read images, the form of
// the result for those that print one.
bool take_format(unsigned allowed, CliArgs& args, std::string& error) {
    const std::string& v = args.format_given;
    if ((allowed & CLI_FORMAT) != 0) {
        args.format = image_format_named(v);
        if (args.format != IMAGE_FORMAT_NONE) return true;
        error = "option '--format': expected bin or hex, not '" + v + "'";
        return false;
    }
    args.json = v == "json";
    if (args.json || v == "text") return true;
    error = "option '--format': expected text or json, not '" + v + "'";
    return false;
}

unsigned bit_of(std::string_view arg) {
    if (const size_t eq = arg.find('='); eq != std::string_view::npos) arg = arg.substr(0, eq);
    for (const OptionBit& b : OPTION_BITS)
        if (arg == b.name) return b.bit;
    return 0;
}

}  // namespace

bool parse_cli_args(int argc, const char* const* argv, int first, unsigned allowed, CliArgs& args,
                    std::string& error) {
    bool operands_only = false;
    for (int i = first; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (operands_only || arg == "-" || !arg.starts_with("-")) {
            args.operands.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            operands_only = true;
            continue;
        }
        const unsigned bit = bit_of(arg);
        if (bit != 0 && (allowed & bit) == 0) {
            error = "option '" + std::string(arg.substr(0, arg.find('='))) + "' does not go with this command";
            return false;
        }
        OptionMatch match = match_option<CliArgs>(JOB_OPTION_ROWS, argc, argv, i, args, error);
        if (match == OptionMatch::NONE) match = match_screen_option(argc, argv, i, args.screen, error);
        if (match == OptionMatch::BAD) return false;
        if (match == OptionMatch::NONE) {
            error = unknown_argument(arg);
            return false;
        }
        args.given |= bit;
        if (arg.starts_with("--format") && !take_format(allowed, args, error)) return false;
    }
    return true;
}

ImageFormat image_format_for(const CliArgs& args, const std::string& path) {
    return args.format != IMAGE_FORMAT_NONE ? args.format : image_format_of(path);
}

}  // namespace quillon
