// The radio read back and written again, on seeded random radios of every model: UPLOAD
// DATA then PROGRAM RADIO leaves every byte as it was, and so does the way through a data
// file for every byte the customisation covers; a second upload saves the same file.
// And the promise: programmed from a data file, the radio holds every value of the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "cli/data_diff.h"
#include "cli/page_text.h"
#include "cli/radio_values.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "params/param_ops.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/band_table.h"
#include "planning/conversion.h"
#include "planning/field_rules.h"
#include "planning/order_code.h"
#include "planning/synth_planning.h"
#include "planning/synth_tables.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "radio/program_radio.h"
#include "radio/upload_radio.h"
#include "shell/file_commands.h"
#include "shell/page_machine.h"
#include "support/customisation.h"
#include "support/files.h"
#include "support/order_code.h"
#include "support/radio_commands.h"

namespace quillon {
namespace {

namespace E = enhanced;
namespace S = standard;

using Bytes = std::vector<uint8_t>;

struct Model {
    const char* options;
    RadioId id;
    bool block1;
};

constexpr Model MODELS[] = {
    {"hq520", RADIO_HQ520, false}, {"hq521,eeprom=256", RADIO_HQ521, false},
    {"hq521", RADIO_HQ521, true},  {"hq523,eeprom=256", RADIO_HQ523, false},
    {"hq523", RADIO_HQ523, true},
};

// Random radios of each kind per model: QUILLON_ROUND_TRIP_RADIOS asks for more (the full
// ./test asks for 1000 of each, 2000 a model), fewer where every run is many times slower.
int random_radios_per_model() {
    if (const char* n = std::getenv("QUILLON_ROUND_TRIP_RADIOS"); n != nullptr && *n != '\0')
        return std::max(1, std::atoi(n));
#ifdef QUILLON_SANITIZED
    return 4;
#else
    return 20;
#endif
}

// The radios of a model are dealt out to this many tests, which ctest runs side by side.
constexpr int SHARDS = 8;

// Where the radios' files go: a memory-backed directory where the system has one, since
// every programming run keeps a backup and flushes it to the disk.
std::filesystem::path memory_backed_temp() {
    std::error_code ec;
    const std::filesystem::path shm = "/dev/shm";
    if (std::filesystem::is_directory(shm, ec) && access(shm.c_str(), W_OK | X_OK) == 0) return shm;
    return std::filesystem::temp_directory_path();
}

const BandDef& band_by_code(const char* code) { return BAND_TABLE[find_band_by_code(code[0], code[1])]; }

// For each image byte, the rows of the layout whose encoding writes it, for the failure
// messages; and the bits the layout's encoding writes at all (from the values as they stand).
struct Coverage {
    std::vector<std::string> names = std::vector<std::string>(EEPROM_IMAGE_SIZE);
    Bytes bits = Bytes(EEPROM_IMAGE_SIZE);
};

Bytes written_bits(const std::function<void(EepromImage&)>& encode) {
    EepromImage zeros{}, ones{};
    ones.fill(0xFF);
    encode(zeros);
    encode(ones);
    Bytes bits(EEPROM_IMAGE_SIZE);
    for (int i = 0; i < EEPROM_IMAGE_SIZE; ++i) bits[i] = static_cast<uint8_t>(~(zeros[i] ^ ones[i]));
    return bits;
}

// A data file keeps the Enhanced working set. A Standard set's selcall data go into it in
// the Enhanced form the conversion makes of them and come back from that form; the third
// digit of the Standard product ID has no place in it at all.
const std::function<const ParamDef&()> STANDARD_ROWS_NOT_IN_FILES[] = {
    S::individual_identity,       S::remote_reset_identity,    S::send_sequence,           S::alarm_sequence,
    S::call_acknowledge_sequence, S::remote_reset_acknowledge, S::ptt_press_sequence,      S::ptt_sequence_required,
    S::acknowledge_ind_call,      S::acknowledge_remote_reset, S::link_establishment_time, S::status_digits,
    S::switch_on_status_digits,   S::selcall_tone_system,
};

// What those Standard rows fill in the working set.
const std::function<const ParamDef&()> ENHANCED_ROWS_OF_STANDARD_SELCALL[] = {
    E::individual_identity,     E::remote_reset_identity,     E::send_sequence,
    E::alarm_sequence,          E::call_acknowledge_sequence, E::remote_reset_acknowledge,
    E::ptt_press_sequence,      E::link_establishment_time,   E::status_length,
    E::switch_on_status_digits, E::selcall_tone_system,
};

Coverage coverage_of(SaveList list) {
    Coverage c;
    c.bits = written_bits([&](EepromImage& image) { encode_image(image, list); });
    for (const ParamDef* def : list) {
        if (!has_eeprom_op(*def)) continue;
        const Bytes bits = written_bits([&](EepromImage& image) { to_eeprom(*def, image); });
        for (int i = 0; i < EEPROM_IMAGE_SIZE; ++i)
            if (bits[i] != 0) c.names[i] += (c.names[i].empty() ? "" : ", ") + ("\"" + std::string(def->label) + "\"");
    }
    return c;
}

// The first byte where the two differ (only in the bits the layout writes when
// covered_only; bytes 0 to 3, which programming never writes, always whole), with the rows
// that write it; empty when none does.
std::string first_difference(const Bytes& want, const Bytes& got, const Coverage& coverage, bool covered_only) {
    for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
        const uint8_t mask = covered_only && i >= 4 ? coverage.bits[i] : 0xFF;
        if (((want[i] ^ got[i]) & mask) == 0) continue;
        char line[160];
        std::snprintf(line, sizeof line, "byte %zu: 0x%02X became 0x%02X (bits 0x%02X) - ", i, want[i], got[i], mask);
        return line + (coverage.names[i].empty() ? std::string("no parameter") : coverage.names[i]);
    }
    if (want.size() != got.size()) return "sizes differ";
    return {};
}

using test::file_bytes;

// One radio to read back: how its first image is made.
struct RadioCase {
    const char* name;
    int model;                    // into MODELS
    std::function<void()> set;    // values on top of the random ones
    std::function<void()> shows;  // checks of what the upload shows
    bool raw = false;             // raw random bytes, not the encoder's
    std::function<void(Bytes&)> bytes = nullptr;  // raw bytes on top of the random ones
    const char* warns = nullptr;                  // the warning the upload shows
};

void PrintTo(const RadioCase& c, std::ostream* os) { *os << c.name; }

// Every value the layout holds, to see that an upload shows what was programmed; the
// sums of "Custom decode tones" are the radio's to work out.
using HeldValues = std::vector<test::ValueCopy>;

HeldValues held_values(SaveList list) {
    HeldValues values;
    for (const ParamDef* def : list) values.push_back(has_eeprom_op(*def) ? test::copy_value(*def) : test::ValueCopy{});
    values.push_back(test::copy_value(E::tcxo_frequency()));
    values.push_back(test::copy_value(E::order_code()));
    return values;
}

// The first value an upload shows otherwise than it was programmed. The order code is
// compared by its package, "Hardware Type" (which the image does not hold) by the package.
std::string first_value_difference(SaveList list, const HeldValues& programmed) {
    HeldValues got = held_values(list);
    for (size_t i = 0; i < list.size(); ++i) {
        const ParamDef& def = *list[i];
        if (&def == &E::hardware_type()) continue;
        if (&def == &E::custom_decode_tones()) {
            auto& items = std::get<WordListValue>(got[i]).items;
            items[16] = std::get<WordListValue>(programmed[i]).items[16];
            items[17] = std::get<WordListValue>(programmed[i]).items[17];
        }
        if (!(got[i] == programmed[i]))
            return "#" + std::to_string(def.param_no) + " \"" + std::string(def.label) + "\"";
    }
    if (!(got[list.size()] == programmed[list.size()])) return "\"TCXO frequency\"";
    const auto package = [](const test::ValueCopy& v) { return std::get<TextValue>(v).text().substr(5, 3); };
    if (package(got.back()) != package(programmed.back())) return "the package of the \"Order code\"";
    if (E::hardware_type().choice().index != package(got.back())[0] - '0') return "\"Hardware Type\"";
    return {};
}

class RadioRoundTripPropertyTest : public test::RadioCommandTest {
protected:
    const Model& model() const { return MODELS[model_]; }
    bool standard_set() const { return model().id == RADIO_HQ520; }
    ImageLayout layout() const { return standard_set() ? LAYOUT_STANDARD : LAYOUT_ENHANCED; }
    int radio_size() const { return model().block1 ? EEPROM_IMAGE_SIZE : EEPROM_BLOCK_SIZE; }

