/*
 * Calls the field-change rules directly, with no page drawn, and checks what each one leaves in
 * other parameter rows. A test writes the rows as an edit would, wraps the edited row with
 * field_of, passes it to the rule and reads the results back. The rows are shared by the whole
 * program, so a later step in a test starts from what the earlier steps left, and the order of the
 * steps matters.
 */
#include "planning/field_rules.h"

#include <gtest/gtest.h>

#include "pages/page_types.h"
#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/standard_table.h"
#include "support/harness.h"
#include "support/order_code.h"

namespace quillon {
namespace {

class FieldRules : public test::ProgramTest {
protected:
    // Only the row is filled in, since that is how these rules learn which field was edited. The
    // definition keeps a pointer, so the row passed in must outlive it.
    static FieldDef field_of(const ParamDef& row) {
        FieldDef f;
        f.param = &row;
        return f;
    }
    static uint16_t number_of(const ParamDef& row) { return row.number().value; }
};

// Three transmit and five receive channels give 5, the greater of the two tables, while
// channel_count looks at one table alone and still gives 3 for transmit.
TEST_F(FieldRules, ChannelCounts) {
    auto& tx = enhanced::tx_frequencies().freq_table();
    auto& rx = enhanced::rx_frequencies().freq_table();
    EXPECT_EQ(channel_count(tx), 0);
    for (int c = 0; c < 3; ++c) tx.freqs[c] = 146000000;
    for (int c = 0; c < 5; ++c) rx.freqs[c] = 146000000;
    frequencies_changed(field_of(enhanced::tx_frequencies()));
    EXPECT_EQ(number_of(enhanced::no_of_channels()), 5);
    EXPECT_EQ(channel_count(tx), 3);

    tx.freqs.fill(0);
    rx.freqs.fill(0);
    // Index 19 is the only channel in use, so the count is 19 + 1 = 20 although nineteen empty
    // channels come before it.
    rx.freqs[19] = 150000000;
    frequencies_changed(field_of(enhanced::rx_frequencies()));
    EXPECT_EQ(number_of(enhanced::no_of_channels()), 20);
    tx.freqs[1] = 150000000;  // a gap counts: the last channel in use decides
    rx.freqs[19] = 0;
    frequencies_changed(field_of(enhanced::tx_frequencies()));
    EXPECT_EQ(number_of(enhanced::no_of_channels()), 2);
}

// The flags are worked out afresh from both tone tables: either an encode or a decode tone marks
// the channel, and the stale flag at index 5 is cleared.
TEST_F(FieldRules, CtcssUsedFollowsTheTones) {
    auto& encode = enhanced::ctcss_encode_tones().tone_table().tones;
    auto& decode = enhanced::ctcss_decode_tones().tone_table().tones;
    auto& used = enhanced::ctcss_used().flag_table().flags;
    used[5] = 0xFF;
    encode[0] = 3;
    decode[1] = 38;
    tones_changed(field_of(enhanced::ctcss_encode_tones()));
    EXPECT_EQ(used[0], 1);
    EXPECT_EQ(used[1], 1);
    EXPECT_EQ(used[5], 0);
}

// The rule picks the times by the package in the order code, so set_package has to come before the
// call. Package 700 gives 29 live and 15 dead, 600 the reverse, and an economiser that is not
// fitted gets 0 for both.
TEST_F(FieldRules, EconomiserFittedSetsItsTimes) {
    test::set_package("700");
    enhanced::economiser_fitted().flag().value = FLAG_SET;
    options_fitted_changed(field_of(enhanced::economiser_fitted()));
    EXPECT_EQ(number_of(enhanced::economiser_live_time()), 29);
    EXPECT_EQ(number_of(enhanced::economiser_dead_time()), 15);
    test::set_package("600");
    options_fitted_changed(field_of(enhanced::economiser_fitted()));
    EXPECT_EQ(number_of(enhanced::economiser_live_time()), 15);
    EXPECT_EQ(number_of(enhanced::economiser_dead_time()), 29);
    enhanced::economiser_fitted().flag().value = 0;
    options_fitted_changed(field_of(enhanced::economiser_fitted()));
    EXPECT_EQ(number_of(enhanced::economiser_live_time()), 0);
    EXPECT_EQ(number_of(enhanced::economiser_dead_time()), 0);
}

// The dead time may not exceed the link time, and the field just edited wins. With 60 and 50,
// editing the dead time raises the link to 60, while editing the link lowers the dead time to 50.
TEST_F(FieldRules, LinkEstablishmentTimeCoversTheDeadTime) {
    auto& dead = enhanced::economiser_dead_time().number().value;
    auto& link = enhanced::link_establishment_time().number().value;
    dead = 60;
    link = 50;
    economiser_timing_changed(field_of(enhanced::economiser_dead_time()));
    EXPECT_EQ(link, 60);

    dead = 60;
    link = 50;
    economiser_timing_changed(field_of(enhanced::link_establishment_time()));
    EXPECT_EQ(dead, 50);
    EXPECT_EQ(link, 50);

    dead = 40;  // already covered: nothing changes
    economiser_timing_changed(field_of(enhanced::economiser_dead_time()));
    EXPECT_EQ(link, 50);
    EXPECT_EQ(dead, 40);
}

TEST_F(FieldRules, StandardToneSystemDefaults) {
    struct Case {
        int system;
        uint16_t duration, noise, tone;
    } cases[] = {{0, 10, 12, 32}, {1, 4, 6, 16}, {2, 7, 8, 24}, {3, 7, 7, 20}, {4, 10, 12, 32}, {5, 4, 6, 16}, {7, 7, 7, 20}};
    // Systems 4, 5 and 7 bring the same defaults as 0, 1 and 3.
    for (auto [system, duration, noise, tone] : cases) {
        standard::selcall_tone_system().choice().set_index(system);
        standard_tone_system_changed(field_of(standard::selcall_tone_system()));
        EXPECT_EQ(number_of(enhanced::encode_tone_duration()), duration) << system;
        EXPECT_EQ(number_of(enhanced::noise_threshold()), noise) << system;
        EXPECT_EQ(number_of(standard::tone_threshold()), tone) << system;  // the same value record
    }
}

TEST_F(FieldRules, EnhancedToneSystemDefaults) {
    test::set_package("900");
    auto& system_1 = enhanced::selcall_tone_system().choice();
    auto& system_2 = enhanced::selcall_tone_system_2().choice();

    // One system: the second follows the first.
    system_1.set_index(2);
    // A different index is put here on purpose, so that the 2 read back can only come from the
    // first system.
    system_2.set_index(5);
    enhanced_tone_system_changed(field_of(enhanced::selcall_tone_system()));
    EXPECT_EQ(system_2.index, 2);
    EXPECT_EQ(number_of(enhanced::encode_tone_duration()), 7);
    EXPECT_EQ(number_of(enhanced::noise_threshold_2()), 8);
    EXPECT_EQ(number_of(enhanced::tone_threshold_2()), 24);

    // An unchanged index keeps what the user set.
    enhanced::noise_threshold().number().value = 99;
    // The rule remembers the index it last acted on. It is still 2, so the defaults are not
    // written over the 99.
    enhanced_tone_system_changed(field_of(enhanced::selcall_tone_system()));
    EXPECT_EQ(number_of(enhanced::noise_threshold()), 99);

    // Two systems: each its own defaults.
    enhanced::send_sequence().text().assign("12(34)");
    // The bracketed part of the send sequence above brings the second system into use, so index 9
    // now stays and gets its own defaults.
    system_2.set_index(9);
    enhanced_tone_system_changed(field_of(enhanced::selcall_tone_system_2()));
    EXPECT_EQ(system_1.index, 2);
    EXPECT_EQ(number_of(enhanced::noise_threshold()), 99);
    EXPECT_EQ(number_of(enhanced::encode_tone_duration_2()), 7);
    EXPECT_EQ(number_of(enhanced::noise_threshold_2()), 7);
    EXPECT_EQ(number_of(enhanced::tone_threshold_2()), 20);
}

TEST_F(FieldRules, SpecialTones) {
    special_tones_changed(field_of(enhanced::group_tone()));
    EXPECT_FALSE(enhanced::custom_group_repeat().flag().is_set());

    struct Case {
        const ParamDef& (*row)();
        uint16_t value;
    } cases[] = {{enhanced::group_tone, 11}, {enhanced::repeat_tone_2, 10}, {enhanced::reset_tone, 0}};
    // Each value alone must raise the flag. The reset at the top of the loop drops the flag raised
    // by the case before, which would otherwise let the next one pass.
    for (auto [row, value] : cases) {
        reset_params();
        row().number().value = value;
        special_tones_changed(field_of(row()));
        EXPECT_TRUE(enhanced::custom_group_repeat().flag().is_set()) << row().label;
    }
}

TEST_F(FieldRules, SecondSystemTonesFollowTheFirstUnlessFrench) {
    enhanced::group_tone().number().value = 3;
    enhanced::repeat_tone().number().value = 4;
    enhanced::reset_tone().number().value = 5;
    special_tones_changed(field_of(enhanced::group_tone()));
    EXPECT_EQ(number_of(enhanced::group_tone_2()), 3);
    EXPECT_EQ(number_of(enhanced::repeat_tone_2()), 4);
    EXPECT_EQ(number_of(enhanced::reset_tone_2()), 5);

    // With the French flag set the copying stops, so the second group tone keeps the 3 copied by
    // the call above and does not take the 10.
    enhanced::french_system_enabled().flag().value = FLAG_SET;
    enhanced::group_tone().number().value = 10;
    special_tones_changed(field_of(enhanced::group_tone()));
    EXPECT_EQ(number_of(enhanced::group_tone_2()), 3);
}

}  // namespace
}  // namespace quillon
