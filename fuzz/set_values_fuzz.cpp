// libFuzzer target: any bytes as the LABEL=VALUE arguments of `set`, one a line, typed
// into an Enhanced selcall set with CTCSS (or, by the first byte, a Standard one). Whatever
// the names and values, the job ends with a status of its own, every value keeps its shape,
// a name or an argument set refuses changes nothing, and typing the same arguments again
// from the same start gives the same values. Values that changed are written as JSON when
// the first byte asks for it: writing every value is costly, and the inputs that ask for
// it are as easy for the fuzzer to reach as the others.
// Seeds: every value show gives for the start set, as set takes them.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/line_display.h"
#include "cli/page_json.h"
#include "cli/set_values.h"
#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/value_store.h"
#include "planning/field_rules.h"
#include "platform/exit_status.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "shell/state.h"
#include "support/platform_fixture.h"

namespace {

using namespace quillon;

class NoKeys final : public Keyboard {
public:
    BiosKey wait_key() override { std::abort(); }  // every box is answered by the capture
};

std::unique_ptr<test::PlatformFixture> fuzz_platform;
NoKeys no_keys;
std::FILE* sink = nullptr;
detail::ValueStore start_values[2];  // Enhanced, Standard

void start_set(bool standard) {
    reset_program_state();
    platform().keyboard = &no_keys;
    enhanced::order_code().text().assign(standard ? "01.H1500.SAHAH0.00.00" : "01.H1900.SAHAH0.00.00");
    apply_order_code();
}

std::vector<std::string> arguments(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty() && out.size() < 64) {
        const size_t end = text.find('\n');
        out.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

int run(const std::vector<std::string>& args, bool yes) {
    LineDisplay line(sink, false);
    line.set_yes(yes);
    Platform p = platform();
    p.display = &line;
    const Platform previous = install_platform(p);
    const int status = apply_set_options(args, yes, line);
    install_platform(previous);
    return status;
}

void write_seed(const std::filesystem::path& dir, const char* name, char first, const std::string& text) {
    if (std::FILE* f = std::fopen((dir / name).string().c_str(), "wb")) {
        std::fputc(first, f);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
}

// Every value of the start set as set takes it back, page by page.
std::string every_value(bool standard) {
    start_set(standard);
    std::string out;
    for (const JsonMember& m : json_members()) {
        for (size_t i = 0; i < m.values.size(); ++i) {
            out += m.key;
            if (m.array) out += "[" + std::to_string(i + 1) + "]";
            out += "=" + m.values[i] + "\n";
        }
    }
    return out;
}

void write_seeds(const std::filesystem::path& dir) {
    write_seed(dir, "enhanced.txt", 4, every_value(false));
    write_seed(dir, "standard.txt", 5, every_value(true));
    write_seed(dir, "changes.txt", 6,
               "Individual identity=4711\nTransmit Freqs[1]=146.5\nReceive Freqs[1]=146.5\nTX inhibit=None\n"
               "Order code=01.H1710.SAHAH0.00.00\nHQ520 File Page:Customer name=Harbour Taxis\n"
               "Encode tone durations[2]=030\nCustom decode tones Ind 3=Tone 9 Count 1F\n");
    write_seed(dir, "refused.txt", 0, "Alarm channel=25\nOrder code=01.M1900.SAHAH0.00.00\nIndividual identy=1\n");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_platform = std::make_unique<test::PlatformFixture>();
    // The messages go nowhere, without a system call at each line's flush.
    cookie_io_functions_t nowhere{};
    nowhere.write = [](void*, const char*, size_t size) { return static_cast<ssize_t>(size); };
    sink = fopencookie(nullptr, "w", nowhere);
    for (bool standard : {false, true}) {
        start_set(standard);
        start_values[standard] = detail::values;
        (void)customisation_json(json_members());
    }
    if (const char* seeds = std::getenv("QUILLON_SEED_DIR"); seeds != nullptr && std::filesystem::is_empty(seeds))
        write_seeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool standard = (data[0] & 1) != 0;
    const bool yes = (data[0] & 2) != 0;
    const bool json = (data[0] & 4) != 0;
    const std::vector<std::string> args = arguments({reinterpret_cast<const char*>(data) + 1, size - 1});

    start_set(standard);
    const int status = run(args, yes);
    if (status != EXIT_DONE && status != EXIT_REFUSED && status != EXIT_USAGE) std::abort();
    if (const ParamDef* bad = first_malformed_value()) {
        std::fprintf(stderr, "set broke \"%.*s\"\n", static_cast<int>(bad->label.size()), bad->label.data());
        std::abort();
    }
    // Values are compared as the store holds them, every one of both tables. A run that
    // leaves them all as the start set holds them shows what the start set shows, whose
    // JSON is written once at the start; only such a run is not made a second time.
    if (detail::values == start_values[standard]) return 0;
    if (status == EXIT_USAGE) {
        std::fprintf(stderr, "set refused its arguments but changed values\n");
        std::abort();
    }
    const detail::ValueStore typed = detail::values;
    if (json) (void)customisation_json(json_members());

    start_set(standard);
    if (run(args, yes) != status || !(detail::values == typed)) std::abort();
    return 0;
}
