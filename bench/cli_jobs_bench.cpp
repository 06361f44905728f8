// The program, read and write jobs as a shell runs them: the built program started against the
// simulated HQ523's image file (its EEPROM write time the default 3 ms), wall time of the
// whole process. Against the waits the job asks for (identification, 5 ms after every
// byte written, the settles around the read-back), counted on a virtual clock over the
// same code in this process: "wall/waits". Read asks for no wait at all: its wall time is
// set against the same read here on the real clock, "wall/in_process".
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "files/data_file.h"
#include "params/save_lists.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "radio/link/radio_link.h"
#include "radio/program_radio.h"
#include "radio/radio_backup.h"
#include "shell/state.h"
#include "support/platform_fixture.h"

namespace {

using namespace quillon;
class CountingVirtualClock : public VirtualClock {
public:
    void wait_until_ms(int64_t target) override {
        if (target > now_ms()) waited_ms += target - now_ms();
        VirtualClock::wait_until_ms(target);
    }
    int64_t waited_ms = 0;
};

// A temporary current directory with a data file of the start values, which an HQ523
// takes; the directory also takes the radio's image file and the backups.
class JobDir {
public:
    JobDir() {
        // Questions come from a script (none unless a benchmark adds one), time from the
        // counting clock.
        platform().keyboard = &keys_;
        platform().clock = &clock_;
        reset_program_state();
        save_data_file("BENCH.QDL", DATA_VERSION_CURRENT, enhanced_save_list());
    }
    // Runs the program with the arguments; its wall time in milliseconds, -1 on failure.
    // No configuration file of whoever runs it (a --fast there) changes what is measured.
    static double run(const std::string& args) {
        const std::string cmd = std::string(QUILLON_BINARY) + " " + args + " --quiet --no-config --radio sim:image=radio.bin";
        const auto start = std::chrono::steady_clock::now();
        const int st = std::system(cmd.c_str());
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return WIFEXITED(st) && WEXITSTATUS(st) == 0 ? ms : -1;
    }

    CountingVirtualClock clock_;

private:
    test::TempDir dir_;  // entered
    test::PlatformFixture platform_;
    ScriptKeyboard keys_;
};

// The waits a program job asks for, from the same run on the virtual clock.
int64_t program_waits() {
    JobDir dir;
    char error[200];
    if (!install_radio_link("sim:hq523", error, sizeof error)) return 0;
    ScriptKeyboard yes("Y");  // the question
    platform().keyboard = &yes;
    ProgramReport report;
    program_radio(report, false);
    close_radio_link();
    return report.result == RadioResult::DONE ? dir.clock_.waited_ms : 0;
}

void BM_ProgramJob(benchmark::State& state) {
    const double waits = static_cast<double>(program_waits());
    JobDir dir;
    double wall = 0;
    for (auto _ : state) {
        const double ms = JobDir::run("program BENCH.QDL --yes");
        if (ms < 0) state.SkipWithError("the program job failed");
        wall += ms;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["waits_ms"] = waits;
    state.counters["wall_ms"] = wall / n;
    state.counters["wall/waits"] = waits > 0 ? wall / n / waits : 0;
}
BENCHMARK(BM_ProgramJob)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ReadJob(benchmark::State& state) {
    JobDir dir;
    if (JobDir::run("program BENCH.QDL --yes") < 0) state.SkipWithError("the radio could not be programmed");
    // The same read in this process, on the real clock.
    static SystemClock system_clock;
    platform().clock = &system_clock;
    char error[200];
    double in_process = 0;
    if (install_radio_link("sim:image=radio.bin", error, sizeof error)) {
        RadioContent content;
        const auto start = std::chrono::steady_clock::now();
        read_radio_content(content);
        in_process = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        close_radio_link();
    }
    double wall = 0;
    int run_no = 0;
    for (auto _ : state) {
        const double ms = JobDir::run("read --force -o out" + std::to_string(run_no++ % 2) + ".bin");
        if (ms < 0) state.SkipWithError("the read job failed");
        wall += ms;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["waits_ms"] = 0;
    state.counters["in_process_ms"] = in_process;
    state.counters["wall_ms"] = wall / n;
    state.counters["wall/in_process"] = in_process > 0 ? wall / n / in_process : 0;
}
BENCHMARK(BM_ReadJob)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

// program (0) or write (1) in the fast mode against the same job in the normal mode, on
// the simulator's default write time: "fast/normal", at most 0.45. The two take turns, so
// that a busy machine slows both alike.
void BM_FastJob(benchmark::State& state) {
    JobDir dir;
    if (JobDir::run("program BENCH.QDL --yes") < 0 || JobDir::run("read -o image.bin") < 0)
        state.SkipWithError("the radio could not be programmed and read");
    const std::string job = state.range(0) == 0 ? "program BENCH.QDL --yes" : "write image.bin --yes";
    double normal = 0, fast = 0;
    for (auto _ : state) {
        const double n = JobDir::run(job);
        const double f = JobDir::run(job + " --fast");
        if (n < 0 || f < 0) state.SkipWithError("the job failed");
        normal += n;
        fast += f;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["normal_ms"] = normal / n;
    state.counters["fast_ms"] = fast / n;
    state.counters["fast/normal"] = normal > 0 ? fast / normal : 0;
}
BENCHMARK(BM_FastJob)->ArgName("write")->Arg(0)->Arg(1)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
