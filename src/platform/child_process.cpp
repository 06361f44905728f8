/*
 * Starts a program with fork and exec, optionally collects its stdout through a pipe, and reaps it
 * under one time limit. The helpers build the argument and environment arrays before the fork. In
 * the parent, reading the pipe to its end comes first, then polling for the child's exit; either
 * stage can run out of time, and both then lead to the same kill and reap.
 */
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace quillon {

namespace {

constexpr size_t OUTPUT_CAP = 64 * 1024;

// The "=" in each entry makes the whole variable name count: "LANG=" does not match "LANGUAGE=de",
// which needs its own entry.
bool is_locale_variable(const char* entry) {
    static const char* const names[] = {"LC_ALL=", "LANG=", "LANGUAGE=", "LC_MESSAGES="};
    for (const char* name : names)
        if (std::strncmp(entry, name, std::strlen(name)) == 0) return true;
    return false;
}

// The child's environment: ours with the C locale, so that tool output can be parsed.
std::vector<std::string> child_environment() {
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e)
        if (!is_locale_variable(*e)) env.emplace_back(*e);
    env.emplace_back("LC_ALL=C");
    return env;
}

// The result points into the strings themselves, so the vector passed in must outlive it and stay
// unchanged. The null at the end is what exec takes as the end of the list.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Blocks until the child is reaped, starting again when a signal interrupts the wait.
int wait_for(pid_t pid, int& status) {
    for (;;) {
        pid_t r = waitpid(pid, &status, 0);
        if (r == pid) return 0;
        if (r < 0 && errno != EINTR) return -1;
    }
}

}  // namespace

ChildRun run_child(const std::vector<std::string>& argv, int stdin_fd, bool capture_output,
                   int timeout_ms) {
    ChildRun result;
    if (argv.empty()) return result;

    // Everything the child needs is built before fork: after it, only exec-safe calls.
    std::vector<std::string> args = argv;
    std::vector<std::string> env = child_environment();
    std::vector<char*> arg_ptrs = pointers_to(args);
    std::vector<char*> env_ptrs = pointers_to(env);

    int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devnull < 0) return result;
    int out_pipe[2] = {-1, -1};
    if (capture_output && pipe2(out_pipe, O_CLOEXEC) != 0) {
        close(devnull);
        return result;
    }

    pid_t pid = fork();
    if (pid < 0) {
        close(devnull);
        if (capture_output) {
            close(out_pipe[0]);
            close(out_pipe[1]);
        }
        // Nothing was started, so ran stays false, as for an empty argv.
        return result;
    }
    if (pid == 0) {
        // dup2 clears close-on-exec on the targets; everything else of ours closes on exec.
        if (dup2(stdin_fd >= 0 ? stdin_fd : devnull, STDIN_FILENO) < 0) _exit(127);
        if (dup2(capture_output ? out_pipe[1] : devnull, STDOUT_FILENO) < 0) _exit(127);
        if (dup2(devnull, STDERR_FILENO) < 0) _exit(127);
        signal(SIGXFSZ, SIG_DFL);  // we ignore it; an ignored signal would stay so in the tool
        execvpe(arg_ptrs[0], arg_ptrs.data(), env_ptrs.data());
        // Reached only when exec failed. The parent sees a normal exit, so a program that cannot
        // be found gives ran = true with exit_status 127.
        _exit(127);
    }

    close(devnull);
    bool timed_out = false;
    // One deadline covers both reading and waiting: with 5000 ms, output that takes 3000 ms leaves
    // 2000 ms for the exit.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    auto remaining_ms = [&] {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        return static_cast<int>(left.count() > 0 ? left.count() : 0);
    };

    if (capture_output) {
        // The parent's copy of the write end must go, or read would never report the end of the
        // output.
        close(out_pipe[1]);
        char buf[4096];
        for (;;) {
            pollfd p{out_pipe[0], POLLIN, 0};
            int left = remaining_ms();
            int r = left > 0 ? poll(&p, 1, left) : 0;
            if (r < 0 && errno == EINTR) continue;
            // No time left and a failed poll both end here, and the child is killed below.
            if (r <= 0) {
                timed_out = true;
                break;
            }
            ssize_t n = read(out_pipe[0], buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            // Past the cap room is 0 and the bytes are dropped, but reading goes on so that the
            // child does not block on a full pipe.
            size_t room = OUTPUT_CAP - result.output.size();
            result.output.append(buf, static_cast<size_t>(n) < room ? static_cast<size_t>(n) : room);
        }
        close(out_pipe[0]);
    }

    // Without output to read, poll the child's end until the deadline.
    int status = 0;
    for (;;) {
        if (timed_out) break;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) return result;
        if (remaining_ms() == 0) {
            timed_out = true;
            break;
        }
        usleep(2000);
    }
    if (timed_out) {
        kill(pid, SIGKILL);
        // The killed child still has to be reaped, or it would stay as a zombie. Output read so
        // far is kept, with ran false.
        wait_for(pid, status);
        return result;
    }
    result.ran = true;
    // A child ended by a signal leaves exit_status at -1 although ran is true.
    if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
    return result;
}

}  // namespace quillon
