/*
 * Checks how selcall fields take typed text: which characters are accepted, how the text is tidied
 * and stored, and which other parameters change with it. Apart from the direct calls to
 * tidy_selcall, each test picks a package, runs scripted keys on a numbered field and compares the
 * stored parameter, in places also the screen and the field reached. The package comes first
 * because it decides whether Standard or Enhanced parameters are edited. Values carry over between
 * runs within a test unless restart() or an assignment resets them.
 */
#include <gtest/gtest.h>

#include <string>

#include "fields/field_editors.h"
#include "fields/field_screen.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "screen/keys.h"
#include "support/order_code.h"

namespace quillon {
namespace {

namespace E = enhanced;
namespace S = standard;

class SelcallEditorsTest : public test::FieldScreenTest {};

// tidy_selcall rewrites this copy in place and cannot lengthen it, so an added closing bracket
// must take a blank or the last character's place.
std::string tidied(std::string text) {
    tidy_selcall({text.data(), text.size()});
    return text;
}

TEST(TidySelcall, SpacesClosedUpAndBracketsPaired) {
    // Brackets alternate whichever way they were typed: in 12(34(56 the second one becomes the
    // closing one. A pair still open at the end is closed after the last character, as in 1)2.
    const std::pair<const char*, const char*> cases[] = {
        {"12(34(56  ", "12(34)56  "},
        {"1)2   ", "1(2)  "},
        {"1 2  3 ", "123    "},
        {" 1 (2 3) 4", "1(23)4    "},
        {"(1)(2)", "(1)(2)"},
        {"))  ", "()  "},
        {"      ", "      "},
        // Full width with a bracket still open: the last place takes the closing bracket,
        // or the bracket goes when it was opened in the last place.
        {"1234(56", "1234(5)"},
        {"12345(", "12345 "},
        {"12 (3456", "12(3456)"},
    };
    for (auto [typed, result] : cases) EXPECT_EQ(tidied(typed), result) << typed;
}

TEST_F(SelcallEditorsTest, EnhancedSequenceIsTidiedAsTyped) {
    test::set_package("900");
    EXPECT_EQ(run(PAGE_SELCALL_SEQUENCES, "12(34(56<TAB><F3>", 6), KEY_F3);
    EXPECT_EQ(E::send_sequence().text().text(), "12(34)56" + std::string(18, ' '));
    EXPECT_EQ(at(32, 8, 10), "12(34)56  ");
    EXPECT_EQ(current_field(), 7);
}

TEST_F(SelcallEditorsTest, WhatMayBeTypedDependsOnTableAndParameter) {
    struct Case {
        const char* package;
        int16_t field;
        const ParamDef* param;
        const char* prompt_part;  // a line of the prompt as the box wraps it
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"900", 1, &E::individual_identity(), "A-F, M or W", "1mwvl(", "1MW"},
        {"900", 6, &E::send_sequence(), "A-F, V or L", "1mwvl(", "1VL()"},
        {"400", 12, &S::individual_identity(), "Enter digits 0-9", "1mwvl(b", "1B"},
        {"400", 14, &S::send_sequence(), "A-F or V", "1mwvl(b", "1VB"},
        {"400", 18, &S::ptt_press_sequence(), "Enter digits 0-9", "1vb", "1B"},
    };
    for (const Case& c : cases) {
        restart();
        test::set_package(c.package);
        // Emptied so that only typed characters can be in the result. Refused ones leave no gap:
        // 1mwvl( in field 6 loses m and w, then gains the closing bracket, giving 1VL().
        c.param->text().assign("");
        EXPECT_EQ(run(PAGE_SELCALL_SEQUENCES, std::string(c.typed) + "<F3>", c.field), KEY_F3) << c.typed;
        const std::string_view text = c.param->text().text();
        EXPECT_EQ(text.substr(0, text.find(' ')), c.stored) << c.package << " field " << c.field;
        EXPECT_TRUE(prompt_shows(c.prompt_part)) << c.prompt_part << "\n" << screen_dump();
    }
}

TEST_F(SelcallEditorsTest, RefusedTextIsEditedAgainAndEightStillLeaves) {
    test::set_package("400");
    // At most two status digits in the Standard "Send sequence".
    EXPECT_EQ(run(PAGE_SELCALL_SEQUENCES, "VVV<TAB> 12<TAB><F3>", 14), KEY_F3);
    // The space answered the error box and 12 overtyped the first two places, so a single V is
    // left, which is within the limit.
    EXPECT_EQ(S::send_sequence().text().text().substr(0, 4), "12V ");
    EXPECT_EQ(current_field(), 16);
    EXPECT_EQ(keyboard_.remaining(), 0u);

    test::set_package("900");
    EXPECT_EQ(run(PAGE_SELCALL_SEQUENCES, "mmmmm<F8>", 1), KEY_F8);  // five message digits: refused, yet F8 leaves
    EXPECT_EQ(E::individual_identity().text().text().substr(0, 6), "MMMMM ");
    // Leaving with F8 still tidies the text, so the open bracket is closed.
    EXPECT_EQ(run(PAGE_SELCALL_SEQUENCES, "(1<F8>", 6), KEY_F8);
    EXPECT_EQ(E::send_sequence().text().text().substr(0, 4), "(1) ");
}

TEST_F(SelcallEditorsTest, FieldRulesRunAfterTheEdit) {
    test::set_package("900");
    EXPECT_EQ(run(PAGE_SELCALL_SEQUENCES, "12<TAB><F3>", 7), KEY_F3);  // "Alarm sequence"
    EXPECT_EQ(E::encode_sequence_used().number().value, 0x02);
    // With the digits blank, two spaces step the length from None to Two, and the rule fills in
    // two zeros at the right.
    E::switch_on_status_digits().text().assign("");
    EXPECT_EQ(run(PAGE_SELCALL_OPTIONS, "  <TAB><F3>", 6), KEY_F3);  // "Status length" to "  Two"
    EXPECT_EQ(E::switch_on_status_digits().text().text(), "  00");
    EXPECT_EQ(at(42, 10, 4), "  00");
}

TEST_F(SelcallEditorsTest, EnhancedStatusDigitsStandAtTheRightAndAsManyAsTheLength) {
    test::set_package("900");
    E::status_length().choice().index = 4;  // " Four"
    EXPECT_EQ(run(PAGE_SELCALL_OPTIONS, "12<TAB><F3>", 8), KEY_F3);
    EXPECT_EQ(E::switch_on_status_digits().text().text(), "  12");
    EXPECT_EQ(at(42, 10, 4), "  12");
    E::status_length().choice().index = 2;  // "  Two"
    E::switch_on_status_digits().text().assign("");
    // The length is two, so only the last two of the four typed digits are kept.
    EXPECT_EQ(run(PAGE_SELCALL_OPTIONS, "1234<TAB><F3>", 8), KEY_F3);
    EXPECT_EQ(E::switch_on_status_digits().text().text(), "  34");
    E::status_length().choice().index = 3;
    E::switch_on_status_digits().text().assign("");
    // After the a, two moves right put the c in the fourth place; the gap between them is closed
    // up.
    EXPECT_EQ(run(PAGE_SELCALL_OPTIONS, "a<RIGHT><RIGHT>c<TAB><F3>", 8), KEY_F3);  // "A  C"
    EXPECT_EQ(E::switch_on_status_digits().text().text(), "  AC");
}

TEST_F(SelcallEditorsTest, StandardStatusByteFillsUnusedDigitsWithF) {
    struct Case {
        uint16_t digits;  // None, One, Two
        uint16_t stored;
        const char* shown;
    };
    for (auto [digits, stored, shown] : {Case{0, 0xFF, "FF"}, Case{1, 0xF2, "F2"}, Case{2, 0x12, "12"}}) {
        restart();
        test::set_package("400");
        // The typed 12 is cut to this many digits from the right: One keeps the 2 and fills the
        // upper half with F, giving 0xF2.
        S::status_digits().choice().index = digits;
        EXPECT_EQ(run(PAGE_SELCALL_OPTIONS, "12<TAB><F3>", 9), KEY_F3);
        EXPECT_EQ(S::switch_on_status_digits().number().value, stored) << digits;
        EXPECT_EQ(at(44, 10, 2), shown);
    }
}

}  // namespace
}  // namespace quillon
