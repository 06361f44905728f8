// UPLOAD DATA through the page loop against the simulated radio, and the full round trip:
// a customisation programmed, the editor cleared, the radio uploaded, every value back.
#include "radio/upload_radio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/applied_order.h"
#include "planning/conversion.h"
#include "planning/field_rules.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "shell/state.h"
#include "support/customisation.h"
#include "support/order_code.h"
#include "support/radio_commands.h"

namespace quillon {
namespace {

namespace E = enhanced;
namespace S = standard;

constexpr char INVALID_ENHANCED[] =
    "warning Radio customisation has been corrupted or is invalid for an Enhanced set. No data uploaded. Press any "
    "key to continue";
constexpr char INVALID_STANDARD[] =
    "warning Radio customisation has been corrupted or is invalid for a Standard set. No data uploaded. Press any "
    "key to continue";

class UploadRadioTest : public test::RadioCommandTest {
protected:
    // The radio given the image of the values as they stand, encoded for its layout.
    void install_with_values(const char* options, ImageLayout layout) {
        install_sim(options);
        EepromImage image{};
        encode_image(image, image_save_list(layout));
        std::vector<uint8_t> bytes(image.begin(), image.end());
        load_radio(bytes);
        sim().clear_trace();
    }
    std::vector<std::string> command_events() const {
        std::vector<std::string> e = screen_.since("prompt Checking radio version");
        if (e.empty()) return e;
        const auto end = std::find_if(e.begin() + 1, e.end(), [](const std::string& s) {
            return s.starts_with("prompt Press space bar") || s.starts_with("warning Type 'Y'");
        });
        return {e.begin(), end};
    }
};

std::vector<test::ValueCopy> snapshot(SaveList list) {
    std::vector<test::ValueCopy> values;
    for (const ParamDef* def : list) values.push_back(test::copy_value(*def));
    return values;
}

// Rows whose value after the upload differs from the one programmed, by label.
std::vector<std::string> differences(SaveList list, const std::vector<test::ValueCopy>& before,
                                     const std::vector<const ParamDef*>& not_held) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const ParamDef& def = *list[i];
        if (!has_eeprom_op(def) || std::find(not_held.begin(), not_held.end(), &def) != not_held.end()) continue;
        test::ValueCopy got = test::copy_value(def);
        if (&def == &E::custom_decode_tones()) {  // items 16 and 17 are sums the radio works out
            auto& items = std::get<WordListValue>(got).items;
            const auto& sums = std::get<WordListValue>(before[i]).items;
            items[16] = sums[16];
            items[17] = sums[17];
        }
        if (!(got == before[i])) out.push_back(std::string("#").append(std::to_string(def.param_no)).append(" ").append(def.label));
    }
    return out;
}

// Programs the customisation through F1, clears the editor as a fresh start leaves it,
// uploads through F2 and returns the rows of the layout whose value did not come back.
class RadioRoundTripTest : public UploadRadioTest {
protected:
    std::vector<std::string> round_trip(const char* options, ImageLayout layout) {
        record_applied_order_from_code();
        run_pages(PAGE_CHANNEL_DATA, "<F1>y");
        EXPECT_NE(std::find(screen_.events().begin(), screen_.events().end(), "prompt Programming completed"),
                  screen_.events().end())
            << options << "\n" << screen_.dump();
        const SaveList list = image_save_list(layout);
        const std::vector<test::ValueCopy> programmed = snapshot(list);

        reset_params();
        reset_applied_order();
        apply_order_code();
        screen_.clear();
        run_pages(PAGE_CHANNEL_DATA, "<F2>");
        EXPECT_EQ(command_events(), (std::vector<std::string>{"prompt Checking radio version",
                                                              "prompt Uploading data from radio",
                                                              "prompt Interpreting radio data"}))
            << screen_.dump();
        EXPECT_EQ(first_malformed_value(), nullptr);
        return differences(list, programmed, {});
    }
};

