// The field-change rules and the frequency checks driven through the pages, with what they
// draw and erase on the screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fields/field_screen.h"
#include "files/data_file.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/applied_order.h"
#include "planning/conversion.h"
#include "planning/field_rules.h"
#include "screen/keys.h"
#include "shell/commands.h"
#include "shell/file_commands.h"
#include "support/message_log.h"
#include "support/order_code.h"

namespace quillon {
namespace {

namespace E = enhanced;
namespace S = standard;

// Fields of the Channel Data page.
constexpr int16_t HARDWARE_TYPE = 1, ORDER_CODE = 2, PAGE_RX_FREQS = 14;

class FieldRulesOnPages : public test::FieldScreenTest {
protected:
    void SetUp() override {
        FieldScreenTest::SetUp();
        log_.emplace(keyboard_);
    }
    void TearDown() override {
        log_.reset();
        FieldScreenTest::TearDown();
    }
    // The order code applied as at start-up, then the Channel Data page on the screen.
    void start_with(const char* code) {
        test::set_order_code(code);
        apply_order_code();
        draw_page(page_def(PAGE_CHANNEL_DATA));
    }
    // Types a new order code into its field and leaves it with Tab; the runner then rests
    // on the next field it can edit, which F3 ends.
    int type_order_code(const std::string& typed, const std::string& answers = "") {
        return run(PAGE_CHANNEL_DATA, typed + "<TAB>" + answers + "<F3>", ORDER_CODE);
    }
    std::string ctcss_area(int r) { return at(36, r, 5); }
    std::string selcall_area(int r) { return at(46, r, 11); }

    test::TempDir dir_;
    std::optional<test::MessageLog> log_;
};

TEST_F(FieldRulesOnPages, CtcssColumnsAppearAndAreErasedWithThePackage) {
    start_with("01.H1600.SAHAH0.00.00");
    EXPECT_EQ(ctcss_area(6), "     ");
    E::ctcss_encode_tones().tone_table().tones[0] = 7;

    EXPECT_EQ(type_order_code("01H17"), KEY_F3);
    EXPECT_EQ(E::order_code().text().text(), "01.H1700.SAHAH0.00.00");
    EXPECT_EQ(ctcss_area(6), "CTCSS");
    EXPECT_EQ(ctcss_area(7), "TX RX");
    EXPECT_EQ(at(36, 8, 5), "07 00");
    EXPECT_EQ(at(36, 17, 5), "00 00");  // all ten rows
    EXPECT_TRUE(E::ctcss_fitted().flag().is_set());

    EXPECT_EQ(type_order_code("01H16"), KEY_F3);
    for (int r = 6; r <= 17; ++r) EXPECT_EQ(ctcss_area(r), "     ") << r;
    EXPECT_FALSE(E::ctcss_fitted().flag().is_set());
    EXPECT_TRUE(log_->shown().empty()) << log_->dump();
}

TEST_F(FieldRulesOnPages, SelcallColumnsAppearAndAreErased) {
    start_with("01.H1700.SAHAH0.00.00");
    EXPECT_EQ(selcall_area(6), std::string(11, ' '));
    EXPECT_EQ(type_order_code("01H19"), KEY_F3);
    EXPECT_EQ(selcall_area(6), "Selcall    ");
    EXPECT_EQ(selcall_area(7), "Enc Dec Dig");
    EXPECT_EQ(selcall_area(8), "Yes Yes 00 ");
    EXPECT_EQ(selcall_area(17), "Yes Yes 00 ");

    EXPECT_EQ(type_order_code("01H17"), KEY_F3);
    for (int r = 6; r <= 17; ++r) EXPECT_EQ(selcall_area(r), std::string(11, ' ')) << r;
    EXPECT_EQ(at(36, 6, 5), "CTCSS");  // package 7 keeps its CTCSS columns
}

TEST_F(FieldRulesOnPages, HardwareTypeChangesThePackageOnThePage) {
    start_with("01.H1600.SAHAH0.00.00");
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, " <TAB><F3>", HARDWARE_TYPE), KEY_F3);
    EXPECT_EQ(at(20, 2, 32), "Enhanced Version - CTCSS only   ");
    EXPECT_EQ(at(20, 3, 21), "01.H1700.SAHAH0.00.00");
    EXPECT_EQ(ctcss_area(6), "CTCSS");
    EXPECT_EQ(current_field(), ORDER_CODE);
    EXPECT_TRUE(log_->shown().empty()) << log_->dump();
}

