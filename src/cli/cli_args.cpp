/*
 * Turns the words of a command line into a CliArgs, with options before or after the command and
 * short ones bundled. command_word finds the command by stepping over options and their values;
 * parse_cli_args walks the same words again and hands each option to take_option. That holds it
 * against the bits the command allows, tries the job options and then those of the screens
 * program. Both walks must agree on which options take the next word, or a value would be read as
 * the command or as an operand.
 */
#include "cli/cli_args.h"

#include "shell/option_rows.h"

namespace quillon {

namespace {

// An option without a row here, such as --quiet or --help, has bit 0 and is not held against what
// the command allows.
struct OptionBit {
    const char* name;
    // May hold several bits: --format has three, and a command allowing one of them accepts the
    // option.
    unsigned bit;
};

// Which bit each job option stands for, to refuse an option the command has no use for.
constexpr OptionBit OPTION_BITS[] = {
    {"--yes", CLI_YES}, {"-y", CLI_YES}, {"--force", CLI_FORCE}, {"-f", CLI_FORCE}, {"-o", CLI_OUTPUT},
    {"--output", CLI_OUTPUT}, {"--format", CLI_FORMAT | CLI_CSV_FORMAT | CLI_JSON}, {"--channels", CLI_CHANNELS},
    {"--base", CLI_BASE},
    {"--order-code", CLI_ORDER_CODE},
    {"--set", CLI_SET},
    {"--fast", CLI_FAST},
    {"--dry-run", CLI_DRY_RUN},
};

using Row = OptionRow<CliArgs>;

constexpr char NEEDS_FILE_NAME[] = "needs a file name";
constexpr char NEEDS_IMAGE_FILE[] = "needs an image file";

// An option that names a file, which may not be left empty.
template <std::optional<std::string> CliArgs::*file, const char* needs>
bool take_file(CliArgs& a, std::string_view v, std::string& error) {
    // An empty name would leave the optional set and so count as a file given.
    if (v.empty()) {
        error = needs;
        return false;
    }
    a.*file = std::string(v);
    return true;
}

// The second member tells whether the option takes a value; job_option_takes_next reads it too, so
// it also steers command_word. The flag handlers return the true they assign, which is their
// success. --fast has a bit above but no row, so it falls through to match_screen_option.
constexpr Row JOB_OPTION_ROWS[] = {
    {"--yes", false, [](CliArgs& a, std::string_view, std::string&) { return a.yes = true; }},
    {"-y", false, [](CliArgs& a, std::string_view, std::string&) { return a.yes = true; }},
    {"--force", false, [](CliArgs& a, std::string_view, std::string&) { return a.force = true; }},
    {"-f", false, [](CliArgs& a, std::string_view, std::string&) { return a.force = true; }},
    {"--quiet", false, [](CliArgs& a, std::string_view, std::string&) { return a.quiet = true; }},
    {"-q", false, [](CliArgs& a, std::string_view, std::string&) { return a.quiet = true; }},
    {"--help", false, [](CliArgs& a, std::string_view, std::string&) { return a.help = true; }},
    {"-h", false, [](CliArgs& a, std::string_view, std::string&) { return a.help = true; }},
    {"--dry-run", false, [](CliArgs& a, std::string_view, std::string&) { return a.dry_run = true; }},
    {"-o", true, take_file<&CliArgs::output, NEEDS_FILE_NAME>},
    {"--output", true, take_file<&CliArgs::output, NEEDS_FILE_NAME>},
    // What it names depends on what the command writes: see format_fits.
    {"--format", true,
     [](CliArgs& a, std::string_view v, std::string&) {
         // Kept as text, since a row handler is not told what the command allows; format_fits
         // judges it afterwards.
         a.format_text = std::string(v);
         return true;
     }},
    {"--set", true,
     [](CliArgs& a, std::string_view v, std::string& error) {
         // Only the presence of '=' is checked, and the text is kept whole, so a value may itself
         // contain '='.
         if (v.find('=') == std::string_view::npos) {
             error = "expected LABEL=VALUE, not '" + std::string(v) + "'";
             return false;
         }
         a.sets.emplace_back(v);
         return true;
     }},
    {"--channels", true, take_file<&CliArgs::channels, NEEDS_FILE_NAME>},
    {"--base", true, take_file<&CliArgs::base, NEEDS_IMAGE_FILE>},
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
    // A command allowing neither images nor JSON must allow CSV by the time the last test is
    // reached, as take_option has already refused --format where none of its three bits is
    // allowed.
    if ((allowed & CLI_FORMAT) != 0) {
        a.format = image_format_named(v);
        if (a.format != IMAGE_FORMAT_NONE) return true;
        error = "option '--format': expected bin or hex, not '" + v + "'";
        return false;
    }
    if ((allowed & CLI_JSON) != 0) {
        // Assigned either way, so of two --format options the last one counts.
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
    // "--fast=16" is looked up as "--fast".
    if (const size_t eq = arg.find('='); eq != std::string_view::npos) arg = arg.substr(0, eq);
    for (const OptionBit& b : OPTION_BITS)
        if (arg == b.name) return b.bit;
    return 0;
}

bool job_option_takes_next(std::string_view arg) {
    // "--output=x.bin" carries its value, so the next word is not its own.
    if (arg.find('=') != std::string_view::npos) return false;
    for (const Row& r : JOB_OPTION_ROWS)
        if (arg == r.name) return r.takes_value;
    return false;
}

bool takes_next(std::string_view arg) { return job_option_takes_next(arg) || screen_option_takes_next(arg); }

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "-yf" is "-y -f", as getopt reads it, and a letter that takes a value takes the rest of
// the word ("-ox.bin", "-fox.bin"), or the next word when it is the last ("-fo x.bin").
bool is_short_bundle(std::string_view arg) { return arg.size() >= 3 && arg[0] == '-' && is_letter(arg[1]); }

// Where in a bundle the letter that takes a value stands; npos when none does.
size_t value_letter_of(std::string_view bundle) {
    // Starts past the dash and stops at the first such letter, as what follows it is its value:
    // "-fox.bin" gives 2.
    for (size_t k = 1; k < bundle.size(); ++k) {
        const char flag[3] = {'-', bundle[k], '\0'};
        if (takes_next(flag)) return k;
    }
    return std::string_view::npos;
}

// Applies the option at words[j]: a job option, else one of the screens program's.
bool take_option(int n, const char* const* words, int& j, unsigned allowed, CliArgs& args, std::string& error) {
    const std::string_view arg = words[j];
    const unsigned bit = bit_of(arg);
    // Refused before any row is matched, so a forbidden option stores nothing in args.
    if (bit != 0 && (allowed & bit) == 0) {
        error = "option '" + std::string(arg.substr(0, arg.find('='))) + "' does not go with this command";
        return false;
    }
    OptionMatch match = match_option<CliArgs>(JOB_OPTION_ROWS, n, words, j, args, error);
    if (match == OptionMatch::NONE) match = match_screen_option(n, words, j, args.screen, error);
    if (match == OptionMatch::BAD) return false;
    if (match == OptionMatch::NONE) {
        error = unknown_argument(arg);
        return false;
    }
    // For --format this sets all three of its bits, not just the one that applied.
    args.given |= bit;
    return !arg.starts_with("--format") || format_fits(args, allowed, error);
}

}  // namespace

int command_word(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // What follows "--" can only be operands, so there is no command to find.
        if (arg == "--") return 0;
        if (arg == "-" || !arg.starts_with("-")) return i;
        // In "-qo x.bin read" the value letter o ends its word, so x.bin is skipped and "read" is
        // the command. In "-ox.bin read" the value is in the word itself and nothing is skipped.
        if (takes_next(arg) || (is_short_bundle(arg) && value_letter_of(arg) == arg.size() - 1)) ++i;
    }
    return 0;
}

bool parse_cli_args(int argc, const char* const* argv, int first, unsigned allowed, CliArgs& args,
                    std::string& error) {
    bool operands_only = false;
    for (int i = 1; i < argc; ++i) {
        // With the command at argv[2], first is 3.
        if (i == first - 1) continue;  // the command's name
        const std::string_view arg = argv[i];
        if (operands_only || arg == "-" || !arg.starts_with("-")) {
            args.operands.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            operands_only = true;
            continue;
        }
        if (!is_short_bundle(arg)) {
            if (!take_option(argc, argv, i, allowed, args, error)) return false;
            continue;
        }
        const size_t value_at = value_letter_of(arg);
        for (size_t k = 1; k < arg.size(); ++k) {
            const char flag[3] = {'-', arg[k], '\0'};
            const std::string rest(k == value_at ? arg.substr(k + 1) : "");
            // In "-fo x.bin", f gets no value as it is not last, and o gets the next word of argv.
            const char* value = !rest.empty() ? rest.c_str() : k + 1 == arg.size() && i + 1 < argc ? argv[i + 1] : nullptr;
            // A two-word argv of its own for each letter, so that take_option treats it like an
            // option written alone.
            const char* words[2] = {flag, value};
            int j = 0;
            if (!take_option(value != nullptr ? 2 : 1, words, j, allowed, args, error)) return false;
            // The rest of the word was this letter's value, not more flags.
            if (!rest.empty()) break;
            // Steps over the next word of argv when the letter used it as its value.
            i += j;
        }
    }
    return true;
}

ImageFormat image_format_for(const CliArgs& args, const std::string& path) {
    return args.format != IMAGE_FORMAT_NONE ? args.format : image_format_of(path);
}

}  // namespace quillon
