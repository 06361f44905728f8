#include "planning/synth_planning.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

#include "pages/page_types.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "planning/synth_tables.h"
#include "screen/input.h"
#include "support/harness.h"
#include "support/message_log.h"
#include "support/order_code.h"

namespace quillon {
namespace {

class SynthPlanning : public test::MessageLogTest {
protected:
    static FreqTableValue& tx() { return enhanced::tx_frequencies().freq_table(); }
    static FreqTableValue& rx() { return enhanced::rx_frequencies().freq_table(); }
    static void set(FreqTableValue& t, std::initializer_list<uint32_t> freqs) {
        t.freqs.fill(0);
        size_t i = 0;
        for (uint32_t f : freqs) t.freqs[i++] = f;
    }
    static int reference() { return enhanced::reference_frequency().choice().index; }
    static int tcxo() { return enhanced::tcxo_frequency().choice().index; }
    static uint16_t division() { return enhanced::synth_ref_division().number().value; }
    static uint16_t channel_ref(int c) { return enhanced::channel_ref_freq().choice_table().indexes[c]; }

};

TEST_F(SynthPlanning, NoChannelInUseTakesTheFirstStep) {
    const uint16_t expected[3] = {768, 792, 1024};
    for (int t = 0; t < 3; ++t) {
        enhanced::tcxo_frequency().choice().set_index(t);
        enhanced::reference_frequency().choice().set_index(REFERENCE_VARIABLE);
        EXPECT_NE(check_channel_frequencies(enhanced::tx_frequencies()), 0);
        EXPECT_EQ(reference(), 0);
        EXPECT_EQ(division(), expected[t]) << "TCXO index " << t;
    }
    EXPECT_TRUE(log_->shown().empty()) << log_->dump();
}

TEST_F(SynthPlanning, NoCommonStepRefusesStandardAndGivesEnhancedVariable) {
    set(tx(), {146012500, 146020000});
    set(rx(), {146012500, 146020000});

    test::set_package("100");
    keys(" ");
    EXPECT_EQ(check_channel_frequencies(enhanced::rx_frequencies()), 0);
    EXPECT_TRUE(log_->saw("Cannot find a reference frequency which divides into every frequency")) << log_->dump();
    EXPECT_EQ(reference(), 0);

    test::set_package("700");
    log_->clear();
    EXPECT_NE(check_channel_frequencies(enhanced::rx_frequencies()), 0) << log_->dump();
    EXPECT_EQ(reference(), REFERENCE_VARIABLE);
    EXPECT_EQ(channel_ref(0), 0);  // 12.5 kHz
    EXPECT_EQ(channel_ref(1), 1);  // 10 kHz
    EXPECT_EQ(division(), 0);
}

TEST_F(SynthPlanning, VariableReferenceFailsOnAChannelNoStepDivides) {
    test::set_package("700");
    set(tx(), {146012500, 146020000, 146001000, 146006250});
    enhanced::channel_ref_freq().choice_table().indexes[2] = 3;
    uint32_t step = 99;
    EXPECT_EQ(find_reference(step), 0);
    EXPECT_EQ(step, 0u);
    EXPECT_EQ(reference(), REFERENCE_VARIABLE);
    EXPECT_EQ(channel_ref(1), 1);
    EXPECT_EQ(channel_ref(2), 3);  // the channel no step fits keeps its own
    EXPECT_EQ(channel_ref(3), 2);  // and moves none after it onto another

    // A step fits a channel when it divides what the word holds: a receive frequency that
    // wrapped below the intermediate frequency (an upload of such a word) still has one.
    test::set_order_code("01.H1700.SUZUZ0.00.00");
    set(tx(), {450000000});
    set(rx(), {4284936046u});  // the word of 11.36875 MHz, on 6.25 kHz
    EXPECT_NE(derive_channel_references(), 0);
    EXPECT_EQ(channel_ref(0), 2);
}

TEST_F(SynthPlanning, FindReferenceTakesTheFirstStepThatDividesEverything) {
    struct Case {
        uint32_t f;
        int index;
    } cases[] = {{146012500, 0}, {146020000, 1}, {146006250, 2}, {146005000, 3}, {146025000, 0}, {146030000, 1}};
    for (auto [f, index] : cases) {
        set(tx(), {146000000, f});
        uint32_t step = 0;
        EXPECT_NE(find_reference(step), 0) << f;
        EXPECT_EQ(reference(), index) << f;
        EXPECT_EQ(step, reference_step(index)) << f;
        EXPECT_EQ(channel_ref(19), index) << f;
    }
}

TEST_F(SynthPlanning, ReceiveBirdieProposesAnotherTcxo) {
    set(rx(), {153620000});  // 16 x 9.6 MHz = 153.6 MHz
    keys("N");
    EXPECT_EQ(check_channel_frequency(enhanced::rx_frequencies(), 0), 1);
    EXPECT_EQ(tcxo(), 0);
    EXPECT_TRUE(log_->saw("The TCXO frequency requires altering from 9.6MHz to 9.9MHz Press 'Y' to accept the change"))
        << log_->dump();

    keys("Y");
    EXPECT_EQ(check_channel_frequency(enhanced::rx_frequencies(), 0), -1);
    EXPECT_EQ(tcxo(), 1);
    // Now free: no further question.
    EXPECT_EQ(check_channel_frequency(enhanced::rx_frequencies(), 0), -1);
    EXPECT_EQ(keyboard_.remaining(), 0u);
}

TEST_F(SynthPlanning, NoBirdieFreeTcxoKeepsTheFrequency) {
    set(rx(), {148500000, 153600000});  // 15 x 9.9 MHz; 16 x 9.6 and 12 x 12.8 MHz
    keys(" ");
    EXPECT_EQ(check_channel_frequency(enhanced::rx_frequencies(), 1), 1);
    EXPECT_TRUE(log_->saw("Cannot find a TCXO which does not give a birdie")) << log_->dump();
    EXPECT_EQ(tcxo(), 0);
    int found = -1;
    EXPECT_EQ(find_tcxo(found), 0);
}

TEST_F(SynthPlanning, ChannelFrequencyMustLieInTheBand) {
    set(tx(), {100000000});
    edit_position() = 5;
    keys(" ");
    EXPECT_EQ(check_channel_frequency(enhanced::tx_frequencies(), 0), 0);
    EXPECT_TRUE(log_->saw("Frequency must be between 146.00000 and 162.00000")) << log_->dump();
    EXPECT_EQ(edit_position(), 0);

    // The receive band is the order code's positions 12-13.
    test::set_order_code("01.H1600.SAHKC0.00.00");
    set(rx(), {232000000});
    EXPECT_EQ(check_channel_frequency(enhanced::rx_frequencies(), 0), -1);
    set(rx(), {150000000});
    keys(" ");
    EXPECT_EQ(check_channel_frequency(enhanced::rx_frequencies(), 0), 0);
    EXPECT_TRUE(log_->saw("Frequency must be between 230.00000 and 235.00000")) << log_->dump();

    // A band code that is not in the table checks no range.
    test::set_order_code("01.H1600.S??KC0.00.00");
    EXPECT_EQ(check_channel_frequency(enhanced::tx_frequencies(), 0), -1);
    EXPECT_EQ(keyboard_.remaining(), 0u);

    // Nor does a frequency whose synthesiser word cannot hold it, on the coarsest step that
    // fits it: a 6.25 kHz word reaches 819.19375 MHz, 5 kHz 655.355 MHz (less the
    // intermediate frequency for a receive channel), and 300 MHz shares its word with 600.
    test::set_order_code("01.H1600.SUZUZ0.00.00");
    struct Case {
        FreqTableValue& table;
        uint32_t f;
        const char* refusal;  // null: accepted
    } cases[] = {
        {tx(), 888456250, "Frequency must be between 300.00625 and 819.19375 with a 6.25kHz reference"},
        {tx(), 888450000, nullptr},
        {tx(), 819193750, nullptr},
        {tx(), 300000000, "Frequency must be between 300.01250 and 1000.00000 with a 12.5kHz reference"},
        {rx(), 640005000, "Frequency must be between 300.00000 and 633.95500 with a 5kHz reference"},
        {rx(), 633955000, nullptr},
    };
    for (const Case& c : cases) {
        log_->clear();
        set(tx(), {});
        set(rx(), {});
        set(c.table, {c.f});
        if (c.refusal != nullptr) keys(" ");
        const ParamDef& row = &c.table == &tx() ? enhanced::tx_frequencies() : enhanced::rx_frequencies();
        EXPECT_EQ(check_channel_frequency(row, 0), c.refusal != nullptr ? 0 : -1) << c.f;
        if (c.refusal != nullptr) {
            EXPECT_TRUE(log_->saw(c.refusal)) << log_->dump();
        }
        EXPECT_EQ(keyboard_.remaining(), 0u) << c.f;
    }
}

TEST_F(SynthPlanning, UnusedChannelIsAlwaysAccepted) {
    for (const char* code : {"01.H1600.SE3E30.00.00", "01.H1600.SUZWM0.00.00", "01.H1600.S????0.00.00"}) {
        test::set_order_code(code);
        set(tx(), {});
        set(rx(), {});
        EXPECT_EQ(check_channel_frequency(enhanced::tx_frequencies(), 3), -1) << code;
        EXPECT_EQ(check_channel_frequency(enhanced::rx_frequencies(), 3), -1) << code;
    }
    // Rows that are no frequency table, and channels outside the table, accept.
    EXPECT_EQ(check_channel_frequency(enhanced::order_code(), 0), -1);
    EXPECT_EQ(check_channel_frequency(enhanced::tx_frequencies(), 20), -1);
    EXPECT_TRUE(log_->shown().empty()) << log_->dump();
}

TEST_F(SynthPlanning, SecondOscillatorAvoidsReceiveBirdies) {
    set(rx(), {146600000});  // 7 x 20.945 MHz = 146.615 MHz
    EXPECT_NE(check_channel_frequencies(enhanced::rx_frequencies()), 0) << log_->dump();
    EXPECT_TRUE(enhanced::second_oscillator_inject().flag().is_set());

    set(rx(), {150000000});
    EXPECT_NE(choose_second_oscillator(rx()), 0);
    EXPECT_FALSE(enhanced::second_oscillator_inject().flag().is_set());

    // A birdie of each crystal: nothing fits and the flag stays. (A K receive band allows
    // the span of the two.)
    test::set_order_code("01.H1600.SAHKC0.00.00");
    set(rx(), {146600000, 152980000});  // 7 x 21.855 MHz = 152.985 MHz
    enhanced::second_oscillator_inject().flag().value = FLAG_SET;
    keys(" ");
    EXPECT_EQ(check_channel_frequencies(enhanced::rx_frequencies()), 0);
    EXPECT_TRUE(log_->saw("2nd oscillator injection cannot be calculated")) << log_->dump();
    EXPECT_TRUE(enhanced::second_oscillator_inject().flag().is_set());

    // The transmit table never chooses the crystal.
    log_->clear();
    EXPECT_NE(check_channel_frequencies(enhanced::tx_frequencies()), 0) << log_->dump();
}

TEST_F(SynthPlanning, BirdieWindow) {
    const uint32_t t = 9600000;
    EXPECT_TRUE(birdie_free(0, t));
    EXPECT_TRUE(birdie_free(30000, t));  // below the window of the first harmonic's lower edge
    EXPECT_FALSE(birdie_free(153600000 - 50000, t));
    EXPECT_FALSE(birdie_free(153600000 + 49990, t));
    EXPECT_TRUE(birdie_free(153600000 + 50000, t));
    EXPECT_TRUE(birdie_free(153600000 - 50010, t));
    EXPECT_TRUE(birdie_free(146000000, 0));
}

struct BandwidthCase {
    const char* order_code;
    bool transmit;
    uint32_t low, high;
    int reference;  // Enhanced "Reference frequency" index
    int16_t expected;
};

class SwitchingBandwidth : public SynthPlanning, public ::testing::WithParamInterface<BandwidthCase> {};

TEST_P(SwitchingBandwidth, Cases) {
    const BandwidthCase& c = GetParam();
    test::set_order_code(c.order_code);
    enhanced::reference_frequency().choice().set_index(c.reference);
    FreqTableValue& t = c.transmit ? tx() : rx();
    set(t, {c.low, c.high});
    EXPECT_EQ(check_switching_bandwidth(t), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bandwidths, SwitchingBandwidth,
    ::testing::Values(
        // Fixed bandwidths for power indications J and K: 6 MHz, 12 MHz for transmit with a U band.
        BandwidthCase{"01.J1600.SAHAH0.00.00", true, 146000000, 152000000, 0, 1},
        BandwidthCase{"01.J1600.SAHAH0.00.00", true, 146000000, 151990000, 0, -1},
        BandwidthCase{"01.J1600.SAHAH0.00.00", true, 146000000, 153970000, 0, 1},
        BandwidthCase{"01.K1600.SAHAH0.00.00", false, 146000000, 153980000, 0, 0},
        BandwidthCase{"01.K1600.SU0U00.00.00", true, 440000000, 451990000, 0, -1},
        BandwidthCase{"01.K1600.SU0U00.00.00", true, 440000000, 455950000, 0, 1},
        BandwidthCase{"01.K1600.SU0U00.00.00", true, 440000000, 455960000, 0, 0},
        BandwidthCase{"01.K1600.SU0U00.00.00", false, 440000000, 446000000, 0, 1},
        // Proportional: receive 100 units for A and E bands, 500 for K, 25 otherwise.
        BandwidthCase{"01.H1600.SAHAH0.00.00", false, 146000000, 148000000, 0, -1},
        BandwidthCase{"01.H1600.SAHAH0.00.00", false, 146000000, 149400000, 0, 1},
        BandwidthCase{"01.H1600.SAHAH0.00.00", false, 146000000, 152000000, 0, 0},
        BandwidthCase{"01.H1600.SKCKC0.00.00", false, 230000000, 234000000, 0, -1},
        BandwidthCase{"01.H1600.SU0U00.00.00", false, 440000000, 442000000, 0, -1},
        BandwidthCase{"01.H1600.SU0U00.00.00", false, 440000000, 443000000, 0, 1},
        // Transmit: 1000 units with a K receive band, 100 otherwise.
        BandwidthCase{"01.H1600.SKCKC0.00.00", true, 230000000, 235000000, 0, -1},
        BandwidthCase{"01.L1600.SU0U00.00.00", true, 440000000, 448000000, 0, -1},
        BandwidthCase{"01.L1600.SU0U00.00.00", true, 440000000, 450000000, 0, 1},
        // One frequency, or none: inside.
        BandwidthCase{"01.J1600.SAHAH0.00.00", true, 146000000, 0, 0, -1},
        BandwidthCase{"01.J1600.SAHAH0.00.00", true, 0, 0, 0, -1},
        // "Variable" rounds the centre down to 5 kHz, below the smallest of these two
        // frequencies; the distances are signed, so they are still inside.
        BandwidthCase{"01.H1600.SAHAH0.00.00", false, 146006250, 146012500, REFERENCE_VARIABLE, -1}));

TEST_F(SynthPlanning, BandwidthWarningAcceptsAndTooWideRefuses) {
    test::set_order_code("01.J1600.SAHAH0.00.00");
    set(tx(), {146000000, 152000000});  // a span of exactly 6 MHz
    keys("Q");
    EXPECT_NE(check_channel_frequencies(enhanced::tx_frequencies()), 0);
    EXPECT_TRUE(log_->saw("Frequencies are outside specified switching bandwidth. Press any key to continue"))
        << log_->dump();

    set(tx(), {146000000, 154000000});
    keys(" ");
    EXPECT_EQ(check_channel_frequencies(enhanced::tx_frequencies()), 0);
    EXPECT_TRUE(log_->saw("Switching bandwidth is too wide")) << log_->dump();
    EXPECT_EQ(keyboard_.remaining(), 0u);
}

TEST_F(SynthPlanning, StandardTransmitRowChecksTheTransmitTable) {
    // The Standard row shares the transmit table but numbers it 102, the Enhanced receive
    // number: it still checks the transmit band.
    test::set_order_code("01.H1000.SAHKC0.00.00");
    set(tx(), {150000000});
    EXPECT_EQ(check_channel_frequency(standard::tx_frequencies(), 0), -1);
    EXPECT_TRUE(log_->shown().empty()) << log_->dump();
}

TEST_F(SynthPlanning, SynthRefDivisionFollowsReferenceAndTcxo) {
    struct Case {
        int reference, tcxo;
        uint16_t division;
    } cases[] = {{0, 0, 768}, {1, 2, 1280}, {2, 1, 1584}, {3, 0, 1920}, {REFERENCE_VARIABLE, 2, 0}};
    for (auto [ref, t, div] : cases) {
        enhanced::reference_frequency().choice().set_index(ref);
        enhanced::tcxo_frequency().choice().set_index(t);
        update_synth_ref_division(FieldDef{});
        EXPECT_EQ(division(), div) << ref << "/" << t;
    }
}

}  // namespace
}  // namespace quillon
