// A whole PROGRAM RADIO and a whole UPLOAD DATA against the simulated HQ523 (512 bytes).
// On the real clock: the wall time against the sum of the waits the commands ask for
// (identification, 5 ms after every byte written, the settles around the read-back and the
// final 2 s), as the ratio "wall/waits". On the virtual clock, where waits cost nothing:
// the processor time the commands take, bus bit-banging and codec included.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "pages/pages.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "radio/link/radio_link.h"
#include "radio/program_radio.h"
#include "radio/upload_radio.h"
#include "screen/windows.h"
#include "shell/page_machine.h"
#include "shell/state.h"
#include "support/platform_fixture.h"

namespace {

using namespace quillon;

// Sums the waits asked of it.
template <class Base>
class CountingClock : public Base {
public:
    void wait_until_ms(int64_t target) override {
        const int64_t now = this->now_ms();
        if (target > now) waited_ms += target - now;
        Base::wait_until_ms(target);
    }
    int64_t waited_ms = 0;
};

// The program state, screen, keys, clock and simulated radio for one benchmark, in a
// temporary current directory that takes the radio backups.
template <class ClockType>
class Bench {
public:
    Bench() {
        Platform p = platform();
        p.display = &display_;
        p.keyboard = &keys_;
        p.clock = &clock_;
        previous_ = install_platform(p);
        char error[200];
        if (!install_radio_link("sim:hq523", error, sizeof error)) std::fprintf(stderr, "%s\n", error);
        reset_program_state();
        open_side_boxes();
    }
    ~Bench() {
        close_radio_link();
        install_platform(previous_);
    }
    // Programs the radio, answering the question 'Y'.
    void program() {
        keys_.add("Y");
        program_radio_command(page_def(PAGE_CHANNEL_DATA));
    }
    void upload() { upload_data_command(page_def(PAGE_CHANNEL_DATA)); }

    ClockType clock_;

private:
    Display display_;
    ScriptKeyboard keys_;
    Platform previous_{};
    test::TempDir dir_;  // entered: the backups go to the current directory
};

template <class Run>
void real_clock(benchmark::State& state, Run run) {
    Bench<CountingClock<SystemClock>> bench;
    bench.program();  // the radio holds a customisation to upload
    bench.clock_.waited_ms = 0;
    double wall_ms = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run(bench);
        wall_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["waits_ms"] = static_cast<double>(bench.clock_.waited_ms) / n;
    state.counters["wall_ms"] = wall_ms / n;
    state.counters["wall/waits"] = wall_ms / static_cast<double>(bench.clock_.waited_ms);
}

template <class Run>
void virtual_clock(benchmark::State& state, Run run) {
    Bench<VirtualClock> bench;
    bench.program();
    // Each run's backup gets a name of its own: the virtual date moves a second each time.
    int run_no = 0;
    for (auto _ : state) {
        ++run_no;
        bench.clock_.set_local_time({2000, 1, 1 + run_no / 86400 % 28, run_no / 3600 % 24, run_no / 60 % 60, run_no % 60});
        run(bench);
    }
}

void BM_ProgramRadio_RealClock(benchmark::State& state) {
    real_clock(state, [](auto& b) { b.program(); });
}
BENCHMARK(BM_ProgramRadio_RealClock)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_UploadData_RealClock(benchmark::State& state) {
    real_clock(state, [](auto& b) { b.upload(); });
}
BENCHMARK(BM_UploadData_RealClock)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ProgramRadio_VirtualClock(benchmark::State& state) {
    virtual_clock(state, [](auto& b) { b.program(); });
}
BENCHMARK(BM_ProgramRadio_VirtualClock)->Unit(benchmark::kMillisecond);

void BM_UploadData_VirtualClock(benchmark::State& state) {
    virtual_clock(state, [](auto& b) { b.upload(); });
}
BENCHMARK(BM_UploadData_VirtualClock)->Unit(benchmark::kMillisecond);

}  // namespace
