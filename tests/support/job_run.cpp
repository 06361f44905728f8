/*
 * Runs one command-line job inside the test process and returns its exit status with what it wrote
 * to each stream. While the job runs, two Caught objects send its output descriptors into
 * temporary files. Afterwards run_job() undoes the process-wide changes, from the current
 * directory to the audit log, so the next test does not inherit them.
 */
#include "support/job_run.h"

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "cli/cli_commands.h"
#include "platform/dos_names.h"
#include "platform/platform.h"
#include "radio/audit_log.h"
#include "radio/radio_backup.h"
#include "support/files.h"

namespace quillon::test {

namespace {

// Standard output or standard error going into a file while it lives.
class Caught {
public:
    explicit Caught(int fd) : fd_(fd) {
        // Text still buffered belongs to the old target and would otherwise land in the file.
        std::fflush(fd == STDOUT_FILENO ? stdout : stderr);
        file_ = std::tmpfile();
        saved_ = ::dup(fd);
        if (file_ == nullptr || saved_ < 0 || ::dup2(::fileno(file_), fd) < 0)
            throw std::runtime_error("cannot catch the job's output");
    }
    ~Caught() {
        restore();
        if (file_ != nullptr) std::fclose(file_);
    }
    Caught(const Caught&) = delete;
    Caught& operator=(const Caught&) = delete;

    // What went there, with the stream put back.
    std::string text() {
        // Flushes the last buffered output into the file and ends the redirection before the file
        // is read from its start.
        restore();
        std::string out;
        std::rewind(file_);
        char buf[512];
        while (const size_t n = std::fread(buf, 1, sizeof buf, file_)) out.append(buf, n);
        return out;
    }

private:
    void restore() {
        // saved_ is -1 once the stream is back, so the destructor does nothing more after text().
        if (saved_ < 0) return;
        std::fflush(fd_ == STDOUT_FILENO ? stdout : stderr);
        ::dup2(saved_, fd_);
        ::close(saved_);
        saved_ = -1;
    }

    int fd_;
    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

}  // namespace

ProgramRun run_job(const std::string& args, const std::filesystem::path& dir) {
    std::vector<std::string> words{"quillon"};
    std::istringstream in(args);
    for (std::string w; in >> w;) words.push_back(w);
    std::vector<const char*> argv;
    for (const std::string& w : words) argv.push_back(w.c_str());
    // words[0] is the program name, so the command is words[1]. An unknown one returns before
    // anything is redirected or changed.
    const CliCommand* command = words.size() > 1 ? find_cli_command(words[1]) : nullptr;
    if (command == nullptr) return {-1, "", "no such command: " + args};

    const Platform before = platform();
    const std::filesystem::path here = std::filesystem::current_path();
    if (!dir.empty()) std::filesystem::current_path(dir);
    ProgramRun run{-1, "", ""};
    {
        Caught out(STDOUT_FILENO);
        Caught err(STDERR_FILENO);
        run.status = run_cli_command(*command, static_cast<int>(argv.size()), argv.data());
        run.out = out.text();
        run.err = err.text();
    }
    std::filesystem::current_path(here);
    install_platform(before);
    clear_drive_map();
    set_audit_log("");
    char error[200];
    set_backup_directory("", error, sizeof error);
    return run;
}

}  // namespace quillon::test
