// The fast mode against the simulated radio at the level of the bus: which writes its pages
// make, and what a part with smaller pages than asked is left holding (a radio refused by
// the next upload, a backup of what it held, and a normal run that programs it right).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "planning/applied_order.h"
#include "planning/conversion.h"
#include "radio/codec/eeprom_image.h"
#include "radio/codec/image_compare.h"
#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "radio/program_radio.h"
#include "radio/radio_write.h"
#include "radio/upload_radio.h"
#include "support/customisation.h"
#include "support/radio_commands.h"

namespace quillon {
namespace {

namespace E = enhanced;
namespace S = standard;

using Bytes = std::vector<uint8_t>;

// One write transaction with data: its block, first word address and byte count.
struct PageWrite {
    uint8_t device;
    int first;
    int count;
    bool operator==(const PageWrite&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PageWrite& w) {
    return os << std::hex << int(w.device) << ":" << w.first << std::dec << "+" << w.count;
}

// The writes with data among the decoded transactions ("S A0+ 22+ 00+ P": the device, the
// word address, the data); pointer settings and polls carry none.
std::vector<PageWrite> page_writes(const std::vector<std::string>& lines) {
    std::vector<PageWrite> writes;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        std::vector<std::string> words{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
        if (words.size() < 5 || words.back() != "P" || words[1].back() != '+') continue;
        const int device = std::stoi(words[1], nullptr, 16);
        if ((device & 1) != 0 || (device & 0xFC) != EEPROM_BLOCK0) continue;
        writes.push_back({static_cast<uint8_t>(device), std::stoi(words[2], nullptr, 16),
                          static_cast<int>(words.size()) - 4});
    }
    return writes;
}

Bytes bytes_of_file(const std::filesystem::path& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FastModeTest : public test::RadioCommandTest {
protected:
    Bytes radio() { return {sim().eeprom().begin(), sim().eeprom().end()}; }

    // An Enhanced customisation; the second differs from the first in every channel.
    static void customisation(bool second) {
        test::fill_enhanced_customisation();
        E::hardware_type().choice().set_index(9);
        record_applied_order_from_code();
        if (!second) return;
        for (uint32_t& f : E::tx_frequencies().freq_table().freqs) f += 25000;
        for (uint32_t& f : E::rx_frequencies().freq_table().freqs) f += 50000;
    }

    // PROGRAM RADIO answered 'Y'; the events from the identification on.
    std::vector<std::string> program() {
        screen_.clear();
        keyboard_.clear();
        keys("y ");
        program_radio_command(page_def(PAGE_CHANNEL_DATA));
        return screen_.since("prompt Checking radio version");
    }
    bool upload_refused() {
        restart();
        keys(" ");
        upload_data_command(page_def(PAGE_CHANNEL_DATA));
        const std::vector<std::string>& events = screen_.events();
        return std::any_of(events.begin(), events.end(),
                           [](const std::string& e) { return e.starts_with("warning Radio customisation has been corrupted"); });
    }
    static bool shown(const std::vector<std::string>& events, const std::string& event) {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

// Each page write is an aligned block of a power of two bytes, at most the page; the
// customisation byte goes alone, "Disabled" first and its enabled value last; the serial
// number is never written, and every other byte once.
TEST_F(FastModeTest, PagesAreAlignedBlocksAndTheCustomisationByteAWriteOfItsOwn) {
    struct Case {
        int page;
        bool standard;
        int writes;  // in all: the disabled byte, the blocks' pages, the commit
        std::vector<PageWrite> block0;  // the first writes of block 0's image
    };
    const Case cases[] = {
        {16, false, 1 + 21 + 16 + 1,
         {{0xA0, 4, 4}, {0xA0, 8, 8}, {0xA0, 16, 16}, {0xA0, 32, 2}, {0xA0, 34, 1}, {0xA0, 35, 1}, {0xA0, 36, 4},
          {0xA0, 40, 8}, {0xA0, 48, 16}}},
        {8, false, 1 + 35 + 32 + 1,
         {{0xA0, 4, 4}, {0xA0, 8, 8}, {0xA0, 16, 8}, {0xA0, 24, 8}, {0xA0, 32, 2}, {0xA0, 34, 1}, {0xA0, 35, 1},
          {0xA0, 36, 4}, {0xA0, 40, 8}}},
        {8, true, 1 + 34 + 32 + 1, {{0xA0, 4, 2}, {0xA0, 6, 1}, {0xA0, 7, 1}, {0xA0, 8, 8}, {0xA0, 16, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page) + (c.standard ? ", Standard" : ", Enhanced"));
        install_sim("hq523");
        const int commit_address = c.standard ? STANDARD_CUSTOMISATION_BYTE : ENHANCED_CUSTOMISATION_BYTE;
        const Bytes before = test::test_pattern(EEPROM_IMAGE_SIZE);
        load_radio(before);
        EepromImage image{};
        for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(0xC3 ^ i);
        CommitByte commit{commit_address, 0x00, 0xC0};
        RadioWriteReport report;
        sim().clear_trace();
        write_radio_image(image.data(), EEPROM_IMAGE_SIZE, commit, report, {nullptr, false, WriteMode{c.page}});
        ASSERT_EQ(report.result, RadioWriteResult::WRITTEN);

        const std::vector<PageWrite> writes = page_writes(bus_lines());
        ASSERT_EQ(static_cast<int>(writes.size()), c.writes);
        EXPECT_EQ(writes.front(), (PageWrite{0xA0, commit_address, 1}));
        EXPECT_EQ(writes.back(), (PageWrite{0xA0, commit_address, 1}));
        EXPECT_TRUE(std::equal(c.block0.begin(), c.block0.end(), writes.begin() + 1));
        std::vector<int> times_written(EEPROM_IMAGE_SIZE, 0);
        for (size_t k = 1; k + 1 < writes.size(); ++k) {
            const PageWrite& w = writes[k];
            EXPECT_TRUE(w.count <= c.page && (w.count & (w.count - 1)) == 0 && w.first % w.count == 0) << w;
            const int base = w.device == EEPROM_BLOCK1 ? EEPROM_BLOCK_SIZE : 0;
            if (w.device == EEPROM_BLOCK0 && w.first <= commit_address && commit_address < w.first + w.count) {
                EXPECT_EQ(w.count, 1) << "the customisation byte shares a write: " << w;
            }
            for (int i = 0; i < w.count; ++i) ++times_written[static_cast<size_t>(base + w.first + i)];
        }
        for (int i = 0; i < EEPROM_IMAGE_SIZE; ++i) EXPECT_EQ(times_written[static_cast<size_t>(i)], i < 4 ? 0 : 1) << i;
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + 4, sim().eeprom().begin()));
        EXPECT_EQ(sim().eeprom()[static_cast<size_t>(commit_address)], 0xC0);
        EXPECT_TRUE(std::equal(image.begin() + 4, image.begin() + commit_address, sim().eeprom().begin() + 4));
        EXPECT_TRUE(std::equal(image.begin() + commit_address + 1, image.end(), sim().eeprom().begin() + commit_address + 1));
        close_radio_link();
    }
}

// --fast=PAGE on a part of every page size the simulator offers: where the part's pages are
// smaller, the wrapped pages corrupt bytes; the read-back finds them and the run ends before
// the commit with the radio disabled, the serial number and the backup whole; a normal run
// then programs it right.
TEST_F(FastModeTest, APartWithSmallerPagesIsCaughtByTheReadBackAndLeftDisabled) {
    const ByteMasks covered = covered_bits(image_save_list(LAYOUT_ENHANCED));
    for (const int part_page : {1, 2, 4, 8, 16}) {
        for (const int fast_page : {8, 16}) {
            SCOPED_TRACE("--fast=" + std::to_string(fast_page) + " on a part of " + std::to_string(part_page) +
                         "-byte pages");
            restart();
            install_sim("hq523,page=" + std::to_string(part_page));
            customisation(false);
            program();
            // The radio's serial number, and its own bits where no value covers the image.
            Bytes first = radio();
            for (size_t i = 4; i < first.size(); ++i) first[i] ^= static_cast<uint8_t>(~covered[i] & (0x5A + i));
            for (uint8_t i = 0; i < 4; ++i) first[i] = static_cast<uint8_t>(0x12 + 0x22 * i);
            load_radio(first);
            for (const std::string& name : files()) std::filesystem::remove(dir_ / name);

            restart();
            customisation(true);
            std::vector<std::string> events;
            {
                const test::WriteModeScope fast(fast_page);
                events = program();
            }
            const Bytes after = radio();
            EXPECT_TRUE(std::equal(first.begin(), first.begin() + 4, after.begin())) << "the serial number";
            const std::vector<std::string> backups = files();
            ASSERT_EQ(backups.size(), 1u);
            EXPECT_EQ(bytes_of_file(dir_ / backups[0]), first) << "the backup";
            std::filesystem::remove(dir_ / backups[0]);
            if (fast_page <= part_page) {
                EXPECT_TRUE(shown(events, "prompt Programming completed")) << screen_.dump();
                EXPECT_FALSE(upload_refused());
                continue;
            }
            EXPECT_TRUE(shown(events, "error Data verification error")) << screen_.dump();
            EXPECT_FALSE(shown(events, "prompt Programming completed"));
            EXPECT_NE(after, first) << "the wrapped pages were to corrupt bytes";
            EXPECT_EQ(after[ENHANCED_CUSTOMISATION_BYTE], 0x00) << "the radio is left disabled";
            EXPECT_TRUE(upload_refused());

            restart();
            customisation(true);
            EXPECT_TRUE(shown(program(), "prompt Programming completed")) << screen_.dump();
            const Bytes fixed = radio();
            for (const std::string& name : files()) std::filesystem::remove(dir_ / name);
            EXPECT_TRUE(std::equal(first.begin(), first.begin() + 4, fixed.begin()));
            for (size_t i = 4; i < fixed.size(); ++i) {
                // Every bit a value covers is the file's; the others stay as the radio held them.
                EXPECT_EQ(fixed[i] & covered[i], eeprom_image()[i] & covered[i]) << "byte " << i;
                EXPECT_EQ(fixed[i] & ~covered[i], after[i] & ~covered[i]) << "byte " << i;
            }
            EXPECT_FALSE(upload_refused());
            if (HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace quillon