TEST_F(FieldRulesOnPages, HardwareTypeToAStandardSetAsksAndRedrawsThePage) {
    start_with("01.H1600.SAHAH0.00.00");
    E::radio_type().choice().set_index(2);
    // Four presses from "Enhanced Version - less options" give 7, 8, 9, then 0. The
    // conversion is declined, so the field opens again, and one more press gives 1.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "    <TAB>N <TAB>Y<F3>", HARDWARE_TYPE), KEY_F3);
    EXPECT_TRUE(log_->saw("Some Enhanced parameters may be modified or lost during conversion to Standard mode."))
        << log_->dump();
    EXPECT_EQ(E::hardware_type().choice().index, 1);
    EXPECT_EQ(E::order_code().text().text(), "01.H1100.SAHAH0.00.00");
    EXPECT_EQ(E::radio_type().choice().index, 1);  // HQ520, and the Standard picture filled
    EXPECT_EQ(S::order_code().text().text(), "01.H1100.SAHAH0.00.00");
    EXPECT_TRUE(row_contains(1, " Standard ")) << screen_dump();
    EXPECT_EQ(at(8, 7, 3), "   ");  // the Enhanced channel numbers are gone
    EXPECT_EQ(ctcss_area(6), "CTCSS");
}

TEST_F(FieldRulesOnPages, ReceiveBirdieChangesTheTcxoFromTheFrequencyColumn) {
    start_with("01.H1600.SAHAH0.00.00");
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "15362000<TAB>Y<F3>", PAGE_RX_FREQS), KEY_F3);
    EXPECT_TRUE(log_->saw("The TCXO frequency requires altering from 9.6MHz to 9.9MHz")) << log_->dump();
    EXPECT_EQ(E::rx_frequencies().freq_table().freqs[0], 153620000u);
    EXPECT_EQ(at(23, 8, 9), "153.62000");
    EXPECT_EQ(E::tcxo_frequency().choice().index, 1);
    EXPECT_EQ(E::reference_frequency().choice().index, 1);  // 10 kHz
    EXPECT_EQ(E::synth_ref_division().number().value, 990);
    EXPECT_EQ(E::no_of_channels().number().value, 1);
    EXPECT_EQ(current_field(), HARDWARE_TYPE);  // on round the page past the hidden columns
}

TEST_F(FieldRulesOnPages, OutOfBandFrequencyIsEditedAgainUntilItFits) {
    start_with("01.H1600.SAHAH0.00.00");
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "100<TAB> 14612500<TAB><F3>", PAGE_RX_FREQS - 1), KEY_F3);
    EXPECT_TRUE(log_->saw("Frequency must be between 146.00000 and 162.00000")) << log_->dump();
    EXPECT_EQ(E::tx_frequencies().freq_table().freqs[0], 146125000u);
    EXPECT_EQ(at(13, 8, 9), "146.12500");
}

TEST_F(FieldRulesOnPages, NoCommonStepOnAStandardSetReopensTheColumn) {
    start_with("01.H1100.SAHAH0.00.00");
    E::tx_frequencies().freq_table().freqs[0] = 146012500;
    E::tx_frequencies().freq_table().freqs[1] = 146020000;
    // The two share no step: leaving the column is refused and it opens again, where F8
    // leaves the page without a check.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "<TAB> <F8>", PAGE_RX_FREQS - 1), KEY_F8);
    EXPECT_TRUE(log_->saw("Cannot find a reference frequency which divides into every frequency")) << log_->dump();
    EXPECT_EQ(E::reference_frequency().choice().index, 0);
    EXPECT_EQ(E::tx_frequencies().freq_table().freqs[1], 146020000u);
}

TEST_F(FieldRulesOnPages, NewReceiveBandClearsFrequenciesOnThePage) {
    start_with("01.H1700.SAHAH0.00.00");
    auto& rx = E::rx_frequencies().freq_table().freqs;
    rx[0] = 150000000;
    rx[1] = 232000000;
    E::current_channel().number().value = 5;
    draw_page(page_def(PAGE_CHANNEL_DATA));
    EXPECT_EQ(at(23, 8, 9), "150.00000");
    EXPECT_EQ(type_order_code("01H1700SAHKC"), KEY_F3);
    EXPECT_EQ(at(23, 8, 9), "  0.00000");
    EXPECT_EQ(at(23, 9, 9), "232.00000");
    EXPECT_EQ(rx[0], 0u);
    EXPECT_EQ(E::current_channel().number().value, 1);
    EXPECT_EQ(E::no_of_channels().number().value, 2);
    EXPECT_TRUE(E::rx_vco_offset().flag_table().flags[0] != 0);
}

