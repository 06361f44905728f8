// Saving and loading a whole data file (the Enhanced save list) in a temporary directory:
// the save includes the flush, sync and rename that keep an old file safe.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "files/data_file.h"
#include "params/param_state.h"
#include "params/save_lists.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

namespace {

using namespace quillon;

class AnsweringKeyboard final : public Keyboard {
public:
    BiosKey wait_key() override { return {'Y', scan_code_of('Y')}; }
};

struct Fixture {
    Display screen;
    AnsweringKeyboard keys;
    VirtualClock virtual_clock;
    std::string dir;
    Fixture() {
        Platform p;
        p.display = &screen;
        p.keyboard = &keys;
        p.clock = &virtual_clock;
        install_platform(p);
        reset_params();
        char pattern[] = "/tmp/quillon-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        dir = pattern;
    }
    ~Fixture() {
        std::remove((dir + "/BENCH.QDL").c_str());
        rmdir(dir.c_str());
    }
};

void BM_SaveDataFile(benchmark::State& state) {
    Fixture f;
    const std::string name = f.dir + "/BENCH.QDL";
    for (auto _ : state) benchmark::DoNotOptimize(save_data_file(name.c_str(), DATA_VERSION_CURRENT, enhanced_save_list()));
}
BENCHMARK(BM_SaveDataFile);

void BM_LoadDataFile(benchmark::State& state) {
    Fixture f;
    const std::string name = f.dir + "/BENCH.QDL";
    save_data_file(name.c_str(), DATA_VERSION_CURRENT, enhanced_save_list());
    for (auto _ : state) benchmark::DoNotOptimize(load_data_file(name.c_str(), DATA_VERSION_CURRENT, enhanced_save_list()));
}
BENCHMARK(BM_LoadDataFile);

}  // namespace
