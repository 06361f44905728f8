// Saving and loading a whole data file (the Enhanced save list) in a temporary directory:
// the save includes the flush, sync and rename that keep an old file safe.
#include <benchmark/benchmark.h>

#include <string>

#include "files/data_file.h"
#include "params/param_state.h"
#include "params/save_lists.h"
#include "support/platform_fixture.h"

namespace {

using namespace quillon;

// Every question answered 'Y', in a temporary directory.
struct Fixture {
    test::PlatformFixture platform{'Y'};
    test::TempDir dir{false};
    Fixture() { reset_params(); }
};

void BM_SaveDataFile(benchmark::State& state) {
    Fixture f;
    const std::string name = (f.dir / "BENCH.QDL").string();
    for (auto _ : state) benchmark::DoNotOptimize(save_data_file(name.c_str(), DATA_VERSION_CURRENT, enhanced_save_list()));
}
BENCHMARK(BM_SaveDataFile);

void BM_LoadDataFile(benchmark::State& state) {
    Fixture f;
    const std::string name = (f.dir / "BENCH.QDL").string();
    save_data_file(name.c_str(), DATA_VERSION_CURRENT, enhanced_save_list());
    for (auto _ : state) benchmark::DoNotOptimize(load_data_file(name.c_str(), DATA_VERSION_CURRENT, enhanced_save_list()));
}
BENCHMARK(BM_LoadDataFile);

}  // namespace
