// Bus throughput of the bit-level driver against the simulated radio on the virtual
// clock: bytes per second of CPU time for a 256-byte block read and a 256-byte range
// written byte by byte.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "radio/link/bus_driver.h"
#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "support/platform_fixture.h"

namespace {

using namespace quillon;

// The simulated radio on a virtual clock for the length of one benchmark.
class SimulatedLink {
public:
    SimulatedLink() {
        char error[200];
        if (!install_radio_link("sim:hq523", error, sizeof error)) std::fprintf(stderr, "%s\n", error);
        reset_bus_driver();
    }
    ~SimulatedLink() { close_radio_link(); }

private:
    test::PlatformFixture platform_;
};

void BM_ReadBlock(benchmark::State& state) {
    SimulatedLink link;
    const uint8_t set_pointer[2] = {EEPROM_BLOCK0, 0x00};
    std::vector<uint8_t> block(256);
    for (auto _ : state) {
        bus_write(set_pointer, 2);
        if (!eeprom_read(block.data(), 256, EEPROM_BLOCK0)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 256);
}
BENCHMARK(BM_ReadBlock);

void BM_WriteRange(benchmark::State& state) {
    SimulatedLink link;
    std::vector<uint8_t> image(256);
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7 + 3);
    for (auto _ : state) {
        if (!eeprom_write_range(image.data(), 0, 255, EEPROM_BLOCK0)) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 256);
}
BENCHMARK(BM_WriteRange);

}  // namespace