TEST_F(RadioRoundTripTest, RichEnhancedCustomisation) {
    install_sim("hq523");
    load_radio({0x12, 0x34, 0x56, 0x78});  // the serial number, which programming never writes
    test::fill_enhanced_customisation();
    // What the editor keeps in line with package 900: the hardware type, the options the
    // package fits, and the package and antenna band in the product ID.
    E::hardware_type().choice().set_index(9);
    E::dtmf_fitted().flag().value = 0;
    E::economiser_live_time().number().value = 29;
    E::economiser_dead_time().number().value = 15;
    E::product_id_code().text().assign("61090000");

    EXPECT_EQ(round_trip("hq523", LAYOUT_ENHANCED), std::vector<std::string>{});
    EXPECT_FALSE(E::use_open_channel_symbol().flag().is_set());  // as the radio holds it
    // What the radio does not hold is rebuilt as far as it can be.
    EXPECT_EQ(std::string(E::order_code().text().text()), "02.??900.?U0U0?.??.E3");
    EXPECT_EQ(E::hardware_type().choice().index, 9);
    EXPECT_EQ(std::string(E::serial_no().text().text()), "12345678");
    // The page shows the radio's channels, the receive ones without the intermediate frequency.
    EXPECT_EQ(shown(14, 9, 19), "440.01250 435.01250");
}

TEST_F(RadioRoundTripTest, RichEnhancedCustomisationOnChannelReferences) {
    install_sim("hq523");
    test::fill_enhanced_channel_references();
    E::hardware_type().choice().set_index(9);
    E::dtmf_fitted().flag().value = 0;
    E::economiser_live_time().number().value = 29;
    E::economiser_dead_time().number().value = 15;
    E::product_id_code().text().assign("61090000");
    E::serial_no().text().assign("FFFFFFFF");  // a blank radio's

    EXPECT_EQ(round_trip("hq523", LAYOUT_ENHANCED), std::vector<std::string>{});
    EXPECT_EQ(E::channel_ref_freq().choice_table().indexes[3], 3);
}

TEST_F(RadioRoundTripTest, RichStandardCustomisation) {
    install_sim("hq520");
    load_radio({0x87, 0x65, 0x43, 0x21});
    test::fill_standard_customisation();
    E::hardware_type().choice().set_index(5);
    S::product_id_code().text().assign("511500");
    convert_to_enhanced();  // the working set in line with the Standard picture

    EXPECT_EQ(round_trip("hq520", LAYOUT_STANDARD), std::vector<std::string>{});
    EXPECT_EQ(E::radio_type().choice().index, 1);
    EXPECT_EQ(std::string(S::serial_no().text().text()), "87654321");
    EXPECT_EQ(std::string(E::order_code().text().text()).substr(5, 3), "500");
    EXPECT_EQ(shown(14, 9, 19), "146.01250 147.01250");
}

// Every value of both tables, to see that a refused upload changed none of them.
std::vector<test::ValueCopy> all_values() {
    std::vector<test::ValueCopy> values;
    for (const ParamDef& def : E::table()) values.push_back(test::copy_value(def));
    for (const ParamDef& def : S::table()) values.push_back(test::copy_value(def));
    return values;
}

struct UploadRefusal {
    const char* name;
    const char* options;
    void (*spoil)(std::vector<uint8_t>& radio);  // after the valid image is in the radio
    const char* message;
    int radio_type;  // 0: the radio was not identified, and nothing was read
};

void PrintTo(const UploadRefusal& r, std::ostream* os) { *os << r.name; }

class UploadRefusalTest : public UploadRadioTest, public testing::WithParamInterface<UploadRefusal> {};

