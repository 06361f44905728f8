// LIST FILES in a directory of many files (a third of them other than data files), as the
// file page makes it: the first press of a search (the directory read, 25 names shown and
// the next one found) and the presses after it, in a directory last changed 1 s and 10 s
// before, as right after a SAVE DATA and a while later. The first press is set against
// one plain reading of the same directory (readdir and a sort of every name):
// "vs_readdir_sort". Later presses read the directory again only if it changed since.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "platform/dos_names.h"
#include "shell/file_commands.h"
#include "shell/state.h"
#include "support/platform_fixture.h"

namespace {

using namespace quillon;
using Clock = std::chrono::steady_clock;

// A directory of `files` files mapped as drive A.
class StoredFiles {
public:
    explicit StoredFiles(int64_t files) : dir_(false) {
        for (int64_t i = 0; i < files; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, i % 3 ? "F%06lld.QDL" : "n%06lld.txt", static_cast<long long>(i));
            std::ofstream(dir_ / name) << "x";
        }
        map_drive('A', dir_.path().string());
    }
    ~StoredFiles() { clear_drive_map(); }
    // The directory's last change put that many seconds back from now.
    void changed_ago(int64_t seconds) {
        std::filesystem::last_write_time(dir_.path(),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::seconds(seconds));
    }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    test::TempDir dir_;
};

// The program state and the screen for the command, with a file name on drive A.
class ListFilesBench {
public:
    explicit ListFilesBench(int64_t files, int64_t age) : files_(files), age_(age) {
        reset_program_state();
        enhanced::filename().text().assign("A:JOB");
        files_.changed_ago(age_);
    }
    void press() { list_files_command(page_def(PAGE_FILE)); }
    // A new search: the next press is a first one, the directory as old as it was.
    void start_again() {
        reset_file_commands();
        files_.changed_ago(age_);
    }
    const std::filesystem::path& path() const { return files_.path(); }

private:
    test::PlatformFixture platform_;
    StoredFiles files_;
    int64_t age_;
};

// Every name of the directory, read and sorted as plainly as it can be.
size_t readdir_and_sort(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) return 0;
    while (const dirent* e = readdir(d)) names.emplace_back(e->d_name);
    closedir(d);
    std::sort(names.begin(), names.end());
    return names.size();
}

double seconds_of(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double plain_reading_seconds(const std::filesystem::path& dir) {
    constexpr int RUNS = 5;
    const auto start = Clock::now();
    for (int i = 0; i < RUNS; ++i) benchmark::DoNotOptimize(readdir_and_sort(dir));
    return seconds_of(Clock::now() - start) / RUNS;
}

void BM_ListFilesFirstPress(benchmark::State& state) {
    ListFilesBench bench(state.range(0), state.range(1));
    const double plain = plain_reading_seconds(bench.path());
    Clock::duration pressed{};
    for (auto _ : state) {
        state.PauseTiming();
        bench.start_again();
        state.ResumeTiming();
        const auto start = Clock::now();
        bench.press();
        pressed += Clock::now() - start;
    }
    state.counters["vs_readdir_sort"] = seconds_of(pressed) / static_cast<double>(state.iterations()) / plain;
}
BENCHMARK(BM_ListFilesFirstPress)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 10}})
    ->ArgNames({"files", "changed_s_ago"})
    ->Unit(benchmark::kMillisecond);

// Presses after the first of a search; when the search has come to its end, a new one is
// started outside the time taken.
void BM_ListFilesLaterPress(benchmark::State& state) {
    ListFilesBench bench(state.range(0), state.range(1));
    int64_t presses_left = 0;
    const int64_t presses = (state.range(0) * 2 / 3 + 24) / 25;
    for (auto _ : state) {
        if (presses_left == 0) {
            state.PauseTiming();
            bench.start_again();
            bench.press();
            presses_left = presses - 1;
            state.ResumeTiming();
        }
        bench.press();
        --presses_left;
    }
}
BENCHMARK(BM_ListFilesLaterPress)
    ->ArgsProduct({{1000, 10000, 100000}, {1, 10}})
    ->ArgNames({"files", "changed_s_ago"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