    // A fresh run of the program: every value back to its start, the order code applied.
    void new_run() {
        restart();
        apply_order_code();
    }

    Bytes radio() { return {sim().eeprom().begin(), sim().eeprom().end()}; }

    bool upload() {
        screen_.clear();
        keyboard_.clear();
        keys(" ");  // a warning of frequencies in no band, which raw bytes bring
        try {
            upload_data_command(page_def(PAGE_CHANNEL_DATA));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "upload stopped: " << e.what() << "\n" << screen_.dump();
            return false;
        }
        return true;
    }

    bool program() {
        // Each run's backup under a name of its own, as a second later on a real clock.
        ++programs_;
        clock_.set_local_time(
            {1996, 1, 1 + programs_ / 86400, programs_ / 3600 % 24, programs_ / 60 % 60, programs_ % 60});
        screen_.clear();
        keyboard_.clear();
        keys("y");
        try {
            program_radio_command(page_def(PAGE_CHANNEL_DATA));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "programming stopped: " << e.what() << "\n" << screen_.dump();
            return false;
        }
        const auto& ev = screen_.events();
        const bool done = std::find(ev.begin(), ev.end(), "prompt Programming completed") != ev.end();
        EXPECT_TRUE(done) << screen_.dump();
        return done;
    }

    // A file command run from the File page; true when it went back to Channel Data.
    bool file_command(PageDef (*command)(PageDef), const char* name, std::string_view answers) {
        E::filename().text().assign(name);
        push_page(PAGE_CHANNEL_DATA);
        screen_.clear();
        keyboard_.clear();
        keys(answers);
        try {
            if (command(page_def(PAGE_FILE)).number == PAGE_CHANNEL_DATA) return true;
        } catch (const std::exception& e) {
            ADD_FAILURE() << name << ": " << e.what();
        }
        ADD_FAILURE() << name << "\n" << screen_.dump();
        return false;
    }
    // Saved as COPY.QDL and kept as NAME.QDL, so that every file holds the same file name.
    bool save(const char* name) {
        if (!file_command(save_data_command, "COPY", "")) return false;
        std::filesystem::rename("COPY.QDL", std::string(name) + ".QDL");
        return true;
    }
    bool load(const char* name) { return file_command(load_data_command, name, "    "); }

