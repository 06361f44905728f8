#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fields/field_editors.h"
#include "fields/field_screen.h"
#include "fields/page_layouts.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "support/order_code.h"

namespace quillon {
namespace {

namespace E = enhanced;

class ValueEditorsTest : public test::FieldScreenTest {
protected:
    std::string order_options() const { return std::string(E::order_code().text().text().substr(5, 3)); }
};

TEST(Conversions, ParseDecimal) {
    const std::pair<const char*, uint16_t> cases[] = {
        {"012", 12}, {"  42", 42}, {"7x9", 7}, {"1 2", 1}, {"65535", 65535}, {"65536", 0}, {"999999", 0}, {"", 0}, {"  ", 0},
    };
    for (auto [text, value] : cases) EXPECT_EQ(parse_decimal(text), value) << text;
}

TEST(Conversions, ParseHex) {
    const std::pair<const char*, uint16_t> cases[] = {
        {"0A", 0x0A}, {" 1F", 0x1F}, {"F5", 0xF5}, {"FFFF", 0xFFFF}, {"G1", 0}, {"3 4", 3}, {"12ab", 0x12},
    };
    for (auto [text, value] : cases) EXPECT_EQ(parse_hex(text), value) << text;
}

TEST(Conversions, MegahertzTemplateToHertz) {
    const std::pair<const char*, uint32_t> cases[] = {
        {"146.12500", 146125000}, {" 68.12500", 68125000}, {"168.12500", 168125000},
        {"  0.00000", 0},         {"440.00625", 440006250},
        {"15 .12500", 150125000},  // a blanked place before the point reads as the separator
        {"146.1 500", 146105000},  // a blank among the decimals counts as 0
    };
    for (auto [text, hz] : cases) EXPECT_EQ(mhz_to_hz(text), hz) << text;
}

struct TxInhibitCase {
    char package;
    std::vector<int> cycle;  // the items the space bar offers from "None" until it is back
};

class TxInhibitTest : public ValueEditorsTest, public ::testing::WithParamInterface<TxInhibitCase> {};

TEST_P(TxInhibitTest, SpaceBarOffersThePackagesItems) {
    const auto& [package, cycle] = GetParam();
    for (size_t presses = 1; presses <= cycle.size(); ++presses) {
        restart();
        test::set_package(std::string{package, '0', '0'});
        EXPECT_EQ(run(PAGE_TRANSCEIVER_OPTIONS, std::string(presses, ' ') + "<F3>", 12), KEY_F3);
        const int expected = presses < cycle.size() ? cycle[presses] : 0;
        const ChoiceValue& value = E::tx_inhibit().choice();
        EXPECT_EQ(value.index, expected) << package << " after " << presses;
        EXPECT_EQ(at(31, 16, 15), std::string(value.choices[expected].text)) << package;
        // A changed choice makes the package a customised one; one back at the start does not.
        EXPECT_EQ(order_options(), std::string{package} + (expected != 0 ? "99" : "00")) << package << " " << presses;
    }
}

INSTANTIATE_TEST_SUITE_P(
    PackageDigits, TxInhibitTest,
    ::testing::Values(TxInhibitCase{'0', {0, 1}}, TxInhibitCase{'1', {0, 4}}, TxInhibitCase{'2', {0, 4}},
                      TxInhibitCase{'3', {0, 1}}, TxInhibitCase{'4', {0, 2}}, TxInhibitCase{'5', {0, 5}},
                      TxInhibitCase{'6', {0, 1}}, TxInhibitCase{'7', {0, 1, 4}}, TxInhibitCase{'8', {0, 1, 4}},
                      TxInhibitCase{'9', {0, 1, 2, 3, 5}}, TxInhibitCase{'?', {0, 1, 2, 3, 4, 5}}),
    [](const auto& p) { return p.param.package == '?' ? std::string("NotADigit") : std::string{p.param.package}; });

TEST_F(ValueEditorsTest, RxLockoutChangedByHandCustomisesTheOrderCode) {
    test::set_package("700");
    EXPECT_EQ(run(PAGE_TRANSCEIVER_OPTIONS, "  <F3>", 11), KEY_F3);
    EXPECT_EQ(order_options(), "700");  // set and cleared again: no change
    EXPECT_FALSE(E::rx_lockout().flag().is_set());
    EXPECT_EQ(run(PAGE_TRANSCEIVER_OPTIONS, " <TAB><F3>", 11), KEY_F3);
    EXPECT_EQ(order_options(), "799");
    EXPECT_EQ(E::rx_lockout().flag().value, FLAG_SET);
    EXPECT_EQ(at(43, 15, 3), "Yes");
    EXPECT_EQ(current_field(), 12);
}

TEST_F(ValueEditorsTest, NumbersInDecimalAndHexadecimal) {
    EXPECT_EQ(run(PAGE_TRANSCEIVER_OPTIONS, "012<TAB><F3>", 8), KEY_F3);
    EXPECT_EQ(E::transmission_timer().number().value, 12);
    EXPECT_EQ(at(43, 11, 3), "012");
    EXPECT_TRUE(prompt_shows("Enter digits 0-9")) << screen_dump();

    test::set_package("900");
    EXPECT_EQ(run(PAGE_SELCALL_SYSTEM, "b<TAB><F3>", 11), KEY_F3);  // "Group tone", one hex digit
    EXPECT_EQ(E::group_tone().number().value, 11);
    EXPECT_EQ(at(42, 10, 1), "B");
    EXPECT_TRUE(prompt_shows("or A-F"));
}

TEST_F(ValueEditorsTest, NumberEditorWritesTheNewTextOverAllOfTheOld) {
    E::tx_band().number().value = 100;
    EXPECT_EQ(run(PAGE_ENGINEERING_DATA, "05<F3>", 4), KEY_F3);
    EXPECT_EQ(E::tx_band().number().value, 50);
    EXPECT_EQ(at(39, 6, 6), "50 /04");
    // A decimal of 65536 or more is taken as 0, and judged by the range check.
    E::synth_ref_division().number().value = 65535;
    EXPECT_EQ(run(PAGE_ENGINEERING_DATA, "7<F3>", 10), KEY_F3);
    EXPECT_EQ(E::synth_ref_division().number().value, 0);
    EXPECT_EQ(at(42, 14, 6), "0000  ");
}

TEST_F(ValueEditorsTest, NumberEditorStartsAtTheEditPosition) {
    // The runner sets the position to 0 on arrival; a refusing check may move it.
    const FieldDef& field = page_fields(PAGE_TRANSCEIVER_OPTIONS).fields[7];
    draw_page(page_def(PAGE_TRANSCEIVER_OPTIONS));
    edit_position() = 2;
    keys("5<TAB>");
    EXPECT_EQ(field.edit(field), KEY_TAB);
    EXPECT_EQ(E::transmission_timer().number().value, 5);
}

TEST_F(ValueEditorsTest, RefusedNumberKeepsTheUserInTheFieldUntilCorrected) {
    // "Encode tone duration" takes 1 to 255. A function key pressed with a refused value is
    // dropped; the field opens again at its first digit.
    EXPECT_EQ(run(PAGE_SELCALL_SYSTEM, "000<F3> 000<TAB> 005<TAB><F3>", 5), KEY_F3);
    EXPECT_EQ(E::encode_tone_duration().number().value, 5);
    EXPECT_EQ(current_field(), 7);  // on past the hidden system-2 field
    EXPECT_EQ(keyboard_.remaining(), 0u);  // each space answered an error box
}

TEST_F(ValueEditorsTest, EightLeavesAFieldWhoseValueTheCheckWouldRefuse) {
    EXPECT_EQ(run(PAGE_SELCALL_SYSTEM, "000<F8>", 5), KEY_F8);  // no error box waits for a key
    EXPECT_EQ(E::encode_tone_duration().number().value, 0);
}

TEST_F(ValueEditorsTest, ChoiceWrapsAtTheEndOfItsList) {
    EXPECT_EQ(E::backlight().choice().index, 3);
    EXPECT_EQ(run(PAGE_ADVANCED_OPTIONS, " <F3>", 7), KEY_F3);
    EXPECT_EQ(E::backlight().choice().index, 0);
    EXPECT_EQ(at(35, 10, 11), "   Not Used");
    EXPECT_TRUE(prompt_shows("to change value"));
    EXPECT_EQ(run(PAGE_ADVANCED_OPTIONS, "  <F3>", 7), KEY_F3);
    EXPECT_EQ(at(35, 10, 11), "   PTT Only");
}

TEST_F(ValueEditorsTest, CallAlertsOfAStandardSetOfferOnlyNoneAndBoth) {
    test::set_package("400");
    EXPECT_EQ(run(PAGE_SELCALL_OPTIONS, " <F3>", 4), KEY_F3);
    EXPECT_EQ(E::call_alerts().choice().index, 0);
    EXPECT_EQ(run(PAGE_SELCALL_OPTIONS, " <F3>", 4), KEY_F3);
    EXPECT_EQ(E::call_alerts().choice().index, 3);
    EXPECT_EQ(at(33, 6, 13), "Ind and group");
    test::set_package("900");
    EXPECT_EQ(run(PAGE_SELCALL_OPTIONS, "  <F3>", 4), KEY_F3);
    EXPECT_EQ(E::call_alerts().choice().index, 1);
    EXPECT_EQ(at(33, 6, 13), "     Ind only");
}

TEST_F(ValueEditorsTest, FlagToggles) {
    EXPECT_EQ(run(PAGE_ADVANCED_OPTIONS, " <BS><DEL><DOWN><F3>", 5), KEY_F3);
    EXPECT_EQ(E::key_beeps().flag().value, FLAG_SET);
    EXPECT_EQ(at(43, 8, 3), "Yes");
    EXPECT_EQ(current_field(), 6);
    EXPECT_EQ(E::use_busy_symbol().flag().value, FLAG_SET);  // only moved over
    E::key_beeps().flag().value = 255;  // as a data file sets it
    EXPECT_EQ(run(PAGE_ADVANCED_OPTIONS, " <F3>", 5), KEY_F3);
    EXPECT_EQ(E::key_beeps().flag().value, 0);
    EXPECT_EQ(at(43, 8, 3), " No");
}

TEST_F(ValueEditorsTest, TextEditors) {
    EXPECT_EQ(run(PAGE_FILE, "a1\\:_.-<F3>"), KEY_F3);
    EXPECT_EQ(E::filename().text().text().substr(0, 6), "A1\\:_ ");  // "." and "-" cannot be typed
    EXPECT_TRUE(prompt_shows("Enter a filename"));
    EXPECT_EQ(run(PAGE_FILE, "Ab c9<TAB><F3>", 2), KEY_F3);
    EXPECT_EQ(E::customer_name().text().text().substr(0, 6), "Ab c9 ");
    EXPECT_EQ(at(21, 2, 5), "Ab c9");
    // The order code's full stops are fixed; the editor steps over them.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "02j<TAB><F3>", 2), KEY_F3);
    EXPECT_EQ(E::order_code().text().text(), "02.J1600.SAHAH0.00.00");
}

}  // namespace
}  // namespace quillon
