/*
 * Turns the words of the command line, and single name and value pairs such as a configuration
 * file gives, into an Options record. One table of rows drives this: each row pairs an option's
 * spelling with a function that checks the value and stores it. parse_options walks argv and hands
 * each word to the shared matcher, while apply_long_option searches the same rows by name. Nothing
 * is put into effect here; apply_options does that later from the filled record, and with_origin
 * lets it name the file line behind a bad value.
 */
#include "shell/options.h"

#include <string_view>

#include "radio/radio_write.h"
#include "shell/option_rows.h"

namespace quillon {

const char* const USAGE =
    "Usage: quillon [--radio LINK] [--lpt1 SINK] [--lpt2 SINK] [--lpt3 SINK]\n"
    "               [--drive X=DIR]... [--engineering] [--log FILE] [--trace FILE]\n"
    "               [--backup-dir DIR] [--fast[=PAGE]] [--config FILE | --no-config]\n"
    "               [-h | --help] [-V | --version]\n"
    "       quillon [OPTIONS] COMMAND [ARGUMENTS] [OPTIONS]\n"
    "       quillon help [COMMAND]\n";

const char* const USAGE_HINT = "Try 'quillon --help' for the options and the commands.\n";

// Written by hand beside OPTION_ROWS, with nothing to tie the two together: an option added to the
// table has to be added here and to USAGE as well.
const char* const HELP =
    "quillon - prepare, keep, print and program the customisation of HQ520, HQ521 and\n"
    "HQ523 radios.\n"
    "\n"
    "  --radio LINK      how the radio is reached: lpt (the printer ports, needs\n"
    "                    root or CAP_SYS_RAWIO; lpt:0xD010 the one at that base, a\n"
    "                    PCIe card's), sim[:OPTIONS] (the built-in simulated radio,\n"
    "                    e.g. sim:hq520,image=radio.bin), i2c:/dev/i2c-N (a Linux\n"
    "                    I2C adapter). Default: lpt where a parallel port can be\n"
    "                    used, else sim\n"
    "  --lpt1 SINK, --lpt2 SINK, --lpt3 SINK\n"
    "                    what the printer ports are: a device (/dev/lp0,\n"
    "                    /dev/usb/lp0), file:PATH (raw bytes), text:PATH (the report\n"
    "                    as plain-text sheets), cups:QUEUE, or none. Default:\n"
    "                    /dev/lp0, /dev/lp1, /dev/lp2 where they exist\n"
    "  --drive X=DIR     a drive letter typed in a file name (X:NAME) stands for the\n"
    "                    directory DIR; may be given for several letters\n"
    "  --engineering     put the Custom Tone Sets, Engineering Data and Eeprom pages\n"
    "                    into the NEXT PAGE / PREVIOUS PAGE ring\n"
    "  --log FILE        append one JSON line per radio operation to FILE (the shop's\n"
    "                    audit trail; several programs may share it). Default: the\n"
    "                    file QUILLON_LOG names, else no log\n"
    "  --trace FILE      record the bus: the clock and data lines as a Value\n"
    "                    Change Dump (FILE.vcd, for PulseView or GTKWave); on an\n"
    "                    i2c: link, one text line per transfer\n"
    "  --backup-dir DIR  where the copy of a radio taken before every write goes\n"
    "                    (created when missing). Default: the current directory\n"
    "  --fast[=PAGE]     program in the fast mode: the image in aligned pages of PAGE\n"
    "                    bytes (8, the default, or 16), each write ended as soon as\n"
    "                    the EEPROM answers again, in place of a byte at a time with\n"
    "                    a fixed wait; read back and checked before the commit as\n"
    "                    ever\n"
    "  --config FILE     take the defaults of the long options from FILE alone, in\n"
    "                    place of ~/.config/quillon/config over /etc/quillon.conf\n"
    "                    (name = value lines; the command line wins)\n"
    "  --no-config       read no configuration file\n"
    "  -h, --help        show this text\n"
    "  -V, --version     show the program's version\n"
    "\n"
    "The options may stand before or after a command's name. The defaults of --radio,\n"
    "--lpt1..--lpt3, --drive, --log, --backup-dir and --fast come from the file\n"
    "$XDG_CONFIG_HOME/quillon/config (else ~/.config/quillon/config) over\n"
    "/etc/quillon.conf, as lines such as \"radio = lpt\".\n";

namespace {

using OptionsRow = OptionRow<Options>;

// A value that must not be empty.
template <std::optional<std::string> Options::*Field>
bool set_path(Options& o, std::string_view value, std::string& error) {
    // The setters word just the end of a message; match_option and apply_long_option put "option
    // '--log': " in front of it. "--log=" is one way for an empty value to get here.
    if (value.empty()) {
        error = "needs a file or directory name";
        return false;
    }
    o.*Field = std::string(value);
    return true;
}

// N is the port number as typed, 1 to 3, so --lpt3 fills lpt[2]. The sink is stored without a
// check, even when empty; a bad one comes to light when apply_options configures the ports.
template <int N>
bool set_lpt(Options& o, std::string_view value, std::string&) {
    o.lpt[N - 1] = std::string(value);
    return true;
}

// "X=DIR": a drive letter, then the directory it stands for.
bool add_drive(Options& o, std::string_view value, std::string& error) {
    // An empty value has no first character to read, and '\0' fails the letter test that follows.
    const char letter = value.empty() ? '\0' : value[0];
    const bool is_letter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    // The length test asks for at least one character of directory: "D=" has size 2 and is
    // refused, "D=." passes.
    if (!is_letter || value.size() < 3 || value[1] != '=') {
        error = "expected X=DIR, a drive letter and a directory, not '" + std::string(value) + "'";
        return false;
    }
    const char drive = letter >= 'a' ? static_cast<char>(letter - 'a' + 'A') : letter;
    // Pairs are appended, so a letter given twice keeps both entries, in the order given.
    // "d=/srv/data" is stored as 'D' and "/srv/data".
    o.drives.emplace_back(drive, std::string(value.substr(2)));
    return true;
}

// "--fast" alone, or "--fast=8" / "--fast=16".
bool set_fast(Options& o, std::string_view value, std::string& error) {
    // The matcher does not take the next word for --fast, so "--fast 16" arrives here with an
    // empty value and leaves "16" to be read as an argument of its own.
    if (value.empty()) {
        o.fast_page = FAST_PAGE_DEFAULT;
        return true;
    }
    // The size is compared as text, so "08" is not taken for 8. Whatever is neither "8" nor "16"
    // becomes 0, and the refusal below counts on fast_page_allowed turning 0 down.
    const int page = value == "8" ? 8 : value == "16" ? 16 : 0;
    if (!fast_page_allowed(page)) {
        error = "expected a page of 8 or 16 bytes, not '" + std::string(value) + "'";
        return false;
    }
    o.fast_page = page;
    return true;
}

// Names are matched whole, dashes included, so a short form such as -h needs a row of its own. The
// switches return the true they have just stored, which also tells the matcher that the option was
// accepted. The fourth value, set for --fast alone, lets a value follow after '='.
constexpr OptionsRow OPTION_ROWS[] = {
    {"--radio", true,
     [](Options& o, std::string_view value, std::string&) {
         o.radio = std::string(value);
         return true;
     }},
    {"--lpt1", true, set_lpt<1>},
    {"--lpt2", true, set_lpt<2>},
    {"--lpt3", true, set_lpt<3>},
    {"--drive", true, add_drive},
    {"--log", true, set_path<&Options::log>},
    {"--trace", true, set_path<&Options::trace>},
    {"--backup-dir", true, set_path<&Options::backup_dir>},
    {"--fast", false, set_fast, true},
    {"--config", true, set_path<&Options::config>},
    {"--no-config", false, [](Options& o, std::string_view, std::string&) { return o.no_config = true; }},
    {"--help", false, [](Options& o, std::string_view, std::string&) { return o.help = true; }},
    {"-h", false, [](Options& o, std::string_view, std::string&) { return o.help = true; }},
    {"--version", false, [](Options& o, std::string_view, std::string&) { return o.version = true; }},
    {"-V", false, [](Options& o, std::string_view, std::string&) { return o.version = true; }},
    {"--engineering", false, [](Options& o, std::string_view, std::string&) { return o.engineering = true; }},
};

}  // namespace

OptionMatch match_screen_option(int argc, const char* const* argv, int& i, Options& options, std::string& error) {
    // Options is spelled out because the compiler cannot deduce Target from a plain array where
    // the parameter is a span.
    return match_option<Options>(OPTION_ROWS, argc, argv, i, options, error);
}

// Answers from the table and stores nothing. A word with '=' in it already carries its value, and
// --fast gives false because its value cannot be the next word. A word that names no row gives
// false too.
bool screen_option_takes_next(std::string_view arg) {
    if (arg.find('=') != std::string_view::npos) return false;
    for (const OptionsRow& r : OPTION_ROWS)
        if (arg == r.name) return r.takes_value;
    return false;
}

// The name comes without dashes: "lpt1" is looked up as "--lpt1", which leaves the one-letter
// forms out of reach. The value goes to the setter as it stands, so "fast" with an empty value
// selects the default page.
bool apply_long_option(Options& options, std::string_view name, std::string_view value, std::string& error) {
    const std::string option = "--" + std::string(name);
    for (const OptionsRow& r : OPTION_ROWS) {
        if (option != r.name) continue;
        if (r.apply(options, value, error)) return true;
        error = "option '" + option + "': " + error;
        return false;
    }
    error = "unknown option '" + option + "'";
    return false;
}

// The name has no dashes, as in origins. The first entry for it wins; an option without an entry,
// such as one given on the command line alone, gets its error back unchanged.
std::string with_origin(const Options& options, std::string_view name, std::string error) {
    for (const auto& [option, origin] : options.origins)
        if (option == name) return origin + ": " + error;
    return error;
}

// Recognises the prefix that with_origin writes. The ": " has to follow the origin directly, or
// "conf:1" would also match an error that begins "conf:12: ".
bool names_a_file_line(const Options& options, std::string_view error) {
    for (const auto& [option, origin] : options.origins)
        if (error.starts_with(origin) && error.substr(origin.size()).starts_with(": ")) return true;
    return false;
}

// The matcher moves i onto a value it takes from the next word, so the loop's own step then goes
// past it. Options stored before a bad one stay in the record when this returns false.
bool parse_options(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        switch (match_screen_option(argc, argv, i, options, error)) {
        case OptionMatch::TAKEN:
            break;
        case OptionMatch::NONE:
            error = unknown_argument(argv[i]);
            return false;
        // The matcher has already set the error.
        case OptionMatch::BAD:
            return false;
        }
    }
    return true;
}

}  // namespace quillon
