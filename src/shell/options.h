// The command line.
#pragma once

#include <array>
#include <optional>
#include <string>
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
};

// Parses argv[1..]; on a bad option returns false with a one-line error naming it.
bool parse_options(int argc, const char* const* argv, Options& options, std::string& error);

// Takes argv[i] when it is one of the screens program's options (see match_option); the
// command-line jobs accept every one of them beside their own.
OptionMatch match_screen_option(int argc, const char* const* argv, int& i, Options& options, std::string& error);

// The synopsis line, and the --help text.
extern const char* const USAGE;
extern const char* const HELP;

}  // namespace quillon