    // Random values for every row the layout holds: the decoding of random bytes, so that
    // each is a value the pages can hold. The radio type decides the record size.
    // Decoded twice: a text the decoding gives from random bytes can be one the pages would
    // show in a tidier form once it went into the radio.
    void random_values(const Bytes& junk) {
        E::radio_type().choice().set_index(model().id);
        EepromImage image{};
        std::copy(junk.begin(), junk.end(), image.begin());
        const SaveList list = image_save_list(layout());
        decode_image(image, list);
        encode_image(image, list);
        decode_image(image, list);
        if (standard_set()) convert_to_enhanced();
    }

    // The order code, bands, references, TCXO and channels a technician could have set up.
    void random_set_up(std::mt19937& rng) {
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        char package[4] = "000";
        package[0] = static_cast<char>(standard_set() ? '0' + pick(6) : '6' + pick(model().block1 ? 4 : 3));
        static constexpr char OPTIONS[] = "0019";
        package[1] = OPTIONS[pick(4)];
        package[2] = OPTIONS[pick(4)];
        // The bands with the most to get wrong come up most.
        static constexpr const char* BANDS[] = {"KC", "AZ", "UZ", "EZ", "AH", "U0", "E4", "T8", "W2", "KC", "AZ", "UZ"};
        const char* tx = BANDS[pick(std::size(BANDS))];
        const char* rx = BANDS[pick(std::size(BANDS))];
        char code[24];
        std::snprintf(code, sizeof code, "01.H1%s.S%s%s0.00.00", package, tx, rx);
        E::order_code().text().assign(code);
        char* id = E::product_id_code().text().data();
        id[0] = standard_set() ? '5' : '6';
        id[1] = '1';
        S::product_id_code().text().assign(std::string("51") + id[2] + package);
        E::tx_band().number().value = band_by_code(tx).band_number;
        E::rx_band().number().value = band_by_code(rx).band_number;

        // A step per channel is what the planning gives when no common step fits, and
        // only an HQ523 takes that.
        const bool variable = model().id == RADIO_HQ523 && pick(3) == 0;
        const int tcxo = pick(3);
        const int reference = variable ? REFERENCE_VARIABLE : pick(4);
        E::reference_frequency().choice().set_index(reference);
        E::tcxo_frequency().choice().set_index(tcxo);
        E::synth_ref_division().number().value =
            static_cast<uint16_t>(variable ? 0 : tcxo_frequency_hz(tcxo) / reference_step(reference));
        for (auto& r : E::channel_ref_freq().choice_table().indexes) r = static_cast<uint16_t>(variable ? pick(4) : 0);

        const int channels = pick(4) == 0 ? CHANNEL_COUNT : pick(CHANNEL_COUNT + 1);
        E::no_of_channels().number().value = static_cast<uint16_t>(channels);
        for (int i = 0; i < CHANNEL_COUNT; ++i) {
            const uint32_t step =
                reference_step(variable ? E::channel_ref_freq().choice_table().indexes[i] : reference);
            const bool used = i < channels && pick(8) != 0;
            E::tx_frequencies().freq_table().freqs[i] = used ? random_frequency(rng, band_by_code(tx), step, false) : 0;
            E::rx_frequencies().freq_table().freqs[i] = used ? random_frequency(rng, band_by_code(rx), step, true) : 0;
            if (i >= channels) {
                E::ctcss_encode_tones().tone_table().tones[i] = 0;
                E::ctcss_decode_tones().tone_table().tones[i] = 0;
            }
        }
        if (variable) derive_channel_references();  // as the frequency fields leave them
    }

    // A channel frequency in the band on the step, whose synthesiser word can hold it.
    static uint32_t random_frequency(std::mt19937& rng, const BandDef& band, uint32_t step, bool receive) {
        const bool below = band.code[0] == 'A' || band.code[0] == 'K';
        for (;;) {
            const uint32_t lowest = (band.lower_edge + step - 1) / step;
            const uint32_t f =
                (lowest + static_cast<uint32_t>(rng() % ((band.upper_edge - band.lower_edge) / step + 1))) * step;
            if (!band.covers(f) || f == 0) continue;
            if (receive && below && f <= RECEIVE_IF) continue;
            const uint32_t synth = !receive ? f : below ? f - RECEIVE_IF : f + RECEIVE_IF;
            const uint32_t prescaler = synth > 300000000 ? 128 : 64;
            if (synth / (step * prescaler) > 1023) continue;
            // The one word two channels of a band share: 300 MHz by 64 and a channel near
            // 600 MHz by 128, both in UZ. Its reading is the larger.
            if (!receive && band.band_number == 102 && synth == 300000000) continue;
            return f;
        }
    }

