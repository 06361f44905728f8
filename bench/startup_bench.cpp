// Start-up beside bare programs started the same way, a run of each in turn:
// - the screens from the spawn to the title in an 80x25 pseudo-terminal, beside a bare
//   ncurses program that draws the same title (bench/bare/bare_ncurses.c), and the
//   screens' peak memory through to the first page;
// - `quillon --version` and the file jobs (`show`, `export`, `image`), beside a bare
//   program linked with ncurses and libstdc++ (bench/bare/bare_program.cpp).
// "ratio" is the median of the runs' ratios, each run of the program against the bare
// run next to it. QUILLON_BENCH_PROGRAM names another build of the program to measure.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "files/data_file.h"
#include "params/save_lists.h"
#include "shell/state.h"
#include "support/platform_fixture.h"

extern char** environ;

namespace {

using namespace quillon;
using Clock = std::chrono::steady_clock;

const char* program() {
    const char* other = std::getenv("QUILLON_BENCH_PROGRAM");
    return other != nullptr && *other != '\0' ? other : QUILLON_BINARY;
}

// The programs measured read no configuration file of whoever runs the bench (a log, a
// printer queue there would be timed too); set in the environment, which an older build
// named by QUILLON_BENCH_PROGRAM passes over.
const struct NoConfigFiles {
    NoConfigFiles() {
        ::setenv("XDG_CONFIG_HOME", "/nonexistent/quillon-bench", 1);
        ::setenv("QUILLON_SYSTEM_CONFIG", "", 1);
    }
} no_config_files;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A program in an 80x25 pseudo-terminal: the time from the spawn to the title on its
// screen, and (when `then` is given) the keys sent after it and the text waited for.
struct PtyRun {
    double title_ms = -1;
    long peak_kb = 0;
};

// Reads the terminal until the text has come; false after 10 s or at the end.
bool wait_for(int master, std::string& seen, const char* text) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (seen.find(text) == std::string::npos) {
        pollfd p{master, POLLIN, 0};
        if (Clock::now() > deadline || poll(&p, 1, 100) < 0) return false;
        if ((p.revents & POLLIN) == 0) {
            if ((p.revents & (POLLHUP | POLLERR)) != 0) return false;
            continue;
        }
        char buf[4096];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0) return false;
        seen.append(buf, static_cast<size_t>(n));
    }
    return true;
}

PtyRun run_in_pty(const std::vector<std::string>& args, const char* title, const char* keys = nullptr,
                  const char* then = nullptr) {
    PtyRun run;
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    int master = -1;
    const auto start = Clock::now();
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) return run;
    if (pid == 0) {
        setenv("TERM", "xterm-256color", 1);
        setenv("LC_ALL", "C.UTF-8", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    std::string seen;
    if (wait_for(master, seen, title)) {
        run.title_ms = ms_since(start);
        if (keys != nullptr && (write(master, keys, std::strlen(keys)) < 0 || !wait_for(master, seen, then)))
            run.title_ms = -1;
    }
    kill(pid, SIGTERM);
    // Read on until the program has gone, so that it never waits on a full terminal.
    std::string rest;
    wait_for(master, rest, "\x01never\x01");
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    close(master);
    run.peak_kb = usage.ru_maxrss;
    return run;
}

// A program with its output to /dev/null: its wall time in milliseconds, -1 on failure.
double run_job(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int e = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (e != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double ms = ms_since(start);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

void report(benchmark::State& state, const std::vector<double>& mine, const std::vector<double>& bare,
            const std::vector<double>& ratios) {
    if (mine.empty()) {
        state.SkipWithError("the program did not run");
        return;
    }
    state.counters["quillon_ms"] = median(mine);
    state.counters["bare_ms"] = median(bare);
    state.counters["ratio"] = median(ratios);
}

void BM_ScreensSpawnToTitle(benchmark::State& state) {
    std::vector<double> mine, bare, ratios;
    for (auto _ : state) {
        const PtyRun q = run_in_pty({program(), "--radio", "sim"}, "HQ520 Quillon");
        const PtyRun b = run_in_pty({BARE_NCURSES_BINARY}, "HQ520 Quillon");
        if (q.title_ms < 0 || b.title_ms < 0) {
            state.SkipWithError("no title within 10 s");
            return;
        }
        mine.push_back(q.title_ms);
        bare.push_back(b.title_ms);
        ratios.push_back(q.title_ms / b.title_ms);
    }
    report(state, mine, bare, ratios);
}
BENCHMARK(BM_ScreensSpawnToTitle)->Iterations(200)->Unit(benchmark::kMillisecond);

// The screens through the title to the Channel Data page: the peak resident memory.
void BM_ScreensPeakMemory(benchmark::State& state) {
    std::vector<double> peaks;
    for (auto _ : state) {
        const PtyRun q = run_in_pty({program(), "--radio", "sim"}, "Press space bar", " ", "HQ520 Channel Data");
        if (q.title_ms < 0) {
            state.SkipWithError("the Channel Data page did not come");
            return;
        }
        peaks.push_back(static_cast<double>(q.peak_kb) / 1024);
    }
    state.counters["peak_rss_mb"] = median(peaks);
}
BENCHMARK(BM_ScreensPeakMemory)->Iterations(10)->Unit(benchmark::kMillisecond);

// Where the file jobs run: a memory-backed directory where the system has one. A file a
// job writes is flushed to the disk before it takes its name (twice 3 ms or so on a
// disk), which is the disk's time, not the program's start-up.
std::filesystem::path memory_backed_temp() {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    if (std::filesystem::is_directory(shm, ec) && access(shm.c_str(), W_OK | X_OK) == 0) return shm;
    return std::filesystem::temp_directory_path();
}

// A data file of the start values in a temporary directory, for the file jobs.
class JobFiles {
public:
    JobFiles() {
        reset_program_state();
        save_data_file("BENCH.QDL", DATA_VERSION_CURRENT, enhanced_save_list());
    }

private:
    test::TempDir dir_{true, memory_backed_temp()};  // entered
    test::PlatformFixture platform_;
};

void BM_Job(benchmark::State& state, std::vector<std::string> args) {
    JobFiles files;
    args.insert(args.begin(), program());
    std::vector<double> mine, bare, ratios;
    for (auto _ : state) {
        const double q = run_job(args);
        const double b = run_job({BARE_PROGRAM_BINARY, "--version"});
        if (q < 0 || b < 0) {
            state.SkipWithError("the job failed");
            return;
        }
        mine.push_back(q);
        bare.push_back(b);
        ratios.push_back(q / b);
    }
    report(state, mine, bare, ratios);
}
BENCHMARK_CAPTURE(BM_Job, version, std::vector<std::string>{"--version"})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Job, show, std::vector<std::string>{"show", "BENCH.QDL"})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Job, export, std::vector<std::string>{"export", "BENCH.QDL"})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Job, image, std::vector<std::string>{"image", "BENCH.QDL", "-o", "bench.hex", "--force"})
    ->Iterations(100)
    ->Unit(benchmark::kMillisecond);

}  // namespace
