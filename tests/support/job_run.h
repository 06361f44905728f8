// A command-line job run in this process, as main() runs it, for the tests of what a job
// decides: its exit status, its lines on standard error, its result on standard output,
// the files it leaves. What only a process shows (signals, pipes, redirections, several
// programs at once) goes through program_run.h instead.
#pragma once

#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace quillon::test {

// Runs "quillon ARGS" (ARGS split at spaces, no quoting) in dir (the current directory
// when empty) with standard output and standard error caught, then puts back the platform
// the test had and forgets what the options set for the run (drives, log, backup
// directory).
ProgramRun run_job(const std::string& args, const std::filesystem::path& dir = {});

}  // namespace quillon::test