    // Raw random bytes, made a customisation of the radio's kind where the radio decides:
    // the product pair, the enabled "Customisation" byte, the package digits, and for
    // an HQ521 one reference step for all channels.
    Bytes raw_image(std::mt19937& rng) {
        Bytes bytes(EEPROM_IMAGE_SIZE);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
        auto digit = [&](int from, int n) {
            return static_cast<uint8_t>(from + static_cast<int>(rng() % static_cast<unsigned>(n)));
        };
        if (standard_set()) {
            bytes[4] = 0x51;
            bytes[5] = static_cast<uint8_t>(digit(0, 10) << 4 | digit(0, 6));
            bytes[STANDARD_CUSTOMISATION_BYTE] = static_cast<uint8_t>((bytes[7] & 0x1F) | 0xC0);
        } else {
            bytes[4] = 0x61;
            bytes[5] = static_cast<uint8_t>(digit(0, 10) << 4 | digit(6, model().block1 ? 4 : 3));
            bytes[ENHANCED_CUSTOMISATION_BYTE] = static_cast<uint8_t>(0xC0 | (bytes[34] & 0x02));
            if (model().id == RADIO_HQ521)
                for (int i = 0; i < CHANNEL_COUNT; ++i)
                    bytes[46 + 9 * i] = static_cast<uint8_t>(bytes[46 + 9 * i] & ~0x30);
        }
        bytes[6] = static_cast<uint8_t>(digit(0, 10) << 4 | digit(0, 10));
        return bytes;
    }

    // The radio given its first customisation: random values programmed over junk, or raw
    // bytes as they come.
    void first_image(const RadioCase& c, std::mt19937& rng) {
        model_ = c.model;
        install_sim(model().options);
        sim().set_trace(false);
        Bytes junk(EEPROM_IMAGE_SIZE);
        for (uint8_t& b : junk) b = static_cast<uint8_t>(rng());
        if (c.raw) {
            Bytes raw = raw_image(rng);
            if (c.bytes) c.bytes(raw);
            raw.resize(static_cast<size_t>(radio_size()));
            load_radio(raw);
            return;
        }
        junk.resize(static_cast<size_t>(radio_size()));
        load_radio(junk);
        random_values(junk);
        random_set_up(rng);
        if (c.set) c.set();
        ASSERT_TRUE(program());
        programmed_ = held_values(image_save_list(layout()));
        // Programmed from values in a run that never read the radio: what no value covers
        // is still the radio's junk.
        const Coverage coverage = coverage_of(image_save_list(layout()));
        Bytes compared = Bytes(EEPROM_IMAGE_SIZE);
        for (int i = 4; i < EEPROM_IMAGE_SIZE; ++i) compared[i] = static_cast<uint8_t>(~coverage.bits[i]);
        EXPECT_EQ(first_difference(junk, radio(), {coverage.names, compared}, true), "") << "bits no value covers";
    }

    void check(const RadioCase& c, uint32_t seed) {
        model_ = c.model;
        SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed) + " on " + model().options);
        std::mt19937 rng(seed);
        first_image(c, rng);
        if (HasFatalFailure()) return;
        if (c.raw) {
            // Where the radio's bytes are not what the program would write, the first
            // round trip writes the program's reading; the bytes no row covers stay.
            const Bytes before = radio();
            new_run();
            ASSERT_TRUE(upload());
            ASSERT_TRUE(program());
            const Coverage coverage = coverage_of(image_save_list(layout()));
            Bytes uncovered_before = before, uncovered_after = radio();
            for (size_t i = 4; i < before.size(); ++i) {
                uncovered_before[i] &= static_cast<uint8_t>(~coverage.bits[i]);
                uncovered_after[i] &= static_cast<uint8_t>(~coverage.bits[i]);
            }
            EXPECT_EQ(first_difference(uncovered_before, uncovered_after, coverage, false), "");
        }
        const Bytes first = radio();

        // Read back and written again, straight away.
        new_run();
        ASSERT_TRUE(upload());
        if (!c.raw) {
            EXPECT_EQ(first_value_difference(image_save_list(layout()), programmed_), "") << "the upload shows";
        }
        if (c.shows) c.shows();
        if (c.warns) {
            const auto& ev = screen_.events();
            EXPECT_NE(std::find(ev.begin(), ev.end(), std::string("warning ") + c.warns), ev.end()) << screen_.dump();
        }
        ASSERT_TRUE(program());
        const Coverage coverage = coverage_of(image_save_list(layout()));
        EXPECT_EQ(first_difference(first, radio(), coverage, false), "") << "uploaded and programmed again";

