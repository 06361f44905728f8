/*
 * Checks the tests that decide, from the three package digits, which features and fields a radio's
 * parameter set has. The first digit selects the Standard or Enhanced set and its signalling, and
 * the other two are option digits whose meaning depends on the first. Some answers also come from
 * stored flags or from a sequence text. Two tables sweep the digits for zero or nonzero results,
 * and the remaining tests pin down exact return values and the cases that depend on stored
 * settings.
 */
#include "planning/package_tests.h"

#include <gtest/gtest.h>

#include <string>

#include "params/enhanced_table.h"
#include "support/harness.h"
#include "support/order_code.h"

namespace quillon {
namespace {

class PackageTests : public test::ProgramTest {};

// For every package digit, which of the plain tests hold ('1') and which do not ('0'):
// standard, enhanced, CTCSS, DTMF, selcall, standard selcall, enhanced selcall.
TEST_F(PackageTests, PackageDigitTable) {
    // Indexed by package digit. Digits 0 to 5 are Standard and 6 to 9 Enhanced. For 9, "0110101"
    // reads as Enhanced, CTCSS, selcall and Enhanced selcall, with no DTMF.
    const char* const expected[10] = {"1000000", "1010000", "1011000", "1001000", "1000110",
                                      "1010110", "0100000", "0110000", "0111000", "0110101"};
    for (char d = '0'; d <= '9'; ++d) {
        test::set_package_digit(d);
        // The characters must stay in the column order given above the test. A result counts as
        // '1' whenever it is nonzero, so this table does not tell 1 from -1.
        const std::string got = {IsStandardPackage() ? '1' : '0',       IsEnhancedPackage() ? '1' : '0',
                                 PackageHasCtcss() ? '1' : '0',         PackageHasDtmf() ? '1' : '0',
                                 PackageHasSelcall() ? '1' : '0',       IsStandardSelcallPackage() ? '1' : '0',
                                 IsEnhancedSelcallPackage() ? '1' : '0'};
        EXPECT_EQ(got, expected[d - '0']) << "package digit " << d;
    }
}

// The true value differs between functions, 1 for some and -1 for others, so callers should test
// for nonzero rather than compare with one value.
TEST_F(PackageTests, TrueValues) {
    test::set_package("900");
    EXPECT_EQ(IsEnhancedSelcallPackage(), 1);
    EXPECT_EQ(ShowEnhancedIdentities(), 1);
    EXPECT_EQ(PackageHasSelcall(), -1);
    test::set_package("510");
    EXPECT_EQ(ShowStandardIdentities(), 1);
    EXPECT_EQ(ShowStandardAlarmSequence(), 1);
    EXPECT_EQ(IsStandardPackage(), -1);
}

TEST_F(PackageTests, EconomiserAndRxLockout) {
    auto& economiser = enhanced::economiser_fitted().flag();
    auto& lockout = enhanced::rx_lockout().flag();
    // On package 0 the last digit 1 gives the economiser, and the middle digit 1 gives RX lockout
    // instead.
    test::set_package("001");
    EXPECT_NE(PackageHasEconomiser(), 0);
    test::set_package("010");
    EXPECT_EQ(PackageHasEconomiser(), 0);
    EXPECT_NE(PackageHasRxLockout(), 0);
    test::set_package("600");
    // The result is the stored value itself, so 255 comes back as 255 and not as 1 or -1.
    economiser.value = 255;  // Enhanced sets: the flag's stored value
    EXPECT_EQ(PackageHasEconomiser(), 255);
    economiser.value = 0;
    EXPECT_EQ(PackageHasEconomiser(), 0);
    test::set_package("199");  // customised: RX lockout follows its flag
    lockout.value = 0;
    EXPECT_EQ(PackageHasRxLockout(), 0);
    lockout.value = 255;
    EXPECT_EQ(PackageHasRxLockout(), 255);
    EXPECT_EQ(PackageHasEconomiser(), 0);
    // The lockout flag is still 255 during these cases, so the false rows also show that it is not
    // consulted outside the customised options. The same digits differ by package: 01 gives
    // lockout on 7 and 8 but not on 0, 4, 6 or 9.
    const std::pair<const char*, bool> lockout_cases[] = {
        {"000", false}, {"010", true},  {"400", true}, {"410", true}, {"401", false},
        {"402", true},  {"700", false}, {"701", true}, {"801", true}, {"601", false}, {"901", false}};
    for (auto [package, has] : lockout_cases) {
        test::set_package(package);
        EXPECT_EQ(PackageHasRxLockout() != 0, has) << package;
    }
}

TEST_F(PackageTests, SelcallModes) {
    // For a selcall package the middle digit sets the alarm and the last digit the opening mode.
    // In 522 the alarm repeats and identities are hidden, yet the alarm sequence is still shown,
    // because it depends on the alarm digit alone.
    test::set_package("522");
    EXPECT_EQ(SelcallOpensOnCall(), 0);
    EXPECT_NE(StandardSelcallNoIdentities(), 0);
    EXPECT_EQ(ShowStandardIdentities(), 0);
    EXPECT_NE(ShowStandardAlarmSequence(), 0);
    EXPECT_NE(SelcallAlarmRepeat(), 0);
    test::set_package("520");
    EXPECT_NE(SelcallOpensOnCall(), 0);
    EXPECT_NE(ShowStandardIdentities(), 0);
    // A middle digit of 9 turns on both single shot and repeat, so the two are not exclusive.
    test::set_package("499");
    EXPECT_NE(SelcallAlarmSingleShot(), 0);
    EXPECT_NE(SelcallAlarmRepeat(), 0);
    EXPECT_EQ(SelcallAlarmOff(), 0);
    test::set_package("911");
    EXPECT_NE(SelcallAlwaysOpen(), 0);
    EXPECT_EQ(EnhancedSelcallNoIdentities(), 0);
    test::set_package("902");
    EXPECT_NE(EnhancedSelcallNoIdentities(), 0);
    EXPECT_EQ(ShowEnhancedIdentities(), 0);
    EXPECT_NE(SelcallAlarmOff(), 0);
    test::set_package("102");  // not a selcall package: none of the selcall modes
    // The bitwise OR is 0 only if all three results are 0, whichever true value each one uses.
    EXPECT_EQ(SelcallAlarmRepeat() | SelcallOpensOnCall() | StandardSelcallNoIdentities(), 0);
}

// The tests that read the option digits, for every package digit and the option digits
// that matter, with the RX lockout and economiser flags clear. Each string holds, in
// order: economiser, RX lockout, opens on call, always open, Standard no identities,
// Enhanced no identities, show Standard identities, show Enhanced identities, alarm off,
// alarm single shot, alarm repeat, show Standard alarm sequence.
TEST_F(PackageTests, OptionDigitTable) {
    // Each entry is the middle and last digit together, and its place here is the column index
    // into the strings below.
    const char* const options[6] = {"00", "01", "10", "20", "22", "99"};
    const char* const none[6] = {"000000000000", "000000000000", "000000000000",
                                 "000000000000", "000000000000", "000000000000"};
    const char* const plain[6] = {"000000000000", "100000000000", "010000000000",
                                  "000000000000", "000000000000", "000000000000"};
    // For 22, "010010000011" reads as RX lockout, no Standard identities, alarm repeat and the
    // Standard alarm sequence. For 99 the lockout is '0' only because its flag is clear. No line
    // in this test clears the flags, so the table relies on the fixture's starting state.
    const char* const standard_selcall[6] = {"011000101000", "000100101000", "011000100101",
                                             "011000100011", "010010000011", "000000100111"};
    const char* const lockout_on_01[6] = {"000000000000", "010000000000", "000000000000",
                                          "000000000000", "000000000000", "000000000000"};
    // Matches the Standard selcall rows except that the identity results move to their Enhanced
    // columns and the last column, the Standard alarm sequence, stays '0'.
    const char* const enhanced_selcall[6] = {"011000011000", "000100011000", "011000010100",
                                             "011000010010", "010001000010", "000000010110"};
    const char* const* const expected[10] = {plain,         plain,         plain,           plain,
                                             standard_selcall, standard_selcall, none,
                                             lockout_on_01, lockout_on_01, enhanced_selcall};
    auto bit = [](int16_t v) { return v != 0 ? '1' : '0'; };
    for (char d = '0'; d <= '9'; ++d)
        for (int o = 0; o < 6; ++o) {
            // The digit has to become a string first, since adding a char to a char pointer would
            // move the pointer instead of joining text.
            const std::string package = std::string(1, d) + options[o];
            test::set_package(package);
            const std::string got = {bit(PackageHasEconomiser()),       bit(PackageHasRxLockout()),
                                     bit(SelcallOpensOnCall()),         bit(SelcallAlwaysOpen()),
                                     bit(StandardSelcallNoIdentities()), bit(EnhancedSelcallNoIdentities()),
                                     bit(ShowStandardIdentities()),     bit(ShowEnhancedIdentities()),
                                     bit(SelcallAlarmOff()),            bit(SelcallAlarmSingleShot()),
                                     bit(SelcallAlarmRepeat()),         bit(ShowStandardAlarmSequence())};
            EXPECT_EQ(got, expected[d - '0'][o]) << "package " << package;
        }
}

TEST_F(PackageTests, SecondSystemAndFrenchFlag) {
    test::set_package("900");
    EXPECT_EQ(SequencesUseSecondSystem(), 0);
    // The bracketed part is what the Enhanced package reacts to here: the result was 0 before this
    // text was stored. The text stays in place for package 500, where the answer is 0 again.
    enhanced::ptt_release_sequence().text().assign("12(34)");
    EXPECT_NE(SequencesUseSecondSystem(), 0);
    test::set_package("500");  // a Standard set never shows the second system
    EXPECT_EQ(SequencesUseSecondSystem(), 0);
    EXPECT_EQ(FieldNeverShown(), 0);
    EXPECT_EQ(FrenchSystemShown(), 0);
    // Still on package 500, so the French system depends on its flag and not on an Enhanced
    // package.
    enhanced::french_system_enabled().flag().value = 0xFFFF;
    EXPECT_NE(FrenchSystemShown(), 0);
}

}  // namespace
}  // namespace quillon
