// libFuzzer target: any bytes as a data file, read through both save lists. Every message
// box is answered at once (space bar), so warnings never wait; after each read every value
// must still keep its shape.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "files/data_file.h"
#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/save_lists.h"
#include "screen/windows.h"
#include "shell/state.h"
#include "support/platform_fixture.h"

namespace {

using namespace quillon;

// One input file for the whole run, rewritten in place for each input: emptying a file
// and closing it makes some file systems (ext4) write it out to the disk at once, which
// cost more than reading the input twice. It is cut only when it shrinks, as a cut is
// a journal transaction there.
struct InputFile {
    test::PlatformFixture platform;
    test::TempDir dir{false};
    std::string path = (dir / "INPUT.QDL").string();
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    size_t length = 0;

    ~InputFile() {
        if (fd >= 0) close(fd);
    }
    void write(const uint8_t* data, size_t size) {
        if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
        if (size < length && ftruncate(fd, static_cast<off_t>(size)) != 0) std::abort();
        length = size;
    }
};

std::unique_ptr<InputFile> input;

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
    input = std::make_unique<InputFile>();
    if (input->fd < 0) std::abort();
    reset_program_state();
    open_side_boxes();

    if (const char* seeds = std::getenv("QUILLON_SEED_DIR")) {
        std::error_code ec;
        if (std::filesystem::is_directory(seeds, ec) && std::filesystem::is_empty(seeds, ec)) write_seeds(seeds);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    input->write(data, size);
    reset_params();
    load_data_file(input->path.c_str(), DATA_VERSION_CURRENT, enhanced_save_list());
    check_values("Enhanced");
    reset_params();
    load_data_file(input->path.c_str(), DATA_VERSION_STANDARD, standard_save_list());
    check_values("Standard");
    return 0;
}
