// Decoding takes whatever a radio holds: any 512 bytes, through both save lists, give
// values inside their records, the image untouched, and values that encode again.
// Input: up to 512 image bytes (the rest of a shorter input reads as a blank radio, 0xFF),
// then one byte choosing the radio type (bits 0-1) and the receive band letter (bits 2-3).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/standard_table.h"
#include "radio/codec/eeprom_image.h"
#include "support/platform_fixture.h"

using namespace quillon;

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// Any box the codec opens (the zero-step warning) is answered at once.
std::unique_ptr<test::PlatformFixture> fuzz_platform;

void write_seed(const std::filesystem::path& dir, const char* name, const EepromImage& image) {
    const std::string path = (dir / name).string();
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(image.data(), 1, image.size(), f);
        std::fputc(3, f);
        std::fclose(f);
    }
}

void write_seeds(const std::filesystem::path& dir) {
    EepromImage image{};
    image.fill(0xFF);
    write_seed(dir, "blank", image);
    image.fill(0x00);
    write_seed(dir, "zeroed", image);

    for (ImageLayout layout : {LAYOUT_ENHANCED, LAYOUT_STANDARD}) {
        reset_params();
        enhanced::radio_type().choice().set_index(layout == LAYOUT_ENHANCED ? 3 : 1);
        enhanced::no_of_channels().number().value = 4;
        for (int i = 0; i < 4; ++i) {
            enhanced::tx_frequencies().freq_table().freqs[i] = 440012500 + static_cast<uint32_t>(i) * 25000;
            enhanced::rx_frequencies().freq_table().freqs[i] = 150012500 + static_cast<uint32_t>(i) * 25000;
            enhanced::ctcss_encode_tones().tone_table().tones[i] = static_cast<uint8_t>(i * 9);
        }
        enhanced::individual_identity().text().assign("12(34)5");
        enhanced::send_sequence().text().assign("1V2L(345)");
        standard::send_sequence().text().assign("1234VV");
        image.fill(0xFF);
        encode_image(image, image_save_list(layout));
        write_seed(dir, layout == LAYOUT_ENHANCED ? "enhanced" : "standard", image);
    }
    reset_params();
}

// What decoding may leave in a row of the list, by its encoding.
bool within_record(const ParamDef& def) {
    switch (def.eeprom) {
    case EE_MASKED_NUMBER: return (def.number().value & ~def.number().mask) == 0;
    case EE_FLAG: return def.flag().value == 0 || def.flag().value == FLAG_SET;
    case EE_TONE_CODE:
        for (uint8_t t : def.tone_table().tones)
            if (t > 38) return false;
        return true;
    case EE_CHANNEL_FLAG:
    case EE_STANDARD_VCO_FLAG:
        for (uint8_t f : def.flag_table().flags)
            if (f != 0 && f != 0xFF) return false;
        return true;
    case EE_DIVISION_RATIO: return def.number().value <= 8191;
    case EE_DOUBLED_NUMBER: return def.number().value <= 127;
    case EE_TONE_PAIR: return def.number().value <= 15;
    default: return true;
    }
}

void decode_and_check(const EepromImage& input, SaveList list) {
    EepromImage& image = eeprom_image();
    image = input;
    decode_image(image, list);
    check(image == input);
    check(first_malformed_value() == nullptr);
    for (const ParamDef* def : list) check(within_record(*def));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_platform = std::make_unique<test::PlatformFixture>();
    if (const char* dir = std::getenv("QUILLON_SEED_DIR")) {
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec) && std::filesystem::is_empty(dir, ec)) write_seeds(dir);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EepromImage input{};
    input.fill(0xFF);
    for (size_t i = 0; i < size && i < input.size(); ++i) input[i] = data[i];
    const uint8_t options = size > input.size() ? data[input.size()] : 3;
    static constexpr char BAND_LETTERS[] = {'A', 'K', 'U', 'T'};

    for (ImageLayout layout : {LAYOUT_ENHANCED, LAYOUT_STANDARD}) {
        reset_params();
        enhanced::radio_type().choice().set_index(options & 3);
        enhanced::order_code().text().data()[12] = BAND_LETTERS[options >> 2 & 3];
        const SaveList list = image_save_list(layout);
        decode_and_check(input, list);
        // What came out goes back in and out again.
        EepromImage& image = eeprom_image();
        encode_image(image, list);
        const EepromImage encoded = image;
        decode_and_check(encoded, list);
    }
    return 0;
}
