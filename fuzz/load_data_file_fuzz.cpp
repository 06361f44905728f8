// libFuzzer target: any bytes as a data file, read through both save lists. Every message
// box is answered at once (space bar), so warnings never wait; after each read every value
// must still keep its shape.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/data_file.h"
#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/save_lists.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "screen/windows.h"
#include "shell/state.h"

namespace {

using namespace quillon;

class AnsweringKeyboard final : public Keyboard {
public:
    BiosKey wait_key() override { return {' ', SCAN_SPACE}; }
};

Display screen;
AnsweringKeyboard answers;
VirtualClock virtual_clock;
std::string input_dir;
std::string input_file;

void remove_input() {
    std::remove(input_file.c_str());
    rmdir(input_dir.c_str());
}

bool directory_is_empty(const char* path) {
    DIR* dir = opendir(path);
    if (dir == nullptr) return false;
    int entries = 0;
    while (const dirent* e = readdir(dir))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") ++entries;
    closedir(dir);
    return entries == 0;
}

// Seeds made by the program's own writer: the start values, changed values, a Standard-
// format file and a file of the version word alone.
void write_seeds(const std::string& dir) {
    save_data_file((dir + "/start.QDL").c_str(), DATA_VERSION_CURRENT, enhanced_save_list());

    enhanced::tx_frequencies().freq_table().freqs[0] = 146125000;
    enhanced::rx_frequencies().freq_table().freqs[0] = 146125000;
    enhanced::no_of_channels().number().value = 1;
    enhanced::customer_name().text().assign("CORVANE");
    enhanced::send_sequence().text().assign("12(34)5");
    enhanced::selcall_tone_system_2().choice().set_index(9);
    enhanced::open_channel_on_ptt().flag().value = FLAG_SET;
    enhanced::custom_encode_tones().word_list().items[3] = 0xFFFF;
    save_data_file((dir + "/changed.QDL").c_str(), DATA_VERSION_CURRENT, enhanced_save_list());

    save_data_file((dir + "/standard.QDP").c_str(), DATA_VERSION_STANDARD, standard_save_list());
    save_data_file((dir + "/version.QDL").c_str(), DATA_VERSION_CURRENT, SaveList{});
    reset_params();
}

void check_values(const char* list) {
    if (const ParamDef* bad = first_malformed_value()) {
        std::fprintf(stderr, "reading through the %s save list broke \"%.*s\"\n", list,
                     static_cast<int>(bad->label.size()), bad->label.data());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Platform p;
    p.display = &screen;
    p.keyboard = &answers;
    p.clock = &virtual_clock;
    install_platform(p);
    reset_program_state();
    open_side_boxes();

    char dir[] = "/tmp/quillon-fuzz-XXXXXX";
    if (mkdtemp(dir) == nullptr) std::abort();
    input_dir = dir;
    input_file = input_dir + "/INPUT.QDL";
    std::atexit(remove_input);

    if (const char* seeds = std::getenv("QUILLON_SEED_DIR"); seeds != nullptr && directory_is_empty(seeds))
        write_seeds(seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(input_file.c_str(), "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);

    reset_params();
    load_data_file(input_file.c_str(), DATA_VERSION_CURRENT, enhanced_save_list());
    check_values("Enhanced");
    reset_params();
    load_data_file(input_file.c_str(), DATA_VERSION_STANDARD, standard_save_list());
    check_values("Standard");
    return 0;
}