        // Through a data file, in a run of its own.
        new_run();
        ASSERT_TRUE(upload());
        ASSERT_TRUE(save("FIRST"));
        new_run();
        ASSERT_TRUE(load("FIRST"));
        ASSERT_TRUE(program());
        Coverage in_file = coverage;
        if (standard_set()) {
            for (const auto& row : STANDARD_ROWS_NOT_IN_FILES) {
                const Bytes bits = written_bits([&](EepromImage& image) { to_eeprom(row(), image); });
                for (int i = 0; i < EEPROM_IMAGE_SIZE; ++i) in_file.bits[i] &= static_cast<uint8_t>(~bits[i]);
            }
            in_file.bits[5] &= 0x0F;
        }
        // The bits no value covers are the radio's, whatever the file.
        for (int i = 4; i < EEPROM_IMAGE_SIZE; ++i) in_file.bits[i] |= static_cast<uint8_t>(~coverage.bits[i]);
        EXPECT_EQ(first_difference(first, radio(), in_file, true), "") << "saved, loaded and programmed";
        new_run();
        ASSERT_TRUE(upload());
        ASSERT_TRUE(save("SECOND"));
        if (!standard_set()) {
            EXPECT_TRUE(file_bytes("FIRST.QDL") == file_bytes("SECOND.QDL"))
                << "the second upload saved another file: " << file_difference();
        } else {
            EXPECT_EQ(file_difference(), "") << "the second upload saved another file";
        }
    }

    // The first row whose value differs between the two files, each loaded in a run of its
    // own; for a Standard set, leaving out the rows its selcall data fill.
    std::string file_difference() {
        new_run();
        if (!load("FIRST")) return "FIRST unreadable";
        std::vector<test::ValueCopy> first;
        for (const ParamDef* def : enhanced_save_list()) first.push_back(test::copy_value(*def));
        new_run();
        if (!load("SECOND")) return "SECOND unreadable";
        const SaveList list = enhanced_save_list();
        for (size_t i = 0; i < list.size(); ++i) {
            if (standard_set() &&
                std::any_of(std::begin(ENHANCED_ROWS_OF_STANDARD_SELCALL), std::end(ENHANCED_ROWS_OF_STANDARD_SELCALL),
                            [&](const auto& row) { return &row() == list[i]; }))
                continue;
            if (!(test::copy_value(*list[i]) == first[i]))
                return "#" + std::to_string(list[i]->param_no) + " \"" + std::string(list[i]->label) + "\"";
        }
        return {};
    }

    // Each radio's backups and files go with it: in a directory of thousands every
    // backup's search for a free name takes longer.
    void clear_files() {
        for (const auto& e : std::filesystem::directory_iterator(files_.path())) std::filesystem::remove_all(e.path());
    }

    int model_ = 0;
    int programs_ = 0;
    HeldValues programmed_;
    test::TempDir files_{true, memory_backed_temp()};
};

// A case's name: the model's options in letters, digits and '_', then what tells the cases
// of one model apart.
std::string model_case_name(const std::tuple<int, int>& param, const std::string& what) {
    std::string name = MODELS[std::get<0>(param)].options;
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name + "_" + what + std::to_string(std::get<1>(param));
}

std::string model_shard_name(const testing::TestParamInfo<std::tuple<int, int>>& p) { return model_case_name(p.param, ""); }
std::string model_page_name(const testing::TestParamInfo<std::tuple<int, int>>& p) { return model_case_name(p.param, "fast"); }

// Seeded radios of one model, made through the encoder and from raw bytes: every
// SHARDS-th of them, from the shard's number on.
class RandomRadioTest : public RadioRoundTripPropertyTest,
                        public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(RandomRadioTest, ReadBackAndWrittenAgainUnchanged) {
    const auto [m, shard] = GetParam();
    const int radios = random_radios_per_model();
    for (int raw = 0; raw < 2; ++raw)
        for (int i = shard; i < radios; i += SHARDS) {
            const uint32_t seed = static_cast<uint32_t>(1000 * m + 100000 * raw + i);
            check(RadioCase{raw ? "raw bytes" : "encoded values", m, nullptr, nullptr, raw != 0}, seed);
            close_radio_link();
            if (HasFailure()) return;  // one radio's story is enough to read
            clear_files();
        }
}

INSTANTIATE_TEST_SUITE_P(Models, RandomRadioTest,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(MODELS))),
                                          testing::Range(0, SHARDS)),
                         model_shard_name);

// The same in the fast mode, with both its page sizes, on fewer radios: the pages change
// how the bytes go, not which.
class FastRandomRadioTest : public RadioRoundTripPropertyTest,
                            public testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(FastRandomRadioTest, ReadBackAndWrittenAgainUnchanged) {
    const auto [m, page] = GetParam();
    const test::WriteModeScope fast(page);
    const int radios = std::max(4, random_radios_per_model() / 10);
    for (int raw = 0; raw < 2; ++raw)
        for (int i = 0; i < radios; ++i) {
            const uint32_t seed = static_cast<uint32_t>(7000000 + 1000 * m + 100000 * raw + 10 * i + page);
            check(RadioCase{raw ? "raw bytes" : "encoded values", m, nullptr, nullptr, raw != 0}, seed);
            close_radio_link();
            if (HasFailure()) return;
            clear_files();
        }
}

