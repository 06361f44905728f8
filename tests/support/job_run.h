// Running the built program (or a shell line) in a test's directory: its exit status,
// standard output and standard error.
#pragma once

#include <filesystem>
#include <string>

namespace quillon::test {

struct JobRun {
    int status;
    std::string out;
    std::string err;
};

// bash -c COMMAND in dir; quillon on the PATH is the built program.
JobRun run_in(const std::filesystem::path& dir, const std::string& command);

std::string file_text(const std::filesystem::path& path);

}  // namespace quillon::test
