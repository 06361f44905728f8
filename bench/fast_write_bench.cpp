// The write phase of the fast mode on the real clock, against the simulated HQ523 at its
// default write time (3 ms): both blocks' image bytes written in pages, each ended by
// acknowledge polling. Set against what it cannot go below, the write cycles the pages
// take (pages x twr) and the bus time of the same writes on a part that is done at once
// (twr=0, one poll each): "wall/bound", at most 1.2. The byte-by-byte write of the same
// bytes beside it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/platform.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "radio/radio_write.h"
#include "support/platform_fixture.h"

namespace {

using namespace quillon;

constexpr int TWR_MS = 3;  // the simulator's default

// Counts the writes the observer is told of: one per page written.
class CountingWrites : public TransferObserver {
public:
    void bytes_transferred(int, TransferKind kind) override { writes += kind == TRANSFER_WRITE ? 1 : 0; }
    int writes = 0;
};

// Writes bytes 4 to 255 (the customisation byte alone) and block 1 into a simulated HQ523
// with the options on the real clock; the wall time in ms and the writes it took.
double write_phase(const std::string& options, WriteMode mode, int& writes) {
    test::PlatformFixture fixture;
    static SystemClock system_clock;
    platform().clock = &system_clock;
    char error[200];
    if (!install_radio_link(options, error, sizeof error)) {
        std::fprintf(stderr, "%s\n", error);
        return -1;
    }
    EepromImage image{};
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 13 + 7);
    CountingWrites counter;
    TransferObserver* previous = set_transfer_observer(&counter);
    const auto start = std::chrono::steady_clock::now();
    const bool ok = write_eeprom_range(image.data(), 4, EEPROM_BLOCK_SIZE - 1, EEPROM_BLOCK0, mode,
                                       ENHANCED_CUSTOMISATION_BYTE) &&
                    write_eeprom_range(image.data() + EEPROM_BLOCK_SIZE, 0, EEPROM_BLOCK_SIZE - 1, EEPROM_BLOCK1, mode);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    set_transfer_observer(previous);
    close_radio_link();
    writes = counter.writes;
    return ok ? ms : -1;
}

void BM_FastWritePhase(benchmark::State& state) {
    const WriteMode mode{static_cast<int>(state.range(0))};
    int pages = 0, ignored = 0;
    double wall = 0, bus = 0;
    for (auto _ : state) {
        const double ms = write_phase("sim:hq523,twr=" + std::to_string(TWR_MS), mode, pages);
        const double bus_ms = write_phase("sim:hq523,twr=0", mode, ignored);
        if (ms < 0 || bus_ms < 0) state.SkipWithError("the write failed");
        wall += ms;
        bus += bus_ms;
    }
    const auto n = static_cast<double>(state.iterations());
    const double bound = pages * TWR_MS + bus / n;
    state.counters["pages"] = pages;
    state.counters["bus_ms"] = bus / n;
    state.counters["bound_ms"] = bound;
    state.counters["wall_ms"] = wall / n;
    state.counters["wall/bound"] = wall / n / bound;
}
BENCHMARK(BM_FastWritePhase)->Arg(8)->Arg(16)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same bytes a byte at a time, with the fixed 5 ms after each.
void BM_ByteWritePhase(benchmark::State& state) {
    int writes = 0;
    double wall = 0;
    for (auto _ : state) {
        const double ms = write_phase("sim:hq523", WriteMode{}, writes);
        if (ms < 0) state.SkipWithError("the write failed");
        wall += ms;
    }
    state.counters["writes"] = writes;
    state.counters["wall_ms"] = wall / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ByteWritePhase)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
