// One LIST FILES page (25 names) from a directory of many files: each find-next scans the
// directory for the name after the one found last.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dos_names.h"

namespace {

void BM_ListFilesPage(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "quillon-bench-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const auto files = state.range(0);
    for (int64_t i = 0; i < files; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, i % 3 ? "F%05lld.QDL" : "n%05lld.txt", static_cast<long long>(i));
        std::ofstream(std::filesystem::path(dir) / name) << "x";
    }
    const std::string pattern = "A:*.QD?";
    quillon::map_drive('A', dir);
    quillon::DosFileSearch search;
    for (auto _ : state) {
        int shown = 0;
        for (bool more = search.find_first(pattern.c_str()); more && shown < 25; more = search.find_next()) ++shown;
        benchmark::DoNotOptimize(shown);
    }
    quillon::clear_drive_map();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ListFilesPage)->Arg(30)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
