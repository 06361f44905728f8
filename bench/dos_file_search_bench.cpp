// LIST FILES in a directory of many files (a third of them other than data files): one
// page of 25 names from a fresh search, one press of the command as the file page makes
// it, and every press it takes to page through all the data files. The directory is
// read once per search, so a press costs the same whatever the page.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "platform/dos_names.h"
#include "shell/file_commands.h"
#include "shell/state.h"
#include "support/platform_fixture.h"

namespace {

using namespace quillon;

// A directory of `files` files mapped as drive A, its last change an hour back as in a
// directory filled long before it is listed (a directory changed in the last seconds is
// read again at each find, as it may still change unseen).
class StoredFiles {
public:
    explicit StoredFiles(int64_t files) : dir_(false) {
        for (int64_t i = 0; i < files; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, i % 3 ? "F%06lld.QDL" : "n%06lld.txt", static_cast<long long>(i));
            std::ofstream(dir_ / name) << "x";
        }
        std::filesystem::last_write_time(dir_.path(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        map_drive('A', dir_.path().string());
    }
    ~StoredFiles() { clear_drive_map(); }

private:
    test::TempDir dir_;
};

void BM_ListFilesPage(benchmark::State& state) {
    StoredFiles files(state.range(0));
    DosFileSearch search;
    for (auto _ : state) {
        int shown = 0;
        for (bool more = search.find_first("A:*.QD?"); more && shown < 25; more = search.find_next()) ++shown;
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_ListFilesPage)->Arg(30)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The program state and the screen for the command, with a file name on drive A.
class ListFilesBench {
public:
    explicit ListFilesBench(int64_t files) : files_(files) {
        reset_program_state();
        enhanced::filename().text().assign("A:JOB");
    }
    void press() { list_files_command(page_def(PAGE_FILE)); }

private:
    test::PlatformFixture platform_;
    StoredFiles files_;
};

// The first press of a search: the directory read, 25 names shown and the next one found.
void BM_ListFilesFirstPress(benchmark::State& state) {
    ListFilesBench bench(state.range(0));
    for (auto _ : state) {
        reset_file_commands();
        bench.press();
    }
}
BENCHMARK(BM_ListFilesFirstPress)->Arg(30)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Every press from the first page to the last, as the mean time of one press.
void BM_ListFilesEveryPage(benchmark::State& state) {
    ListFilesBench bench(state.range(0));
    const int64_t presses = (state.range(0) * 2 / 3 + 24) / 25;
    for (auto _ : state) {
        reset_file_commands();
        for (int64_t i = 0; i < presses; ++i) bench.press();
    }
    state.counters["presses"] = static_cast<double>(presses);
    // Seconds per press.
    state.counters["per_press"] = benchmark::Counter(
        static_cast<double>(presses), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ListFilesEveryPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
