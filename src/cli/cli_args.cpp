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
    {"--yes", CLI_YES}, {"--force", CLI_FORCE},   {"-o", CLI_OUTPUT},
    {"--output", CLI_OUTPUT}, {"--format", CLI_FORMAT | CLI_CSV_FORMAT | CLI_JSON}, {"--channels", CLI_CHANNELS},
    {"--base", CLI_BASE},
    {"--order-code", CLI_ORDER_CODE},
    {"--set", CLI_SET},
    {"--fast", CLI_FAST},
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
    // What it names depends on what the command writes: see format_fits.
    {"--format", true,
     [](CliArgs& a, std::string_view v, std::string&) {
         a.format_text = std::string(v);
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
    {"--base", true,
     [](CliArgs& a, std::string_view v, std::string& error) {
         if (v.empty()) {
             error = "needs an image file";
             return false;
         }
         a.base = std::string(v);
         return true;
     }},
    {"--order-code", true,
     [](CliArgs& a, std::string_view v, std::string&) {
         a.order_code = std::string(v);
         return true;
     }},
};

// --format names an image format for a command that writes images, a channel table's
// for export, the form of the result for show and diff.
bool format_fits(CliArgs& a, unsigned allowed, std::string& error) {
    const std::string& v = a.format_text;
    if ((allowed & CLI_FORMAT) != 0) {
        a.format = image_format_named(v);
        if (a.format != IMAGE_FORMAT_NONE) return true;
        error = "option '--format': expected bin or hex, not '" + v + "'";
        return false;
    }
    if ((allowed & CLI_JSON) != 0) {
        a.json = v == "json";
        if (a.json || v == "text") return true;
        error = "option '--format': expected text or json, not '" + v + "'";
        return false;
    }
    if (v == "csv" || v == "chirp") {
        a.csv_format = v == "chirp" ? CSV_FORMAT_CHIRP : CSV_FORMAT_OWN;
        return true;
    }
    error = "option '--format': expected csv or chirp, not '" + v + "'";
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
        if (arg.starts_with("--format") && !format_fits(args, allowed, error)) return false;
    }
    return true;
}

ImageFormat image_format_for(const CliArgs& args, const std::string& path) {
    return args.format != IMAGE_FORMAT_NONE ? args.format : image_format_of(path);
}

}  // namespace quillon