// Each model with the fast pages its part takes: 8 bytes on the 256-byte part, 8 and 16
// on the 512-byte one.
std::vector<std::tuple<int, int>> models_and_fast_pages() {
    std::vector<std::tuple<int, int>> cases;
    for (int m = 0; m < static_cast<int>(std::size(MODELS)); ++m) {
        cases.emplace_back(m, 8);
        if (MODELS[m].block1) cases.emplace_back(m, 16);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Models, FastRandomRadioTest, testing::ValuesIn(models_and_fast_pages()),
                         model_page_name);

// The promise over random radios: programmed from a data file, the radio holds every value
// of the file, each as the pages show it once decoded as an upload decodes the radio, and
// programming itself changes none but the commit, the product ID's package and the radio
// type; or programming refuses before it writes, naming the channel. Frequencies come at
// each band's edges, at the prescaler's switch and the upload's reading threshold, at the
// synthesiser word's reach and one step beyond it, as often as anywhere in a band.
class ProgramPromiseTest : public RadioRoundTripPropertyTest,
                           public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    enum class Word { HOLDS, CANNOT, EITHER };

    // Whether a word made of f on the step can give f back, judged from the word alone:
    // its program count in 10 bits, and the band holding only one of the two frequencies
    // the word is read as (by 64 and by 128). EITHER where the band decides between two.
    static Word word_of(uint32_t f, const BandDef& band, uint32_t step, bool receive) {
        const bool below = band.code[0] == 'A' || band.code[0] == 'K';
        if (receive && below && f <= RECEIVE_IF) return Word::EITHER;
        const uint64_t synth = !receive ? f : below ? f - RECEIVE_IF : uint64_t{f} + RECEIVE_IF;
        const uint64_t prescaler = synth > 300000000 ? 128 : 64;
        const uint64_t t = synth / step, n = t / prescaler, a = t - n * prescaler;
        if (n > 1023) return Word::CANNOT;
        const auto channel_of = [&](uint64_t s) { return !receive ? s : below ? s + RECEIVE_IF : s - RECEIVE_IF; };
        const uint64_t other = step * ((prescaler == 64 ? 128 : 64) * n + a);
        const bool other_in_band = other > (receive && !below ? RECEIVE_IF : 0) && other <= UINT32_MAX &&
                                   band.covers(static_cast<uint32_t>(channel_of(other)));
        return other_in_band ? Word::EITHER : Word::HOLDS;
    }

    // A channel frequency of the band on the step at a limit of the band or of the word,
    // where the band has one; else anywhere in the band.
    static uint32_t limit_frequency(std::mt19937& rng, const BandDef& band, uint32_t step, bool receive) {
        const bool below = band.code[0] == 'A' || band.code[0] == 'K';
        const auto channel_of = [&](uint64_t synth) -> uint64_t {
            if (!receive) return synth;
            return below ? synth + RECEIVE_IF : synth >= RECEIVE_IF ? synth - RECEIVE_IF : 0;
        };
        const uint64_t lowest = (uint64_t{band.lower_edge} + step - 1) / step * step;
        const uint64_t highest = uint64_t{band.upper_edge} / step * step;
        const uint64_t reach = (1024ull * 128 - 1) * step;  // N 1023 and A 127 on the 128 prescaler
        const uint64_t candidates[] = {
            lowest, lowest + step, highest, highest - step, channel_of(reach), channel_of(reach - step),
            channel_of(reach + step), channel_of(300000000), channel_of(300000000 + step), channel_of(200000000),
            channel_of(200000000 + step),
        };
        const size_t first = rng() % std::size(candidates);
        for (size_t k = 0; k < std::size(candidates); ++k) {
            const uint64_t f = candidates[(first + k) % std::size(candidates)];
            if (f > 0 && f <= band.upper_edge && f >= band.lower_edge && f % step == 0)
                return static_cast<uint32_t>(f);
        }
        return random_frequency(rng, band, step, receive);
    }

    // The random set-up with half the channels in use moved to a limit, and the values the
    // pages derive from others made as the pages make them.
    void set_up_near_limits(std::mt19937& rng) {
        random_set_up(rng);
        const char* code = E::order_code().text().text().data();
        const bool variable = E::reference_frequency().choice().index == REFERENCE_VARIABLE;
        for (int i = 0; i < E::no_of_channels().number().value && i < CHANNEL_COUNT; ++i) {
            const uint32_t step = reference_step(variable ? E::channel_ref_freq().choice_table().indexes[i]
                                                          : E::reference_frequency().choice().index);
            uint32_t& t = E::tx_frequencies().freq_table().freqs[i];
            uint32_t& r = E::rx_frequencies().freq_table().freqs[i];
            if (t != 0 && rng() % 2 == 0) t = limit_frequency(rng, band_by_code(code + 10), step, false);
            if (r != 0 && rng() % 2 == 0) r = limit_frequency(rng, band_by_code(code + 12), step, true);
        }
        if (variable) derive_channel_references();
        E::hardware_type().choice().set_index(code[5] - '0');
        E::order_code().text().data()[1] = E::french_system_enabled().flag().is_set() ? '2' : '1';
        if (const int antenna = stored_antenna_band_position(); antenna >= 0 && !standard_set()) {
            E::order_code().text().data()[OC_ANTENNA] = BAND_TABLE[antenna].code[0];
            E::order_code().text().data()[OC_ANTENNA + 1] = BAND_TABLE[antenna].code[1];
        }
        if (standard_set()) E::eeprom_size().flag().value = 0;
    }

    // What the words of the channels in use, as loaded, say of the run: all hold, or one
    // cannot.
    void judge_words(bool& all_hold, bool& one_cannot) const {
        all_hold = true;
        one_cannot = false;
        const char* code = E::order_code().text().text().data();
        const bool variable = E::reference_frequency().choice().index == REFERENCE_VARIABLE;
        for (int i = 0; i < E::no_of_channels().number().value && i < CHANNEL_COUNT; ++i) {
            const uint32_t step = reference_step(variable ? E::channel_ref_freq().choice_table().indexes[i]
                                                          : E::reference_frequency().choice().index);
            for (const bool receive : {false, true}) {
                const uint32_t f = (receive ? E::rx_frequencies() : E::tx_frequencies()).freq_table().freqs[i];
                if (f == 0) continue;
                const Word w = step == 0 || f % step != 0 ? Word::EITHER
                                                          : word_of(f, band_by_code(code + (receive ? 12 : 10)), step, receive);
                all_hold = all_hold && w == Word::HOLDS;
                one_cannot = one_cannot || w == Word::CANNOT;
            }
        }
    }

    void check_promise(int m, uint32_t seed) {
        model_ = m;
        SCOPED_TRACE("seed " + std::to_string(seed) + " on " + std::string(model().options));
        install_sim(model().options);
        sim().set_trace(false);
        std::mt19937 rng(seed);
        Bytes junk(static_cast<size_t>(radio_size()));
        for (uint8_t& b : junk) b = static_cast<uint8_t>(rng());
        load_radio(junk);
        const Bytes before = radio();
        junk.resize(EEPROM_IMAGE_SIZE);
        random_values(junk);
        set_up_near_limits(rng);
        ASSERT_TRUE(save("PROMISE"));

        new_run();
        ASSERT_TRUE(load("PROMISE"));
        bool all_hold = false, one_cannot = false;
        judge_words(all_hold, one_cannot);
        const std::vector<ShownValue> loaded = shown_values();
        screen_.clear();
        keyboard_.clear();
        keys("y ");
        program_radio_command(page_def(PAGE_CHANNEL_DATA));
        const auto& ev = screen_.events();
        if (std::find(ev.begin(), ev.end(), "prompt Programming completed") == ev.end()) {
            // Refused before a byte was written, with the channel named.
            EXPECT_FALSE(all_hold) << "refused, though every word holds its frequency\n" << screen_.dump();
            EXPECT_EQ(radio(), before) << screen_.dump();
            EXPECT_TRUE(std::any_of(ev.begin(), ev.end(),
                                    [](const std::string& e) { return e.starts_with("error ") && e.find("hannel") != std::string::npos; }))
                << screen_.dump();
            return;
        }
        EXPECT_FALSE(one_cannot) << "programmed a frequency its word cannot hold";
        const std::vector<ShownValue> programmed = shown_values();
        // The commit, the package in the product ID and the identified radio are
        // programming's; a Standard identity left blank goes into the radio as its default.
        std::vector<ValueDifference> changed = compare_shown(loaded, programmed);
        std::erase_if(changed, [&](const ValueDifference& d) {
            const bool blank_identity = standard_set() && d.first.empty() &&
                                        (d.label == "Individual identity" || d.label == "Remote reset identity");
            return blank_identity || d.label == "Customisation" || d.label == "Product ID code" ||
                   d.label == "Radio Type";
        });
        EXPECT_EQ(difference_text(changed), "0 differences\n") << "programming changed the file's values";
        const EepromImage written = eeprom_image();
        EXPECT_EQ(difference_text(radio_value_differences(model().id, radio(), written, programmed)),
                  "0 differences\n")
            << "the radio holds otherwise";
    }
};

