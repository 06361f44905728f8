// The command line.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/option_rows.h"

namespace quillon {

struct Options {
    bool help = false;
    bool version = false;
    bool engineering = false;
    std::optional<std::string> radio;               // --radio as given
    std::array<std::optional<std::string>, 3> lpt;  // --lpt1..--lpt3 as given
    std::vector<std::pair<char, std::string>> drives;  // --drive X=DIR, letter in upper case
    std::optional<std::string> log;         // --log FILE (else QUILLON_LOG)
    std::optional<std::string> trace;       // --trace FILE
    std::optional<std::string> backup_dir;  // --backup-dir DIR
    int fast_page = 0;  // --fast[=PAGE]: the page of the fast mode; 0 when not given
    std::optional<std::string> config;  // --config FILE: the one configuration file read
    bool no_config = false;             // --no-config: none read
    // Where a configuration file gave a value: {"radio", "FILE:LINE"}, so that a value
    // found bad only when it is put into effect is named with its line.
    std::vector<std::pair<std::string, std::string>> origins;
};

// Parses argv[1..]; on a bad option returns false with a one-line error naming it.
bool parse_options(int argc, const char* const* argv, Options& options, std::string& error);

// Takes argv[i] when it is one of the screens program's options (see match_option); the
// command-line jobs accept every one of them beside their own.
OptionMatch match_screen_option(int argc, const char* const* argv, int& i, Options& options, std::string& error);

// Whether argv word `arg` is one of the screens program's options that takes the next
// word as its value ("--radio", not "--radio=sim" or "--engineering").
bool screen_option_takes_next(std::string_view arg);

// Applies the long option `--name` with the value, as the command line would; false with
// the error when the value is refused. For the configuration files.
bool apply_long_option(Options& options, std::string_view name, std::string_view value, std::string& error);

// "origin: error" when a configuration file gave that option's value, else the error.
std::string with_origin(const Options& options, std::string_view name, std::string error);

// The synopsis lines; the line that follows them after an error; the --help text.
extern const char* const USAGE;
extern const char* const USAGE_HINT;
extern const char* const HELP;

}  // namespace quillon
