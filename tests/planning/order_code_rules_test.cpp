/*
 * Applies order codes to the parameter rows and checks which options, defaults, bands and
 * conversions follow. A helper writes the code text, apply_order_code acts on it and notes the
 * outcome in applied_order, and the test reads both the rows and that note. Much of the outcome
 * depends on the step from one code to the next, so many tests apply a starting package first and
 * make their hand edits after it. Two tests call a single rule directly, and the last one goes
 * through the program's start-up.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/data_file.h"
#include "pages/page_types.h"
#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/applied_order.h"
#include "planning/field_rules.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "support/harness.h"
#include "support/message_log.h"
#include "support/order_code.h"

namespace quillon {
namespace {

// Returns a copy, so text kept from before a later application still shows the old value. Padding
// blanks are included, which is why some expected texts end in spaces.
std::string held_text(const ParamDef& row) { return std::string(row.text().text()); }
bool is_set(const ParamDef& row) { return row.flag().is_set(); }
int index_of(const ParamDef& row) { return row.choice().index; }
uint16_t number_of(const ParamDef& row) { return row.number().value; }

class OrderCodeRules : public test::MessageLogTest {
protected:
    // Applies the order code with this package number, as after an edit.
    static void apply_package(const char* package) {
        // Writing the text does not act on it; the options change only when apply_order_code runs.
        // Some tests below rely on that and set the text alone.
        test::set_package(package);
        apply_order_code();
    }
    // Replaces the whole code, so the prefix, the bands and the antenna part can change along with
    // the package.
    static void apply_code(const char* code) {
        test::set_order_code(code);
        apply_order_code();
    }

    test::TempDir dir_;  // no test-data files around
};

// With nothing applied before, the options of package 700 are set up from scratch. The hardware
// type is the first package digit, 7, and no message box may appear on the way.
TEST_F(OrderCodeRules, FirstApplicationTreatsEveryOptionAsNew) {
    apply_code("01.H1700.SAHAH0.00.00");
    EXPECT_EQ(index_of(enhanced::hardware_type()), 7);
    EXPECT_EQ(applied_order().hardware_type, 7);
    EXPECT_EQ(std::string(applied_order().package), "700");
    EXPECT_TRUE(is_set(enhanced::ctcss_fitted()));
    EXPECT_TRUE(applied_order().ctcss);
    EXPECT_FALSE(is_set(enhanced::rx_lockout()));
    EXPECT_EQ(held_text(enhanced::product_id_code()), "61070000");
    EXPECT_TRUE(log_->shown().empty()) << log_->dump();
}

// The first application only sets a starting point without CTCSS, so that the next two show it
// being fitted and then removed. The note in applied_order has to keep step with the row.
TEST_F(OrderCodeRules, CtcssComesAndGoesWithThePackage) {
    apply_package("000");
    apply_package("100");
    EXPECT_TRUE(is_set(enhanced::ctcss_fitted()));
    apply_package("000");
    EXPECT_FALSE(is_set(enhanced::ctcss_fitted()));
    EXPECT_FALSE(applied_order().ctcss);
}

// The economiser stays fitted from 001 to 101 and back, yet its times swap each time because CTCSS
// comes and goes: 29 live and 15 dead with it, 15 and 29 without. Package 000 removes the
// economiser and zeroes both.
TEST_F(OrderCodeRules, EconomiserTimesSwapWithCtcss) {
    apply_package("001");
    EXPECT_TRUE(is_set(enhanced::economiser_fitted()));
    EXPECT_EQ(number_of(enhanced::economiser_live_time()), 15);
    EXPECT_EQ(number_of(enhanced::economiser_dead_time()), 29);
    apply_package("101");
    EXPECT_EQ(number_of(enhanced::economiser_live_time()), 29);
    EXPECT_EQ(number_of(enhanced::economiser_dead_time()), 15);
    apply_package("001");
    EXPECT_EQ(number_of(enhanced::economiser_live_time()), 15);
    EXPECT_EQ(number_of(enhanced::economiser_dead_time()), 29);
    apply_package("000");
    EXPECT_FALSE(is_set(enhanced::economiser_fitted()));
    EXPECT_EQ(number_of(enhanced::economiser_live_time()), 0);
    EXPECT_EQ(number_of(enhanced::economiser_dead_time()), 0);
}

TEST_F(OrderCodeRules, TonesOfAStandardSetAreDroppedOnlyFrom4xxAnd3xx) {
    struct Case {
        const char* from;
        const char* to;
        bool kept;
    } cases[] = {{"400", "900", false}, {"300", "800", false}, {"500", "900", true}, {"200", "800", true}};
    // The tones are written after the first package is applied, so only the step to the second one
    // can clear them. Going from 400 to 900 empties both tone tables and the used flags, while 500
    // to 900 keeps all three.
    for (const Case& c : cases) {
        apply_package(c.from);
        enhanced::ctcss_encode_tones().tone_table().tones[3] = 12;
        enhanced::ctcss_decode_tones().tone_table().tones[19] = 7;
        enhanced::ctcss_used().flag_table().flags[3] = 0xFF;
        apply_package(c.to);
        EXPECT_EQ(enhanced::ctcss_encode_tones().tone_table().tones[3] != 0, c.kept) << c.from << c.to;
        EXPECT_EQ(enhanced::ctcss_decode_tones().tone_table().tones[19] != 0, c.kept) << c.from << c.to;
        EXPECT_EQ(enhanced::ctcss_used().flag_table().flags[3] != 0, c.kept) << c.from << c.to;
    }
}

TEST_F(OrderCodeRules, RxLockoutAndTxInhibitByPackage) {
    struct Case {
        const char* package;
        bool lockout;
        int inhibit;
    } cases[] = {{"000", false, 0}, {"010", true, 1}, {"110", true, 4}, {"701", true, 4},
                 {"601", false, 0},
                 // Selcall packages: the selcall defaults that follow set TX inhibit again.
                 {"400", true, 2}, {"500", true, 5}, {"411", false, 0}};
    // Going back to 600 before each case gives them all the same start. With RX lockout on, CTCSS
    // decides the TX inhibit: 010 has none and gives 1, 110 has it and gives 4.
    for (const Case& c : cases) {
        apply_package("600");
        apply_package(c.package);
        EXPECT_EQ(is_set(enhanced::rx_lockout()), c.lockout) << c.package;
        EXPECT_EQ(applied_order().rx_lockout, c.lockout) << c.package;
        EXPECT_EQ(index_of(enhanced::tx_inhibit()), c.inhibit) << c.package;
    }
}

// Both values are set by hand after the 600 package. A package ending in 99 must keep them, yet it
// is still noted as applied, so the next change is judged against 699.
TEST_F(OrderCodeRules, CustomisedPackageLeavesRxLockoutAlone) {
    apply_package("600");
    enhanced::rx_lockout().flag().value = FLAG_SET;
    enhanced::tx_inhibit().choice().set_index(3);
    apply_package("699");
    EXPECT_TRUE(is_set(enhanced::rx_lockout()));
    EXPECT_EQ(index_of(enhanced::tx_inhibit()), 3);
    EXPECT_EQ(std::string(applied_order().package), "699");
}

TEST_F(OrderCodeRules, DtmfFollowsThePackage) {
    apply_package("800");
    EXPECT_TRUE(is_set(enhanced::dtmf_fitted()));
    apply_package("700");
    EXPECT_FALSE(is_set(enhanced::dtmf_fitted()));
}

// The last digit 2 means a set without identities: the channel opens on send, on PTT and at
// switch-on, but not on a call. TX inhibit is 0 here even though RX lockout is on, unlike package
// 500, which gives 5.
TEST_F(OrderCodeRules, SelcallPackageWithoutIdentities) {
    apply_package("502");
    EXPECT_TRUE(is_set(enhanced::open_channel_on_send()));
    EXPECT_TRUE(is_set(enhanced::open_channel_on_ptt()));
    EXPECT_TRUE(is_set(enhanced::open_channel_at_switch_on()));
    EXPECT_FALSE(is_set(enhanced::open_channel_on_individual_call()));
    EXPECT_FALSE(is_set(enhanced::open_channel_on_group_call()));
    EXPECT_TRUE(is_set(enhanced::rx_lockout()));
    EXPECT_EQ(index_of(enhanced::tx_inhibit()), 0);
    EXPECT_FALSE(is_set(enhanced::use_open_channel_symbol()));
    EXPECT_EQ(index_of(enhanced::alarm_type()), 0);
    EXPECT_EQ(index_of(enhanced::call_alerts()), 3);
    EXPECT_TRUE(is_set(enhanced::selcall_fitted()));
    EXPECT_TRUE(applied_order().selcall);
}

TEST_F(OrderCodeRules, SelcallModesAndAlarms) {
    struct Case {
        const char* package;
        bool on_send, on_call;
        int inhibit, alarm;
        bool symbol;
    } cases[] = {
        {"901", true, true, 0, 0, true},    // opens on everything, no alarm
        {"920", false, true, 5, 2, true},   // opens on calls, CTCSS as well: selcall/CTCSS; repeat alarm
        {"410", false, true, 2, 1, true},   // opens on calls, no CTCSS: selcall only; single shot
        {"902", true, false, 0, 0, false},  // no identities
    };
    // The last digit chooses how the channel opens and the middle digit the alarm, so 920 gives
    // alarm 2 and 410 alarm 1. Starting from 600, which has no selcall, makes each case fit it
    // anew; the flag at index 19 shows that the last channel is marked too.
    for (const Case& c : cases) {
        apply_package("600");
        apply_package(c.package);
        EXPECT_EQ(is_set(enhanced::open_channel_on_send()), c.on_send) << c.package;
        EXPECT_EQ(is_set(enhanced::open_channel_on_group_call()), c.on_call) << c.package;
        EXPECT_EQ(index_of(enhanced::tx_inhibit()), c.inhibit) << c.package;
        EXPECT_EQ(index_of(enhanced::alarm_type()), c.alarm) << c.package;
        EXPECT_EQ(is_set(enhanced::use_open_channel_symbol()), c.symbol) << c.package;
        EXPECT_EQ(enhanced::selcall_used_1().flag_table().flags[19], 0xFF) << c.package;
    }
}

// The texts go in first because fitting selcall is what tidies them. The M in the identity turns
// message digits on. The 26-character alarm sequence keeps 19 characters and is filled up with 7
// blanks. Each of the two sequences in use adds one bit, 0x20 + 0x02 = 0x22.
TEST_F(OrderCodeRules, SelcallOnNormalisesSequencesAndFindsMessageDigits) {
    enhanced::individual_identity().text().assign("12MM");
    enhanced::alarm_sequence().text().assign("12345678901234567890123456");
    enhanced::ptt_release_sequence().text().assign("1(2)");
    apply_package("900");
    EXPECT_TRUE(is_set(enhanced::message_digits_used()));
    EXPECT_EQ(held_text(enhanced::alarm_sequence()), std::string("1234567890123456789") + std::string(7, ' '));
    EXPECT_EQ(number_of(enhanced::encode_sequence_used()), 0x22);  // alarm and PTT release
}

// The set keeps its first digit and its selcall, but the middle digit goes from 0 to 1. That is
// enough to bring the defaults back, so both hand edits are lost: the alarm becomes 1 and the call
// alerts 3.
TEST_F(OrderCodeRules, OptionDigitChangeReappliesEnhancedSelcallDefaults) {
    apply_package("900");
    enhanced::alarm_type().choice().set_index(2);
    enhanced::call_alerts().choice().set_index(0);
    apply_package("910");
    EXPECT_EQ(index_of(enhanced::alarm_type()), 1);
    EXPECT_EQ(index_of(enhanced::call_alerts()), 3);
}

TEST_F(OrderCodeRules, SelcallOffClearsTheSelcallValues) {
    apply_package("900");
    // These values are put in after 900 is applied, so that the zeros and blanks found later can
    // only come from taking selcall away.
    enhanced::tone_burst_fitted().flag().value = FLAG_SET;
    enhanced::switch_on_status_digits().text().assign("  12");
    enhanced::status_length().choice().set_index(2);
    enhanced::encode_sequence_used().number().value = 5;
    apply_package("700");
    EXPECT_FALSE(is_set(enhanced::selcall_fitted()));
    EXPECT_FALSE(is_set(enhanced::tone_burst_fitted()));
    EXPECT_FALSE(applied_order().selcall);
    EXPECT_EQ(held_text(enhanced::switch_on_status_digits()), "    ");
    EXPECT_EQ(index_of(enhanced::status_length()), 0);
    EXPECT_EQ(index_of(enhanced::call_alerts()), 0);
    EXPECT_EQ(number_of(enhanced::encode_sequence_used()), 0);
    EXPECT_EQ(number_of(enhanced::link_establishment_time()), 0);
    EXPECT_EQ(enhanced::selcall_used_2().flag_table().flags[0], 0);

    // The Standard rules leave the tone bursts alone.
    apply_package("500");
    // Package 700 cleared this flag above, so it is set again to show that going from 500 to 100
    // removes selcall but keeps the tone bursts.
    enhanced::tone_burst_fitted().flag().value = FLAG_SET;
    apply_package("100");
    EXPECT_FALSE(is_set(enhanced::selcall_fitted()));
    EXPECT_TRUE(is_set(enhanced::tone_burst_fitted()));
}

// An Enhanced set gets its selcall defaults again when an option digit changes. Here the option
// digits are 00 both times and only the first digit moves, and that is enough.
TEST_F(OrderCodeRules, StandardSelcallDefaultsAtEveryPackageChange) {
    apply_package("500");
    enhanced::call_alerts().choice().set_index(0);
    apply_package("400");  // selcall stays fitted, option digits equal: the defaults again
    EXPECT_EQ(index_of(enhanced::call_alerts()), 3);
}

// The four characters after the S are the transmit band and then the receive band, here TB and T8,
// numbers 5 and 6. The last pair of the code is the antenna band, and the prefix 02 turns the
// French system on.
TEST_F(OrderCodeRules, AntennaBandChangesOnlyTheProductId) {
    apply_code("02.H1700.STBT80.00.00");
    EXPECT_TRUE(is_set(enhanced::french_system_enabled()));
    EXPECT_EQ(number_of(enhanced::tx_band()), 5);
    EXPECT_EQ(number_of(enhanced::rx_band()), 6);
    const std::string id = held_text(enhanced::product_id_code());
    EXPECT_EQ(id.substr(6), "00");  // "00" names no band

    enhanced::tx_frequencies().freq_table().freqs[0] = 410000000;
    // Serves as a marker: a change of band would put the current channel back to 1, so finding 4
    // afterwards shows that no band rule ran.
    enhanced::current_channel().number().value = 4;
    apply_code("02.H1700.STBT80.00.UZ");
    // The last two digits of the id are the entry number in hexadecimal, so 17 appears as 11. The
    // first six digits must match the copy taken before.
    EXPECT_EQ(held_text(enhanced::product_id_code()), id.substr(0, 6) + "11");  // UZ is entry 17
    EXPECT_TRUE(is_set(enhanced::french_system_enabled()));
    EXPECT_EQ(number_of(enhanced::tx_band()), 5);
    EXPECT_EQ(number_of(enhanced::rx_band()), 6);
    EXPECT_EQ(enhanced::tx_frequencies().freq_table().freqs[0], 410000000u);
    EXPECT_EQ(number_of(enhanced::current_channel()), 4);  // no band changed

    // Only the prefix differs from the code before, so the flag goes off because of the 01 alone.
    apply_code("01.H1700.STBT80.00.UZ");
    EXPECT_FALSE(is_set(enhanced::french_system_enabled()));
    apply_code("02.H1100.STBT80.00.UZ");  // the Standard rules always clear it
    EXPECT_FALSE(is_set(enhanced::french_system_enabled()));
}

TEST_F(OrderCodeRules, NewReceiveBand) {
    apply_package("700");
    // A reference into the live table, so the checks below see what the rule cleared.
    auto& rx = enhanced::rx_frequencies().freq_table().freqs;
    rx[0] = 232000000;
    rx[1] = 150000000;
    rx[7] = 235000000;
    rx[8] = 229990000;
    enhanced::tx_frequencies().freq_table().freqs[2] = 150000000;
    enhanced::current_channel().number().value = 9;
    // The receive band goes to KC. The 150 MHz and 229.99 MHz entries fall outside it and become
    // 0, while 232 and 235 MHz stay at their own indexes and are not moved up. Index 7 is then the
    // last channel in use, so the count is 8, and the current channel, 9 until now, returns to 1.
    apply_code("01.H1700.SAHKC0.00.00");
    EXPECT_EQ(rx[0], 232000000u);
    EXPECT_EQ(rx[1], 0u);
    EXPECT_EQ(rx[7], 235000000u);
    EXPECT_EQ(rx[8], 0u);
    EXPECT_EQ(enhanced::tx_frequencies().freq_table().freqs[2], 150000000u);  // not the transmit table
    for (uint8_t f : enhanced::rx_vco_offset().flag_table().flags) EXPECT_EQ(f, 0xFF);
    EXPECT_EQ(number_of(enhanced::current_channel()), 1);
    EXPECT_EQ(number_of(enhanced::no_of_channels()), 8);
    EXPECT_EQ(number_of(enhanced::rx_band()), 15);
    EXPECT_EQ(std::string(applied_order().bands), "AHKC");

    // A receive band starting with another letter clears the receive VCO offsets.
    apply_code("01.H1700.SAHTB0.00.00");
    for (uint8_t f : enhanced::rx_vco_offset().flag_table().flags) EXPECT_EQ(f, 0);
}

// The settle time depends on both the band and the kind of set. T8 gives 33 on an Enhanced set and
// 65 on a Standard one; AH gives 21 and 42. A new transmit band also sets the transmit VCO offsets
// on all channels.
TEST_F(OrderCodeRules, NewTransmitBandSetsVcoOffsetsAndSettleTimes) {
    struct Case {
        const char* code;
        uint16_t settle;
        bool new_band = true;  // else the set only changes kind, and keeps the VCO offsets
    } cases[] = {{"01.H1700.ST8AH0.00.00", 33}, {"01.H1700.SE4AH0.00.00", 21}, {"01.H1700.SA2AH0.00.00", 21},
                 {"01.H1100.ST8AH0.00.00", 65}, {"01.H1100.SAHAH0.00.00", 42},
                 // A set that changes kind in the same band takes its new kind's times.
                 {"01.H1600.SAHAH0.00.00", 21, false}, {"01.H1000.SAHAH0.00.00", 42, false},
                 {"01.H1000.SU0AH0.00.00", 65}, {"01.H1900.SU0AH0.00.00", 33, false},
                 {"01.H1500.SU0AH0.00.00", 65, false}};
    // The cases build on one another and must run in this order, since whether a band is new
    // depends on the code before: 01.H1600 with AH follows 01.H1100 with AH, so only the kind
    // changes.
    for (auto [code, settle, new_band] : cases) {
        // Zeroed before each code, so an offset of 0xFF can only come from the application that
        // follows.
        enhanced::tx_vco_offset().flag_table().flags.fill(0);
        apply_code(code);
        EXPECT_EQ(number_of(enhanced::synth_settle_time()), settle) << code;
        EXPECT_EQ(number_of(enhanced::synth_re_settle_time()), settle) << code;
        EXPECT_EQ(enhanced::tx_vco_offset().flag_table().flags[10], new_band ? 0xFF : 0) << code;
    }
    // A new package of the same kind keeps what was typed.
    enhanced::synth_settle_time().number().value = 50;
    // The last case left a Standard set on U0, and 1400 is Standard on the same band, so the typed
    // 50 is not put back to 65.
    apply_code("01.H1400.SU0AH0.00.00");
    EXPECT_EQ(number_of(enhanced::synth_settle_time()), 50);
}

TEST_F(OrderCodeRules, BandCodeOutsideTheTableKeepsBandNumberAndFrequencies) {
    auto& tx = enhanced::tx_frequencies().freq_table();
    tx.freqs[4] = 60000000;
    enhanced::tx_band().number().value = 3;
    enhanced::current_channel().number().value = 2;
    test::set_order_code("01.H1700.S??AH0.00.00");
    // Called directly with the transmit tables. A band that cannot be looked up leaves the band
    // number at 3 and the 60 MHz entry in place, but the rest still runs: the VCO offsets are set,
    // the current channel returns to 1 and the channels are counted again, index 4 giving 5.
    band_changed(tx, enhanced::tx_vco_offset().flag_table());
    EXPECT_EQ(tx.freqs[4], 60000000u);
    EXPECT_EQ(number_of(enhanced::tx_band()), 3);
    EXPECT_EQ(enhanced::tx_vco_offset().flag_table().flags[0], 0xFF);
    EXPECT_EQ(number_of(enhanced::current_channel()), 1);
    EXPECT_EQ(number_of(enhanced::no_of_channels()), 5);
}

// Radio type 1 is a Standard radio, so a 9xx package moves it to type 2 and carries the Standard
// values across. Time limit index 2 becomes a timer of 60, and the identity is padded with blanks.
TEST_F(OrderCodeRules, EnhancedPackageOnAStandardRadioConverts) {
    enhanced::radio_type().choice().set_index(1);
    standard::individual_identity().text().assign("1357");
    standard::transmission_time_limit().choice().set_index(2);
    apply_package("900");
    EXPECT_EQ(index_of(enhanced::radio_type()), 2);
    EXPECT_EQ(held_text(standard::product_id_code()), "511900");
    EXPECT_EQ(held_text(enhanced::individual_identity()).substr(0, 8), "1357    ");
    EXPECT_EQ(number_of(enhanced::transmission_timer()), 60);
    EXPECT_EQ(held_text(enhanced::order_code()).substr(5, 3), "900");
}

// The reverse step: a 5xx package takes radio type 3 to type 1 and fills the Standard rows. The K
// of the order code becomes an L in the Standard copy, and a timer of 100 falls on time limit
// index 3.
TEST_F(OrderCodeRules, StandardPackageOnAnEnhancedRadioConverts) {
    enhanced::radio_type().choice().set_index(3);
    enhanced::transmission_timer().number().value = 100;
    enhanced::individual_identity().text().assign("2468");
    apply_code("01.K1500.SAHAH0.00.00");
    EXPECT_EQ(index_of(enhanced::radio_type()), 1);
    EXPECT_EQ(held_text(standard::order_code()), "01.L1500.SAHAH0.00.00");
    EXPECT_EQ(index_of(standard::transmission_time_limit()), 3);
    EXPECT_EQ(held_text(standard::individual_identity()), "2468    ");
}

TEST_F(OrderCodeRules, HardwareTypeSetsThePackage) {
    apply_package("700");
    enhanced::hardware_type().choice().set_index(9);
    // The field definition is empty because this rule takes the new type from the hardware type
    // row itself. It writes the package and applies it as well, so selcall is fitted without a
    // separate call.
    hardware_type_changed(FieldDef{});
    EXPECT_EQ(held_text(enhanced::order_code()).substr(5, 3), "900");
    EXPECT_EQ(applied_order().hardware_type, 9);
    EXPECT_TRUE(is_set(enhanced::selcall_fitted()));

    // The same type again changes nothing.
    test::set_package("911");
    hardware_type_changed(FieldDef{});
    EXPECT_EQ(held_text(enhanced::order_code()).substr(5, 3), "911");
}

TEST_F(OrderCodeRules, AppliedOnceAtStartUpAfterTheInitialData) {
    test::set_order_code("01.H1901.STBTB0.00.00");
    ASSERT_EQ(save_data_file("INIT.HQI", DATA_VERSION_CURRENT, enhanced_save_list()), -1);
    // Empties the rows, so that the order code checked below has to come from the saved INIT.HQI.
    // The save is asserted first because without that file there would be nothing to apply.
    reset_program_state();
    // The keys are queued before the run because run_program reads them itself and returns only
    // when the program has ended.
    keys(" <F8>y");
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(index_of(enhanced::hardware_type()), 9);
    EXPECT_TRUE(is_set(enhanced::selcall_fitted()));
    EXPECT_TRUE(is_set(enhanced::open_channel_at_switch_on()));  // call mode 1: always open
    EXPECT_EQ(number_of(enhanced::tx_band()), 5);
    // Band TB on an Enhanced set gives 33, so the band rules ran as part of the start-up too.
    EXPECT_EQ(number_of(enhanced::synth_settle_time()), 33);
}

}  // namespace
}  // namespace quillon
