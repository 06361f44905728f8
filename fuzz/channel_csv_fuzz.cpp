// libFuzzer target: any bytes as the CSV of a channel import (the program's own or
// CHIRP's) into an Enhanced selcall set with CTCSS. Whatever the text, the import ends (refused or done), every value keeps its
// shape, and a refused import names a place inside the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "cli/channel_csv.h"
#include "cli/chirp_csv.h"
#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/state.h"
#include "support/platform_fixture.h"

namespace {

using namespace quillon;

class NoKeys final : public Keyboard {
public:
    BiosKey wait_key() override { std::abort(); }  // the import answers every box itself
};

std::unique_ptr<test::PlatformFixture> fuzz_platform;
NoKeys no_keys;

void start_set() {
    reset_params();
    enhanced::order_code().text().assign("01.H1900.SAHAH0.00.00");
}

void write_seed(const std::filesystem::path& dir, const char* name, std::string_view text) {
    if (std::FILE* f = std::fopen((dir / name).string().c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

// The program's own export of a full table, and the shapes a spreadsheet gives.
void write_seeds(const std::filesystem::path& dir) {
    start_set();
    for (size_t c = 0; c < CHANNEL_COUNT; ++c) {
        enhanced::tx_frequencies().freq_table().freqs[c] = 146012500 + static_cast<uint32_t>(c) * 12500;
        enhanced::rx_frequencies().freq_table().freqs[c] = 146012500 + static_cast<uint32_t>(c) * 12500;
        enhanced::ctcss_encode_tones().tone_table().tones[c] = static_cast<uint8_t>(c);
        enhanced::selcall_used_1().flag_table().flags[c] = c % 2 != 0 ? 255 : 0;
    }
    std::string csv;
    channel_table_csv(csv);
    write_seed(dir, "export.csv", csv);
    write_seed(dir, "short.csv", "\xEF\xBB\xBF\"Ch No\",Receive Freqs,CTCSS RX\n3,153.62,67\n\n1,,0\n");
    write_seed(dir, "quoted.csv", "\"Ch\r\nNo\",\"Selcall Dig\"\r\n\"2\",\"a\"\"\"\r\n");
    write_seed(dir, "semicolon.csv", "sep=;\r\nCh No;Transmit Freqs;;\r\n1;146,5;;\r\n;;;\r\n");
    std::string chirp;
    chirp_channel_csv(chirp);
    write_seed(dir, "chirp.csv", chirp);
    write_seed(dir, "chirp-saved.csv",
               "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep\r\n"
               "1,Depot,146.512500,split,147.012500,Cross,71.9,250.3,023,NN,FM,12.50\r\n"
               "4,,146.7,-,0.6,TSQL,88.5,123.0,023,NN,NFM,5.00\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_platform = std::make_unique<test::PlatformFixture>();
    platform().keyboard = &no_keys;
    reset_program_state();
    if (const char* seeds = std::getenv("QUILLON_SEED_DIR"); seeds != nullptr && std::filesystem::is_empty(seeds))
        write_seeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    start_set();
    const std::string_view csv(reinterpret_cast<const char*>(data), size);
    const CsvImport result = import_channel_csv(csv, (size & 1) != 0);
    if (const ParamDef* bad = first_malformed_value()) {
        std::fprintf(stderr, "the import broke \"%.*s\"\n", static_cast<int>(bad->label.size()), bad->label.data());
        std::abort();
    }
    if (result.refusal) {
        int lines = 1;
        for (char c : csv) lines += c == '\n' || c == '\r' ? 1 : 0;
        if (result.refusal->line < 1 || result.refusal->line > lines || result.refusal->column < 1) std::abort();
    }
    return 0;
}
