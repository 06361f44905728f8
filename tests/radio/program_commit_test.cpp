// A programming run cut off after any number of bytes written: the radio is either left as
// it was or refused by the next upload, never a mix of the two customisations taken for
// valid. The "Customisation" byte goes out "Disabled" alone before anything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/applied_order.h"
#include "planning/conversion.h"
#include "planning/field_rules.h"
#include "radio/codec/eeprom_image.h"
#include "radio/codec/image_compare.h"
#include "radio/link/eeprom_link.h"
#include "radio/program_radio.h"
#include "radio/upload_radio.h"
#include "support/customisation.h"
#include "support/files.h"
#include "support/radio_commands.h"

namespace quillon {
namespace {

namespace E = enhanced;
namespace S = standard;

using Bytes = std::vector<uint8_t>;

struct Model {
    const char* options;
    bool standard;
    int bytes_written;  // by a whole run: "Disabled", the blocks, " Enabled"
    const char* refused;
    uint32_t block1_missed = 0;  // transactions to block 1 the radio misses in each run
    int fast_page = 0;           // --fast=PAGE; 0: byte by byte
};

constexpr char REFUSED_ENHANCED[] =
    "warning Radio customisation has been corrupted or is invalid for an Enhanced set. No data uploaded. Press any "
    "key to continue";
constexpr char REFUSED_STANDARD[] =
    "warning Radio customisation has been corrupted or is invalid for a Standard set. No data uploaded. Press any "
    "key to continue";

const Model MODELS[] = {
    {"hq520", true, 1 + 252 + 1, REFUSED_STANDARD},
    {"hq521", false, 1 + 252 + 256 + 1, REFUSED_ENHANCED},
    {"hq523", false, 1 + 252 + 256 + 1, REFUSED_ENHANCED},
    // A missed transaction loses neither block 1's backup nor its write.
    {"hq523,nak=0xA2:1", false, 1 + 252 + 256 + 1, REFUSED_ENHANCED, 1},
    // The fast mode, on parts whose pages take its pages: a cut in a page loses that page.
    {"hq520", true, 1 + 252 + 1, REFUSED_STANDARD, 0, 8},
    {"hq523", false, 1 + 252 + 256 + 1, REFUSED_ENHANCED, 0, 8},
    {"hq523", false, 1 + 252 + 256 + 1, REFUSED_ENHANCED, 0, 16},
};

void PrintTo(const Model& m, std::ostream* os) {
    *os << m.options;
    if (m.fast_page != 0) *os << " --fast=" << m.fast_page;
}

// Every cut in normal builds; where each run is many times slower, every fifth and both
// ends of each block.
bool sweeps(int n, int total) {
#ifdef QUILLON_SANITIZED
    return n % 5 == 0 || n <= 3 || (n >= 250 && n <= 256) || n >= total - 3;
#else
    (void)n;
    (void)total;
    return true;
#endif
}

using test::file_bytes;

class ProgramCommitTest : public test::RadioCommandTest, public testing::WithParamInterface<Model> {
protected:
    // The customisation of the model's kind; the second differs from the first in every
    // channel and in its option flags.
    void customisation(bool second) {
        if (GetParam().standard) {
            test::fill_standard_customisation();
            E::hardware_type().choice().set_index(5);
            S::product_id_code().text().assign("511500");
            convert_to_enhanced();
        } else {
            test::fill_enhanced_customisation();
            E::hardware_type().choice().set_index(9);
        }
        record_applied_order_from_code();
        if (!second) return;
        for (uint32_t& f : E::tx_frequencies().freq_table().freqs) f += 25000;
        for (uint32_t& f : E::rx_frequencies().freq_table().freqs) f += 50000;
        for (const ParamDef* flag : {&E::rx_lockout(), &E::key_beeps(), &E::ctcss_fitted(), &E::low_power()})
            flag->flag().value = flag->flag().is_set() ? 0 : FLAG_SET;
    }

    Bytes radio() { return {sim().eeprom().begin(), sim().eeprom().end()}; }

