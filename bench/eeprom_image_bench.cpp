// One pass of the image codec over each save list: encoding the start values, decoding a
// blank radio's image.
#include <benchmark/benchmark.h>

#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "radio/codec/eeprom_image.h"

namespace {

using namespace quillon;

void BM_EncodeImage(benchmark::State& state) {
    const auto layout = static_cast<ImageLayout>(state.range(0));
    reset_params();
    enhanced::no_of_channels().number().value = 20;
    EepromImage& image = eeprom_image();
    for (auto _ : state) {
        encode_image(image, image_save_list(layout));
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_EncodeImage)->Arg(LAYOUT_ENHANCED)->Arg(LAYOUT_STANDARD);

void BM_DecodeImage(benchmark::State& state) {
    const auto layout = static_cast<ImageLayout>(state.range(0));
    reset_params();
    EepromImage& image = eeprom_image();
    image.fill(0xFF);
    for (auto _ : state) {
        decode_image(image, image_save_list(layout));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DecodeImage)->Arg(LAYOUT_ENHANCED)->Arg(LAYOUT_STANDARD);

}  // namespace