// Before the decoding a failed upload changes "Radio Type", "EEPROM size" and the image
// only.
TEST_P(UploadRefusalTest, ChangesNoValueButRadioTypeAndEepromSize) {
    const UploadRefusal& c = GetParam();
    const bool standard = c.radio_type == 1;
    if (standard) test::set_order_code("01.H1000.SAHAH0.00.00");
    install_with_values(c.options, standard ? LAYOUT_STANDARD : LAYOUT_ENHANCED);
    std::vector<uint8_t> radio = eeprom();
    c.spoil(radio);
    load_radio(radio);
    // Values that differ from what the radio holds and from what the upload would set.
    E::tx_frequencies().freq_table().freqs[0] = 150000000;
    E::radio_type().choice().set_index(0);
    const bool block1 = radio.size() == 512;
    E::eeprom_size().flag().value = block1 ? 0 : FLAG_SET;
    const std::vector<test::ValueCopy> before = all_values();

    run_pages(PAGE_CHANNEL_DATA, "<F2> ");
    EXPECT_EQ(command_events().back(), c.message) << screen_.dump();
    if (c.radio_type != 0) {
        EXPECT_EQ(E::radio_type().choice().index, c.radio_type);
        EXPECT_EQ(E::eeprom_size().flag().is_set(), block1);
        EXPECT_TRUE(std::equal(radio.begin(), radio.end(), eeprom_image().begin()));
        E::radio_type().choice().set_index(0);
        E::eeprom_size().flag().value = block1 ? 0 : FLAG_SET;
    }
    EXPECT_TRUE(all_values() == before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UploadRefusalTest,
    testing::Values(
        UploadRefusal{"NoRadio", "dropout=0", [](std::vector<uint8_t>&) {}, "error Radio not connected or not switched on", 0},
        UploadRefusal{"TypeUndetermined", "noid", [](std::vector<uint8_t>&) {},
                "error Radio type cannot be determined. Please switch off and on again", 0},
        // Left so by an interrupted programming run.
        UploadRefusal{"EnhancedCustomisationDisabled", "hq521", [](std::vector<uint8_t>& r) { r[34] = 0x00; },
                INVALID_ENHANCED, 2},
        UploadRefusal{"EnhancedProductPairWrong", "hq523", [](std::vector<uint8_t>& r) { r[4] = 0x51; }, INVALID_ENHANCED,
                3},
        UploadRefusal{"StandardProductPairWrong", "hq520",
                [](std::vector<uint8_t>& r) {
                    r[4] = 0x61;
                    r[7] = static_cast<uint8_t>((r[7] & 0x1F) | 0xC0);
                },
                INVALID_STANDARD, 1},
        UploadRefusal{"BlankRadio", "hq520", [](std::vector<uint8_t>& r) { std::fill(r.begin(), r.end(), 0xFF); },
                INVALID_STANDARD, 1}),
    [](const testing::TestParamInfo<UploadRefusal>& p) { return std::string(p.param.name); });

// A read the radio misses is tried again as a byte write is; a block that answers no
// attempt fails the upload (block 0), or is one the radio has not got (block 1).
TEST_F(UploadRadioTest, AMissedReadIsTriedAgainAndAnUnansweredBlockZeroIsLoadingFailed) {
    struct Case {
        uint8_t block;
        uint32_t missed;
        bool uploads;
    };
    for (const Case c : {Case{EEPROM_BLOCK0, 1, true}, Case{EEPROM_BLOCK0, 7, true}, Case{EEPROM_BLOCK0, 8, false},
                         Case{EEPROM_BLOCK1, 1, true}}) {
        SCOPED_TRACE(std::to_string(c.block) + " missed " + std::to_string(c.missed));
        restart();
        test::fill_enhanced_customisation();
        install_with_values("hq523", LAYOUT_ENHANCED);
        // The identification ends 1170 ms in; the reads of the block after it go unanswered.
        hook_clock([this, c] {
            if (clock().now_ms() >= 1170 && sim().faults().nak_address < 0) {
                sim().faults().nak_address = c.block;
                sim().faults().nak_count = c.missed;
            }
        });
        reset_params();
        E::tx_frequencies().freq_table().freqs[0] = 150000000;
        run_pages(PAGE_CHANNEL_DATA, c.uploads ? "<F2>" : "<F2> ");
        if (c.uploads) {
            EXPECT_EQ(E::tx_frequencies().freq_table().freqs[0], 440012500u) << screen_.dump();
            EXPECT_EQ(E::individual_identity().text().text().substr(0, 7), "12(34)5");  // from block 1
        } else {
            EXPECT_EQ(command_events(), (std::vector<std::string>{"prompt Checking radio version",
                                                                  "prompt Uploading data from radio",
                                                                  "error Loading from radio failed"}))
                << screen_.dump();
            EXPECT_EQ(E::tx_frequencies().freq_table().freqs[0], 150000000u);
        }
        close_radio_link();
    }
}

TEST_F(UploadRadioTest, AnInterruptedProgrammingRunLeavesARadioTheUploadRefuses) {
    install_sim("hq523,dropout=100");
    run_pages(PAGE_CHANNEL_DATA, "<F1>y ");
    ASSERT_EQ(eeprom()[34], 0x00) << screen_.dump();
    sim().faults().dropout = -1;
    screen_.clear();
    run_pages(PAGE_CHANNEL_DATA, "<F2> ");
    EXPECT_EQ(command_events().back(), INVALID_ENHANCED) << screen_.dump();
}

// After a complete upload "EEPROM size" is what the decoding gives (bit 7 of byte 12),
// whatever the read of block 1 gave.
TEST_F(UploadRadioTest, ARadioWithBlockZeroOnlyUploadsAndEepromSizeFollowsTheImage) {
    for (const char* options : {"hq521,eeprom=256", "hq521"}) {
        for (bool doubled : {true, false}) {
            SCOPED_TRACE(std::string(options) + (doubled ? " double" : " single"));
            restart();
            test::set_order_code("01.H1600.SAHAH0.00.00");
            E::radio_type().choice().set_index(2);
            E::eeprom_size().flag().value = doubled ? FLAG_SET : 0;
            E::no_of_channels().number().value = 1;
            E::tx_frequencies().freq_table().freqs[0] = 150012500;
            install_with_values(options, LAYOUT_ENHANCED);
            reset_params();
            run_pages(PAGE_CHANNEL_DATA, "<F2>");
            EXPECT_EQ(E::tx_frequencies().freq_table().freqs[0], 150012500u);
            EXPECT_EQ(E::eeprom_size().flag().is_set(), doubled);
            close_radio_link();
        }
    }
}

struct ReceiveCase {
    const char* order_code;
    uint8_t band;
    uint32_t rx;                  // what the editor and the upload show
    uint8_t stored[2];            // the synthesiser word's first two bytes in the radio
    bool stored_n0;               // its bit 7 of byte 2
};

// The receiver's intermediate frequency comes out of every receive channel in use, on the
// side the receive band letter gives; the radio holds the oscillator frequency.
TEST_F(UploadRadioTest, TheIntermediateFrequencyIsTakenOutOfTheReceiveChannels) {
    for (const ReceiveCase& c : {ReceiveCase{"01.H1600.SU0U00.00.00", 9, 456000000, {0x60, 0x95}, false},
                                 ReceiveCase{"01.H1600.SAHAH0.00.00", 3, 146000000, {0x60, 0x4D}, true}}) {
        SCOPED_TRACE(c.order_code);
        restart();
        test::set_order_code(c.order_code);
        E::tx_band().number().value = c.band;
        E::rx_band().number().value = c.band;
        E::no_of_channels().number().value = 2;
        E::tx_frequencies().freq_table().freqs[0] = c.rx;
        E::tx_frequencies().freq_table().freqs[1] = c.rx + 1000000;
        E::rx_frequencies().freq_table().freqs[0] = c.rx;  // channel 2 receives nothing
        install_with_values("hq523", LAYOUT_ENHANCED);
        const std::vector<uint8_t> radio = eeprom();
        EXPECT_EQ(radio[40], c.stored[0]);
        EXPECT_EQ(radio[41], c.stored[1]);
        EXPECT_EQ((radio[42] & 0x80) != 0, c.stored_n0);
        reset_params();
        run_pages(PAGE_CHANNEL_DATA, "<F2>");
        EXPECT_EQ(E::rx_frequencies().freq_table().freqs[0], c.rx);
        EXPECT_EQ(E::rx_frequencies().freq_table().freqs[1], 0u);
        EXPECT_EQ(E::order_code().text().text()[12], c.order_code[12]);
        close_radio_link();
    }
}

TEST_F(UploadRadioTest, ASelcallPageLeftWithoutSelcallGivesChannelData) {
    struct Case {
        PageId page;
        const char* radio_package;
        const char* ends_on;
    };
    for (const Case& c : {Case{PAGE_SELCALL_SYSTEM, "600", " HQ520 Channel Data "},
                          Case{PAGE_SELCALL_SEQUENCES, "600", " HQ520 Channel Data "},
                          Case{PAGE_SELCALL_SYSTEM, "900", " HQ520 Selcall System "}}) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.radio_package);
        restart();
        test::set_order_code("01.H1600.SAHAH0.00.00");
        test::set_package(c.radio_package);
        E::product_id_code().text().data()[3] = c.radio_package[0];
        install_with_values("hq523", LAYOUT_ENHANCED);
        // The editor holds a selcall set when the upload starts.
        test::set_order_code("01.H1900.SAHAH0.00.00");
        E::hardware_type().choice().set_index(9);
        apply_order_code();
        run_pages(c.page, "<F2>");
        EXPECT_TRUE(page_shows(c.ends_on)) << screen_.row_text(1);
        close_radio_link();
    }
}

}  // namespace
}  // namespace quillon
