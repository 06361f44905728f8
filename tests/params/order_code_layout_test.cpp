/*
 * Checks the constants and helpers that cut the order code into parts. Codes set through the test
 * helpers are read back with order_code_text, order_code_at, package_digit and customised_package,
 * so the positions and the length of the text have to agree.
 */
#include "params/order_code_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "support/harness.h"
#include "support/order_code.h"

namespace quillon {
namespace {

class OrderCodeLayout : public test::ProgramTest {};

// Each named part read out of a code whose parts are all different.
TEST_F(OrderCodeLayout, PartsStandWhereTheNamesSay) {
    // Counted from 0, package 712 stands at 5 to 7, so option digits 1 and 2 are its last two
    // characters. The bands TBU0 stand at 10 to 13, the transmit pair first.
    test::set_order_code("02.K3712.RTBU0Z.ab.W4");
    struct Part {
        int position;
        int length;
        const char* expected;
    };
    const Part parts[] = {
        {OC_SYSTEM, 2, "02"}, {OC_POWER, 1, "K"},   {OC_LABEL, 1, "3"},   {OC_PACKAGE, OC_PACKAGE_CHARS, "712"},
        {OC_OPTION_1, 1, "1"}, {OC_OPTION_2, 1, "2"}, {OC_SPACING, 1, "R"}, {OC_TX_BAND, 2, "TB"},
        {OC_RX_BAND, 2, "U0"}, {OC_TX_BAND, OC_BAND_CHARS, "TBU0"},       {OC_ANTENNA, 2, "W4"},
    };
    for (const Part& p : parts)
        EXPECT_EQ(std::string(order_code_text().substr(static_cast<size_t>(p.position), static_cast<size_t>(p.length))),
                  p.expected)
            << "position " << p.position;
    EXPECT_EQ(package_digit(), '7');
    // The antenna part ends the text: the 4 is at position 20 of a text of 21 characters.
    EXPECT_EQ(order_code_at(OC_ANTENNA + 1), '4');
}

TEST_F(OrderCodeLayout, LengthIsTheTextOfBothOrderCodes) {
    // Both tables must give the code this capacity, or the last positions would fall outside the
    // text of one of them.
    EXPECT_EQ(enhanced::order_code().text().capacity(), OC_LENGTH);
    EXPECT_EQ(standard::order_code().text().capacity(), OC_LENGTH);
    EXPECT_EQ(order_code_text().size(), static_cast<size_t>(OC_LENGTH));
}

TEST_F(OrderCodeLayout, CustomisedOnlyWithBothOptionDigitsNine) {
    const struct {
        const char* package;
        bool customised;
    } cases[] = {{"699", true}, {"099", true}, {"690", false}, {"609", false}, {"999", true}, {"998", false}};
    for (const auto& c : cases) {
        // The first digit does not matter: 099 is customised, while 690 and 609 each lack one of
        // the two nines.
        test::set_package(c.package);
        EXPECT_EQ(customised_package(), c.customised) << c.package;
    }
}

}  // namespace
}  // namespace quillon
