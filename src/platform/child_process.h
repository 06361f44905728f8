// Running a helper program (the CUPS tools) directly from an argument vector: no shell
// ever sees the arguments, so a queue name is only ever a queue name.
#pragma once

#include <string>
#include <vector>

namespace quillon {

struct ChildRun {
    bool ran = false;         // the program was started and ended within the time limit
    int exit_status = -1;     // its exit status when it ran and exited normally
    std::string output;       // what it wrote on stdout, when asked for (capped)
};

// Runs argv[0] (looked up in PATH) with argv, in the C locale. Its stdin is stdin_fd
// (-1: /dev/null); its stdout is captured when capture_output is set, else discarded;
// stderr is discarded so nothing reaches the terminal. A program still running after
// timeout_ms is killed.
ChildRun run_child(const std::vector<std::string>& argv, int stdin_fd, bool capture_output,
                   int timeout_ms);

}  // namespace quillon