TEST_F(FieldRulesOnPages, CustomisedOrderCodeOffersItsTestData) {
    E::customer_name().text().assign("BENCH SET");
    test::set_order_code("01.H1799.SAHAH0.00.00");
    E::tx_frequencies().freq_table().freqs[0] = 150012500;
    ASSERT_EQ(save_data_file("AHAH5207.tst", DATA_VERSION_CURRENT, enhanced_save_list()), -1);
    E::customer_name().text().assign("");
    E::tx_frequencies().freq_table().freqs[0] = 0;

    start_with("01.H1700.SAHAH0.00.00");
    EXPECT_EQ(type_order_code("01H1799", "Y"), KEY_F3);
    EXPECT_TRUE(log_->saw("Press 'Y' to load test data for this package")) << log_->dump();
    EXPECT_EQ(E::customer_name().text().text().substr(0, 9), "BENCH SET");
    EXPECT_EQ(at(13, 8, 9), "150.01250");  // the page drawn again with the loaded values
    EXPECT_STREQ(applied_order().package, "799");
}

TEST_F(FieldRulesOnPages, RxLockoutByHandCustomisesThePackage) {
    start_with("01.H1701.SAHAH0.00.00");
    EXPECT_TRUE(E::rx_lockout().flag().is_set());
    // Transceiver Options, field 11: the space bar toggles RX lockout.
    EXPECT_EQ(run(PAGE_TRANSCEIVER_OPTIONS, " <F3>", 11), KEY_F3);
    EXPECT_EQ(E::order_code().text().text(), "01.H1799.SAHAH0.00.00");
    EXPECT_FALSE(E::rx_lockout().flag().is_set());
    EXPECT_STREQ(applied_order().package, "799");
    EXPECT_TRUE(applied_order().rx_lockout);  // a customised package leaves RX lockout alone
}

TEST_F(FieldRulesOnPages, EconomiserDeadTimeRaisesTheLinkTime) {
    start_with("01.H1600.SAHAH0.00.00");
    E::economiser_fitted().flag().value = FLAG_SET;
    E::link_establishment_time().number().value = 50;
    // Advanced Options, field 4: the dead time, shown for a set with an economiser.
    EXPECT_EQ(run(PAGE_ADVANCED_OPTIONS, "060<F3>", 4), KEY_F3);
    EXPECT_EQ(E::economiser_dead_time().number().value, 60);
    EXPECT_EQ(E::link_establishment_time().number().value, 60);
}

TEST_F(FieldRulesOnPages, ToneSystemSetsItsDefaultsAndRedrawsTheDuration) {
    start_with("01.H1900.SAHAH0.00.00");
    // Selcall System, field 2: one press from " KS400 CCIR" to "  KS400 EEA".
    EXPECT_EQ(run(PAGE_SELCALL_SYSTEM, " <TAB><F3>", 2), KEY_F3);
    EXPECT_EQ(E::encode_tone_duration().number().value, 4);
    EXPECT_EQ(E::noise_threshold().number().value, 6);
    EXPECT_EQ(E::tone_threshold().number().value, 16);
    EXPECT_EQ(at(40, 5, 3), "004");
}

TEST_F(FieldRulesOnPages, ReferenceFrequencyRedrawsTheSynthRefDivision) {
    start_with("01.H1600.SAHAH0.00.00");
    // Engineering Data, field 11: one press from " 12.5kHz" to "   10kHz".
    EXPECT_EQ(run(PAGE_ENGINEERING_DATA, " <TAB><F3>", 11), KEY_F3);
    EXPECT_EQ(E::synth_ref_division().number().value, 960);
    EXPECT_EQ(at(42, 14, 4), "0960");
}

class FileConversions : public FieldRulesOnPages {
protected:
    PageDef from_file_page(CommandOp command) {
        push_page(PAGE_CHANNEL_DATA);
        return command(page_def(PAGE_FILE));
    }
};

