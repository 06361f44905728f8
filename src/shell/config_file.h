// The configuration files: defaults for the long options of the command line, as lines
// "name = value" (radio, lpt1, lpt2, lpt3, drive, log, backup-dir, fast), '#' beginning a
// comment line. The user's file lies over the system's, and the command line over both.
#pragma once

#include <string>
#include <vector>

#include "shell/options.h"

namespace quillon {

// The system's file: /etc/quillon.conf, or the one QUILLON_SYSTEM_CONFIG names (empty for
// none; for tests and for installs elsewhere).
std::string system_config_file();
// The user's file: $XDG_CONFIG_HOME/quillon/config (an absolute XDG_CONFIG_HOME only),
// else $HOME/.config/quillon/config; empty when neither is set.
std::string user_config_file();

// The files the options choose, lowest first: the --config FILE alone, none for
// --no-config, else the system's and the user's.
std::vector<std::string> chosen_config_files(const Options& options);

// Reads one file's lines into options (a later line wins; drives add up) and notes where
// each value came from. A missing file is nothing to read unless must_exist. False with
// "FILE:LINE: what is wrong" for a bad line, "FILE: reason" for a file that cannot be read.
bool read_config_file(const std::string& path, bool must_exist, Options& options, std::string& error);

// Gives every option the command line left unset the value the chosen files hold (the
// audit log's only when QUILLON_LOG is not set either). False with the error of
// read_config_file; the program then ends with status 2.
bool add_configured_defaults(Options& options, std::string& error);

}  // namespace quillon