    // The command's events from the identification on.
    std::vector<std::string> run(PageDef (*command)(PageDef), std::string_view answers) {
        screen_.clear();
        keyboard_.clear();
        keys(answers);
        command(page_def(PAGE_CHANNEL_DATA));
        return screen_.since("prompt Checking radio version");
    }
};

TEST_P(ProgramCommitTest, ACutRunLeavesTheRadioAsItWasOrRefused) {
    const Model& model = GetParam();
    install_sim(model.options);
    sim().set_trace(false);
    customisation(false);
    run(program_radio_command, "y");
    ASSERT_TRUE(image_valid_for_set(eeprom_image(), model.standard ? LAYOUT_STANDARD : LAYOUT_ENHANCED));
    // The radio's serial number, and its own data in every bit no value covers, which each
    // run must keep.
    const ByteMasks covered = covered_bits(image_save_list(model.standard ? LAYOUT_STANDARD : LAYOUT_ENHANCED));
    Bytes first = radio();
    for (size_t i = 4; i < first.size(); ++i) first[i] ^= static_cast<uint8_t>(~covered[i] & (0x5A + i));
    for (uint8_t i = 0; i < 4; ++i) first[i] = static_cast<uint8_t>(0x12 + 0x22 * i);
    load_radio(first);
    for (const std::string& name : files()) std::filesystem::remove(dir_ / name);

    // In the fast mode every write ends when the radio answers again, so a radio gone
    // after the last byte leaves a run that cannot tell its commit was taken: one more cut
    // sweeps to the run that is not cut at all.
    const bool fast = model.fast_page != 0;
    const test::WriteModeScope mode(model.fast_page);
    const int whole_run = model.bytes_written + (fast ? 1 : 0);
    for (int n = 0; n <= whole_run; ++n) {
        if (!sweeps(n, whole_run)) continue;
        SCOPED_TRACE("cut after " + std::to_string(n) + " bytes");
        restart();
        load_radio(first);
        sim().faults().written = 0;
        sim().faults().received = 0;
        sim().faults().dropout = n;
        sim().faults().nak_address = EEPROM_BLOCK1;
        sim().faults().nak_count = model.block1_missed;
        customisation(true);
        const std::vector<std::string> programming = run(program_radio_command, "y ");
        ASSERT_FALSE(programming.empty());
        const bool whole = n == whole_run;
        const bool commit_unseen = fast && n == model.bytes_written;
        // No answer at all is no radio; a cut once writing began is a failed write.
        const std::string message = whole    ? "prompt Programming completed"
                                    : n == 0 ? "error Radio not connected or not switched on"
                                             : "error Writing to radio failed";
        EXPECT_NE(std::find(programming.begin(), programming.end(), message), programming.end()) << screen_.dump();
        EXPECT_EQ(sim().faults().received, std::min(n, model.bytes_written));
        if (!fast) {
            EXPECT_EQ(sim().faults().written, sim().faults().received);
        }
        const Bytes after_run = radio();
        Bytes programmed(eeprom_image().begin(), eeprom_image().begin() + static_cast<long>(first.size()));
        if (commit_unseen) {
            // The run could not see the commit taken; the radio took it all the same.
            const ParamDef& row = model.standard ? S::customisation() : E::customisation();
            const int address = model.standard ? STANDARD_CUSTOMISATION_BYTE : ENHANCED_CUSTOMISATION_BYTE;
            programmed[static_cast<size_t>(address)] =
                customisation_code(row, address, eeprom_image().data(), CUSTOMISATION_ENABLED);
        }

        // Once anything was written, what the radio held is in the backup.
        const std::vector<std::string> backups = files();
        if (n > 0) {
            ASSERT_EQ(backups.size(), 1u);
            EXPECT_EQ(file_bytes(dir_ / backups[0]), first);
        } else {
            EXPECT_TRUE(backups.empty());
        }

        sim().faults().dropout = -1;
        restart();
        const std::vector<std::string> upload = run(upload_data_command, " ");
        const bool refused = std::find(upload.begin(), upload.end(), model.refused) != upload.end();
        if (whole || commit_unseen) {
            EXPECT_FALSE(refused);
            EXPECT_TRUE(std::equal(after_run.begin() + 4, after_run.end(), programmed.begin() + 4));
            for (size_t i = 4; i < first.size(); ++i)
                EXPECT_EQ(after_run[i] & ~covered[i], first[i] & ~covered[i]) << "byte " << i << " no value covers";
        } else if (!refused) {
            EXPECT_EQ(after_run, first) << "a radio holding something of both runs was taken for valid";
        }
        EXPECT_EQ(refused, n > 0 && !whole && !commit_unseen) << screen_.dump();
        if (refused) {
            // A half-written radio that cannot be identified gets its backup back whole.
            restart();
            sim().faults().no_id = true;
            run(program_radio_command, "y ");
            sim().faults().no_id = false;
            EXPECT_EQ(radio(), first) << "put back from its backup\n" << screen_.dump();
        }
        for (const std::string& name : files()) std::filesystem::remove(dir_ / name);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ProgramCommitTest, testing::ValuesIn(MODELS),
                         [](const testing::TestParamInfo<Model>& p) {
                             std::string name = p.param.options;
                             std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             if (p.param.fast_page != 0) name += "_fast" + std::to_string(p.param.fast_page);
                             return name;
                         });

}  // namespace
}  // namespace quillon