TEST_F(FileConversions, StandardPackageLoadedFillsTheStandardPicture) {
    test::set_order_code("01.K1500.SAHAH0.00.00");
    E::transmission_timer().number().value = 90;
    E::individual_identity().text().assign("1234567");
    ASSERT_EQ(save_data_file("STD.QDL", DATA_VERSION_CURRENT, enhanced_save_list()), -1);
    reset_program_state();
    test::open_side_boxes();
    E::filename().text().assign("STD");
    EXPECT_EQ(from_file_page(load_data_command).number, PAGE_CHANNEL_DATA);
    EXPECT_EQ(S::order_code().text().text(), "01.L1500.SAHAH0.00.00");
    EXPECT_EQ(S::transmission_time_limit().choice().index, 3);
    EXPECT_EQ(S::individual_identity().text().text(), "1234567 ");
}

TEST_F(FileConversions, StandardFormatFileFillsTheEnhancedValues) {
    S::order_code().text().assign("01.H1400.SAHAH0.00.00");
    S::product_id_code().text().assign("511400");
    S::transmission_time_limit().choice().set_index(2);
    S::send_sequence().text().assign("123456789012");
    S::selcall_fitted().flag().value = FLAG_SET;
    ASSERT_EQ(save_data_file("OLD.QDP", DATA_VERSION_STANDARD, standard_save_list()), -1);
    reset_program_state();
    test::open_side_boxes();
    E::filename().text().assign("OLD");
    keys(" ");
    EXPECT_EQ(from_file_page(load_data_command).number, PAGE_CHANNEL_DATA);
    EXPECT_EQ(E::order_code().text().text(), "01.H1400.SAHAH0.00.00");
    EXPECT_EQ(E::transmission_timer().number().value, 60);
    EXPECT_EQ(E::send_sequence().text().text().substr(0, 9), "12345678 ");
    EXPECT_EQ(E::selcall_used_1().flag_table().flags[0], 0xFF);
    EXPECT_EQ(E::hardware_type().choice().index, 4);
}

TEST_F(FileConversions, SavingAStandardSetKeepsWhatWasEditedOnThePages) {
    test::set_order_code("01.H1100.SAHAH0.00.00");
    E::radio_type().choice().set_index(1);
    convert_to_standard(1);
    // Edited afterwards on the pages: an Enhanced field, and a Standard-only one.
    E::key_beeps().flag().value = FLAG_SET;
    E::transmission_timer().number().value = 60;
    S::link_establishment_time().choice().set_index(3);
    E::filename().text().assign("EDITED");
    EXPECT_EQ(from_file_page(save_data_command).number, PAGE_CHANNEL_DATA);
    EXPECT_TRUE(E::key_beeps().flag().is_set());
    EXPECT_EQ(E::transmission_timer().number().value, 60);
    EXPECT_EQ(E::link_establishment_time().number().value, 100);

    reset_program_state();
    test::open_side_boxes();
    E::filename().text().assign("EDITED");
    EXPECT_EQ(from_file_page(load_data_command).number, PAGE_CHANNEL_DATA);
    EXPECT_TRUE(E::key_beeps().flag().is_set());
    EXPECT_EQ(E::transmission_timer().number().value, 60);
    EXPECT_EQ(E::link_establishment_time().number().value, 100);
}

}  // namespace
}  // namespace quillon

namespace quillon {
namespace {

// A data file's tone system is the one chosen last: passing through the field keeps the
// duration set by hand, and choosing another brings that one's defaults.
TEST_F(FieldRulesOnPages, ALoadedToneSystemIsTheOneChosenLast) {
    start_with("01.H1900.SAHAH0.00.00");
    E::selcall_tone_system().choice().set_index(3);  // "KS400 DZVEI"
    E::encode_tone_duration().number().value = 9;
    E::noise_threshold().number().value = 8;
    const std::string file = (dir_ / "DZVEI.QDL").string();
    ASSERT_EQ(save_data_file(file.c_str(), DATA_VERSION_CURRENT, enhanced_save_list()), -1);
    restart();
    ASSERT_EQ(load_current_format(file.c_str()), -1);

    EXPECT_EQ(run(PAGE_SELCALL_SYSTEM, "<TAB><F3>", 2), KEY_F3);
    EXPECT_EQ(E::encode_tone_duration().number().value, 9);
    EXPECT_EQ(E::noise_threshold().number().value, 8);
    // Back to " KS400 CCIR" (index 0, the one remembered at start): its defaults.
    EXPECT_EQ(run(PAGE_SELCALL_SYSTEM, "       <TAB><F3>", 2), KEY_F3);
    EXPECT_EQ(E::selcall_tone_system().choice().index, 0);
    EXPECT_EQ(E::encode_tone_duration().number().value, 10);
    EXPECT_EQ(E::noise_threshold().number().value, 12);
}

}  // namespace
}  // namespace quillon