TEST_P(ProgramPromiseTest, ProgrammedFromAFileTheRadioHoldsEveryValueOfIt) {
    const auto [m, shard] = GetParam();
    for (int i = shard; i < random_radios_per_model(); i += SHARDS) {
        check_promise(m, static_cast<uint32_t>(1000 * m + 200000 + i));
        close_radio_link();
        if (HasFailure()) return;
        clear_files();
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ProgramPromiseTest,
                         testing::Combine(testing::Range(0, static_cast<int>(std::size(MODELS))),
                                          testing::Range(0, SHARDS)),
                         model_shard_name);

// The same promise in the fast mode, on fewer radios.
class FastProgramPromiseTest : public ProgramPromiseTest {};

TEST_P(FastProgramPromiseTest, ProgrammedFromAFileTheRadioHoldsEveryValueOfIt) {
    const auto [m, page] = GetParam();
    const test::WriteModeScope fast(page);
    const int radios = std::max(4, random_radios_per_model() / 10);
    for (int i = 0; i < radios; ++i) {
        check_promise(m, static_cast<uint32_t>(7200000 + 1000 * m + 10 * i + page));
        close_radio_link();
        if (HasFailure()) return;
        clear_files();
    }
}

INSTANTIATE_TEST_SUITE_P(Models, FastProgramPromiseTest, testing::ValuesIn(models_and_fast_pages()),
                         model_page_name);

// Radios that went wrong once, each the smallest that showed it, on top of random values.
void channel(uint32_t tx, uint32_t rx) {
    E::no_of_channels().number().value = 1;
    E::tx_frequencies().freq_table().freqs.fill(0);
    E::rx_frequencies().freq_table().freqs.fill(0);
    E::tx_frequencies().freq_table().freqs[0] = tx;
    E::rx_frequencies().freq_table().freqs[0] = rx;
    E::ctcss_encode_tones().tone_table().tones.fill(0);
    E::ctcss_decode_tones().tone_table().tones.fill(0);
}

void bands(const char* order_code, const char* tx, const char* rx) {
    E::order_code().text().assign(order_code);
    E::tx_band().number().value = band_by_code(tx).band_number;
    E::rx_band().number().value = band_by_code(rx).band_number;
}

void shows_channel(uint32_t tx, uint32_t rx) {
    EXPECT_EQ(E::tx_frequencies().freq_table().freqs[0], tx);
    EXPECT_EQ(E::rx_frequencies().freq_table().freqs[0], rx);
}

const RadioCase KNOWN_RADIOS[] = {
    {"HQ520 transmitting in KC and receiving in T8: each list by its own band", 0,
     [] {
         bands("01.H1000.SKCT80.00.00", "KC", "T8");
         channel(233000000, 420000000);
     },
     [] { shows_channel(233000000, 420000000); }},
    {"250 MHz in the catch-all band AZ is the 64 prescaler's", 4,
     [] {
         bands("01.H1600.SAZAZ0.00.00", "AZ", "AZ");
         channel(250000000, 250000000);
     },
     [] { shows_channel(250000000, 250000000); }},
    {"310 MHz in the catch-all band UZ is the 128 prescaler's", 4,
     [] {
         bands("01.H1600.SUZUZ0.00.00", "UZ", "UZ");
         channel(310000000, 310000000);
     },
     [] { shows_channel(310000000, 310000000); }},
    {"HQ520 on a 12.8 MHz TCXO", 0,
     [] {
         E::tcxo_frequency().choice().set_index(2);
         E::synth_ref_division().number().value =
             static_cast<uint16_t>(12800000 / reference_step(E::reference_frequency().choice().index));
     },
     [] { EXPECT_EQ(E::tcxo_frequency().choice().index, 2); }},
    {"selcall set without the RX lockout and TX inhibit its package brings", 4,
     [] {
         test::set_package("900");
         E::rx_lockout().flag().value = 0;
         E::tx_inhibit().choice().set_index(0);
     },
     [] {
         EXPECT_FALSE(E::rx_lockout().flag().is_set());
         EXPECT_EQ(E::tx_inhibit().choice().index, 0);
     }},
    {"HQ520 whose option flags are not its package's", 0,
     [] {
         test::set_package("100");  // CTCSS, no economiser, no RX lockout
         E::ctcss_fitted().flag().value = 0;
         E::tx_inhibit().choice().set_index(4);
         E::use_open_channel_symbol().flag().value = 0;
         E::economiser_fitted().flag().value = FLAG_SET;
         E::rx_lockout().flag().value = FLAG_SET;
     },
     [] {
         EXPECT_FALSE(E::ctcss_fitted().flag().is_set());
         EXPECT_FALSE(E::use_open_channel_symbol().flag().is_set());
         EXPECT_TRUE(E::economiser_fitted().flag().is_set());
         EXPECT_TRUE(E::rx_lockout().flag().is_set());
     }},
    // Steps are found again after a load, channel by channel: the one whose receive word
    // lies below the intermediate frequency (its frequency wraps) still has the step its
    // word is on, and no channel falls back to 12.5 kHz because of it.
    {"HQ523 on a step per channel whose first receive word lies below the intermediate frequency", 4,
     [] {
         bands("01.H1600.SUZUZ0.00.00", "UZ", "UZ");
         E::reference_frequency().choice().set_index(REFERENCE_VARIABLE);
         E::synth_ref_division().number().value = 0;
         channel(450000000, 4284936046u);
         E::no_of_channels().number().value = 2;
         E::tx_frequencies().freq_table().freqs[1] = 566268750;
         E::rx_frequencies().freq_table().freqs[1] = 566268750;
         derive_channel_references();
     },
     [] {
         EXPECT_EQ(E::rx_frequencies().freq_table().freqs[0], 4284936046u);
         EXPECT_EQ(E::tx_frequencies().freq_table().freqs[1], 566268750u);
         EXPECT_EQ(E::rx_frequencies().freq_table().freqs[1], 566268750u);
     },
     false, nullptr, "Channel 1 receive frequency 4284.93605 lies in no band. Press any key to continue"},
    {"package changed since the product ID was last written", 4,
     [] {
         test::set_package("900");
         E::product_id_code().text().assign("61060000");
     },
     [] {
         EXPECT_EQ(E::order_code().text().text().substr(5, 3), "900");
         EXPECT_EQ(E::hardware_type().choice().index, 9);
     }},
};

// The Standard layout's channel 1 and the division ratio, in raw bytes.
void one_raw_channel(Bytes& bytes, uint8_t ratio_high, uint8_t ratio_low, std::initializer_list<uint8_t> tx_word) {
    bytes[8] = ratio_high;
    bytes[9] = ratio_low;
    bytes[12] = 1;  // "No of channels"
    std::copy(tx_word.begin(), tx_word.end(), bytes.begin() + 83);
}

const RadioCase KNOWN_RAW_RADIOS[] = {
    // 1921 names no step and TCXO, so the channels read with the step held before; had the
    // ratio gone back as 1920 (5 kHz, 9.6 MHz), the next upload would read the channel as
    // 96.5 MHz instead of 481.25 MHz and move it.
    {"HQ520 with an odd division ratio", 0, nullptr, nullptr, true,
     [](Bytes& b) { one_raw_channel(b, 0x3C, 0x09, {0xC8, 0x96, 0x00}); }},
};

class KnownRadioTest : public RadioRoundTripPropertyTest, public testing::WithParamInterface<RadioCase> {};

TEST_P(KnownRadioTest, ReadBackAndWrittenAgainUnchanged) { check(GetParam(), 7); }

std::string radio_case_name(const testing::TestParamInfo<RadioCase>& p) {
    std::string name;
    for (const char* c = p.param.name; *c != '\0' && *c != ':'; ++c)
        if (*c == ' ')
            name += '_';
        else if (std::isalnum(static_cast<unsigned char>(*c)))
            name += *c;
    return name;
}

INSTANTIATE_TEST_SUITE_P(Radios, KnownRadioTest, testing::ValuesIn(KNOWN_RADIOS), radio_case_name);
INSTANTIATE_TEST_SUITE_P(RawRadios, KnownRadioTest, testing::ValuesIn(KNOWN_RAW_RADIOS), radio_case_name);

}  // namespace
}  // namespace quillon
