// The built program run as a shell runs it, for the tests of what only a process shows:
// exit statuses, signals, pipes, redirections, several programs at once.
#pragma once

#include <filesystem>
#include <string>

namespace quillon::test {

struct ProgramRun {
    int status;       // the exit status; -1 when the shell did not exit
    std::string out;  // standard output
    std::string err;  // standard error, unless the command line sends it elsewhere
};

// Runs the shell command line in dir (the current directory when empty) with $Q standing
// for the built program.
ProgramRun run_shell(const std::string& script, const std::filesystem::path& dir = {});

// The built program with the arguments, in dir.
ProgramRun run_program(const std::string& args, const std::filesystem::path& dir = {});

}  // namespace quillon::test
