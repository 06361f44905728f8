// The whole-table frequency check that runs when a frequency column is left: reference
// step, switching bandwidth, second oscillator and reference division over 20 channels;
// once with a common step and once falling back to a step per channel.
#include <benchmark/benchmark.h>

#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "planning/synth_planning.h"

namespace {

using namespace quillon;

void fill_channels(uint32_t base, uint32_t spacing) {
    auto& tx = enhanced::tx_frequencies().freq_table().freqs;
    auto& rx = enhanced::rx_frequencies().freq_table().freqs;
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        tx[c] = base + static_cast<uint32_t>(c) * spacing;
        rx[c] = tx[c] + 4600000;
    }
}

// The channels are chosen so that the check accepts without showing a message.
void run(benchmark::State& state) {
    for (auto _ : state) {
        if (check_channel_frequencies(enhanced::rx_frequencies()) == 0) {
            state.SkipWithError("frequencies refused");
            break;
        }
    }
}

void BM_CheckChannelFrequencies_CommonStep(benchmark::State& state) {
    reset_params();
    fill_channels(150000000, 25000);
    run(state);
}
BENCHMARK(BM_CheckChannelFrequencies_CommonStep);

void BM_CheckChannelFrequencies_Variable(benchmark::State& state) {
    reset_params();
    enhanced::order_code().text().assign("01.H1700.SAHAH0.00.00");
    fill_channels(150000000, 25000);
    enhanced::tx_frequencies().freq_table().freqs[7] = 150181250;  // 6.25 kHz only
    enhanced::tx_frequencies().freq_table().freqs[8] = 150190000;  // 10 kHz only
    run(state);
}
BENCHMARK(BM_CheckChannelFrequencies_Variable);

}  // namespace
