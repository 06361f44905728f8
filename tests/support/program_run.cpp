/*
 * Builds one shell command around a script, reads its standard output through a pipe and its
 * standard error from a temporary file, and returns both with the exit status. Running the program
 * is the same path with a script that starts with $Q.
 */
#include "support/program_run.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>

#include "support/files.h"

namespace quillon::test {

namespace {

std::string shell_quoted(const std::string& s) {
    std::string out = "'";
    // A single quote can't stand inside single quotes, so each one closes the string, adds an
    // escaped quote and opens it again: it's becomes 'it'\''s'.
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

ProgramRun run_shell(const std::string& script, const std::filesystem::path& dir) {
    // Standard error goes through a file of its own, outside the directories a test looks at.
    std::string err = (std::filesystem::temp_directory_path() / "quillon-stderr-XXXXXX").string();
    const int fd = ::mkstemp(err.data());
    if (fd < 0) return {-1, "", "cannot make a file for standard error"};
    ::close(fd);
    std::string command = "Q=" + shell_quoted(QUILLON_BINARY) + "; ";
    if (!dir.empty()) command += "cd " + shell_quoted(dir.string()) + " && ";
    // The braces make the redirection cover the whole script, not just its last command. After a
    // failed cd the script is skipped.
    command += "{ " + script + "; } 2>" + shell_quoted(err);
    std::FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) {
        std::filesystem::remove(err);
        return {-1, "", "popen failed"};
    }
    std::string out;
    std::array<char, 512> buf{};
    while (const size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    // pclose waits for the shell to end, so the error file is read only after that.
    const int st = ::pclose(p);
    ProgramRun run{WIFEXITED(st) ? WEXITSTATUS(st) : -1, out, file_text(err)};
    std::filesystem::remove(err);
    return run;
}

ProgramRun run_program(const std::string& args, const std::filesystem::path& dir) {
    return run_shell("$Q " + args, dir);
}

}  // namespace quillon::test
