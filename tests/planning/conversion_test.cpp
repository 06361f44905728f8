/*
 * Carries parameter sets between the Enhanced and the Standard tables in both directions and
 * compares what arrives. A test writes values into one table, runs a conversion and reads the
 * other; the tables keep their contents between steps, so a later step sees what an earlier one
 * left. The argument of convert_to_standard, together with the package in the order code, decides
 * whether the selcall texts are converted, which is why many tests set package 500 first.
 * selcall_to_enhanced carries the selcall values back and can be run on its own. The last tests
 * cover the question asked about the hardware type and the command that converts from a page.
 */
#include "planning/conversion.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "shell/commands.h"
#include "shell/page_machine.h"
#include "support/harness.h"
#include "support/message_log.h"
#include "support/order_code.h"

namespace quillon {
namespace {

// Returns the text with its trailing blanks, so expected values must have the full field width.
std::string text_in(const ParamDef& row) { return std::string(row.text().text()); }
// Fills up to the field width with blanks; a string longer than the width would be cut by resize.
std::string padded(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
}

using Conversion = test::MessageLogTest;

// The first package digit is mapped 6 to 0, 7 to 1, 8 to 2 and 9 to 5. The digits named in the
// rows are the two option digits after it: 801 becomes 210 because the lockout goes into the
// middle digit, and 800 with the economiser becomes 201. The letter changes too, K to L and J to
// H.
TEST_F(Conversion, StandardOrderCodeFromEnhanced) {
    struct Case {
        const char* enhanced;
        bool economiser;
        const char* standard;
    } cases[] = {
        {"01.K1801.SAHAH0.00.00", false, "01.L1210.SAHAH0.00.00"},  // RX lockout into the first digit
        {"01.K1801.SAHAH0.00.00", true, "01.L1210.SAHAH0.00.00"},
        {"01.H1800.SAHAH0.00.00", true, "01.H1201.SAHAH0.00.00"},  // economiser into the second
        {"01.H1800.SAHAH0.00.00", false, "01.H1200.SAHAH0.00.00"},
        {"02.J1700.STBTB0.00.TB", false, "02.H1100.STBTB0.00.TB"},
        {"01.J1705.SAHAH0.00.00", true, "01.H1105.SAHAH0.00.00"},  // other option digits stay
        {"01.H1655.SAHAH0.00.00", true, "01.H1051.SAHAH0.00.00"},
        {"01.H1923.SAHAH0.00.00", true, "01.H1523.SAHAH0.00.00"},  // 9 becomes 5, digits unchanged
        {"01.L1512.SAHAH0.00.00", true, "01.L1512.SAHAH0.00.00"},  // a Standard code stays as it is
    };
    for (const Case& c : cases) {
        test::set_order_code(c.enhanced);
        // Both inputs are set anew in each round, because the flag would otherwise carry over from
        // the previous row.
        enhanced::economiser_fitted().flag().value = c.economiser ? FLAG_SET : 0;
        standard_order_code_from_enhanced();
        EXPECT_EQ(text_in(standard::order_code()), c.standard) << c.enhanced;
        // Skipping five characters of "01.L1210..." leaves the package 210, so the product code
        // must read 511210.
        EXPECT_EQ(text_in(standard::product_id_code()), "511" + std::string(c.standard + 5, 3)) << c.enhanced;
        // The Enhanced order code is input here and must come through unchanged.
        EXPECT_EQ(text_in(enhanced::order_code()), c.enhanced);
    }
}

// The timer is reduced to one of four choices, with steps at 1, 45 and 90, and each choice has one
// fixed value on the way back. The trip therefore loses detail: 44 gives choice 1 and returns as
// 30, 89 gives choice 2 and returns as 60. A returned value lies in the range of its own choice,
// so converting it again does not move it further.
TEST_F(Conversion, TransmissionTimerRoundTrip) {
    struct Case {
        uint16_t timer;
        int limit;
        uint16_t back;
    } cases[] = {{0, 0, 0}, {1, 1, 30}, {44, 1, 30}, {45, 2, 60}, {89, 2, 60}, {90, 3, 120}, {255, 3, 120}};
    for (auto [timer, limit, back] : cases) {
        enhanced::transmission_timer().number().value = timer;
        convert_to_standard(0);
        EXPECT_EQ(standard::transmission_time_limit().choice().index, limit) << timer;
        convert_to_enhanced();
        EXPECT_EQ(enhanced::transmission_timer().number().value, back) << timer;
    }
}

// Durations up to 4 give index 0, 5 to 7 index 1, and 8 to 254 index 2, which return as 4, 7 and
// 10. 255 is kept apart with index 3 and survives the trip, while its neighbour 254 comes back as
// 10.
TEST_F(Conversion, EncodeToneDurationRoundTrip) {
    struct Case {
        uint16_t duration;
        int index;
        uint16_t back;
    } cases[] = {{10, 2, 10}, {8, 2, 10}, {7, 1, 7}, {5, 1, 7}, {4, 0, 4}, {1, 0, 4}, {254, 2, 10}, {255, 3, 255}};
    for (auto [duration, index, back] : cases) {
        enhanced::encode_tone_duration().number().value = duration;
        convert_to_standard(0);
        EXPECT_EQ(standard::encode_tone_duration().choice().index, index) << duration;
        convert_to_enhanced();
        EXPECT_EQ(enhanced::encode_tone_duration().number().value, back) << duration;
    }
}

// Several pairs differ in kind between the tables: the transmit inhibit and the call alerts are
// choices on the Enhanced side but flags on the Standard side, so index 4 arrives merely as set.
// The backlight choice is split over two flags.
TEST_F(Conversion, SharedPairsAreCopiedBothWays) {
    enhanced::tcxo_frequency().choice().set_index(2);
    enhanced::alarm_type().choice().set_index(2);
    enhanced::customisation().choice().set_index(0);
    enhanced::synth_ref_division().number().value = 1024;
    enhanced::economiser_live_time().number().value = 29;
    enhanced::economiser_dead_time().number().value = 15;
    enhanced::open_channel_on_ptt().flag().value = FLAG_SET;
    enhanced::low_power().flag().value = 255;
    enhanced::use_busy_symbol().flag().value = 0;
    enhanced::tx_inhibit().choice().set_index(4);
    enhanced::call_alerts().choice().set_index(1);
    enhanced::backlight().choice().set_index(1);
    convert_to_standard(0);
    EXPECT_EQ(standard::tcxo_frequency().choice().index, 2);
    EXPECT_EQ(standard::alarm_type().choice().index, 2);
    EXPECT_EQ(standard::customisation().choice().index, 0);
    EXPECT_EQ(standard::synth_ref_division().number().value, 1024);
    EXPECT_EQ(standard::economiser_live_time().number().value, 29);
    EXPECT_EQ(standard::economiser_dead_time().number().value, 15);
    EXPECT_TRUE(standard::open_channel_with_ptt().flag().is_set());
    EXPECT_TRUE(standard::tx_power_save().flag().is_set());
    EXPECT_FALSE(standard::busy_display().flag().is_set());
    EXPECT_TRUE(standard::tx_inhibit().flag().is_set());
    EXPECT_TRUE(standard::call_alerts().flag().is_set());
    EXPECT_FALSE(standard::backlite_on_ptt().flag().is_set());
    EXPECT_TRUE(standard::backlite_on_keypress().flag().is_set());

    // From here the Standard values left by the first conversion are the input, apart from those
    // changed below. The keypress backlight flag is still set from choice 1, so adding the PTT
    // flag must give choice 3.
    standard::key_beeps().flag().value = FLAG_SET;
    standard::economiser_dead_time().number().value = 40;
    standard::backlite_on_ptt().flag().value = FLAG_SET;
    standard::call_alerts().flag().value = 0;
    // The 50 is there to be overwritten: the conversion back puts 8 into the duration.
    enhanced::call_alert_duration().number().value = 50;
    convert_to_enhanced();
    EXPECT_TRUE(enhanced::key_beeps().flag().is_set());
    EXPECT_EQ(enhanced::economiser_dead_time().number().value, 40);
    EXPECT_EQ(enhanced::backlight().choice().index, 3);
    EXPECT_EQ(enhanced::call_alerts().choice().index, 0);
    EXPECT_EQ(enhanced::call_alert_duration().number().value, 8);
    EXPECT_EQ(enhanced::tcxo_frequency().choice().index, 2);
}

// The choice works as two bits, PTT worth 2 and keypress worth 1; choice 2 sets the PTT flag and
// leaves the keypress flag clear.
TEST_F(Conversion, BacklightBothWays) {
    const bool ptt[4] = {false, false, true, true};
    const bool key[4] = {false, true, false, true};
    for (int i = 0; i < 4; ++i) {
        enhanced::backlight().choice().set_index(i);
        convert_to_standard(0);
        EXPECT_EQ(standard::backlite_on_ptt().flag().is_set(), ptt[i]) << i;
        EXPECT_EQ(standard::backlite_on_keypress().flag().is_set(), key[i]) << i;
        // Clearing the choice first makes sure that the value read below was rebuilt from the two
        // flags and is not the one set at the top of the loop.
        enhanced::backlight().choice().set_index(0);
        convert_to_enhanced();
        EXPECT_EQ(enhanced::backlight().choice().index, i);
    }
}

TEST_F(Conversion, EnhancedFromStandardPackage) {
    // With the inhibit flag set, the first package digit selects the Enhanced choice: 5 and 9 give
    // 5, 4 gives 2, 1 gives 4 and 0 gives 1. A clear flag gives 0 whatever the package, as the
    // last row shows for 500. Package 900 also marks the larger EEPROM.
    struct Case {
        const char* package;
        bool inhibit;
        int tx_inhibit;
        bool double_eeprom;
    } cases[] = {{"500", true, 5, false}, {"400", true, 2, false}, {"100", true, 4, false},
                 {"000", true, 1, false}, {"900", true, 5, true},  {"500", false, 0, false}};
    for (const Case& c : cases) {
        // The package is taken from the Standard product code, so no order code has to be set:
        // 511400 puts 400 into the Enhanced order code and makes the Enhanced product code
        // 61040000.
        standard::product_id_code().text().assign(std::string("511") + c.package);
        standard::tx_inhibit().flag().value = c.inhibit ? FLAG_SET : 0;
        convert_to_enhanced();
        EXPECT_EQ(text_in(enhanced::order_code()).substr(5, 3), c.package);
        EXPECT_EQ(text_in(enhanced::product_id_code()), std::string("610") + c.package + "00");
        EXPECT_EQ(enhanced::tx_inhibit().choice().index, c.tx_inhibit) << c.package;
        EXPECT_EQ(enhanced::eeprom_size().flag().is_set(), c.double_eeprom) << c.package;
    }
    // The Standard choice is an index into these times; index 2, for instance, must arrive as the
    // number 50.
    const uint16_t link[4] = {0, 15, 50, 100};
    for (int i = 0; i < 4; ++i) {
        standard::link_establishment_time().choice().set_index(i);
        convert_to_enhanced();
        EXPECT_EQ(enhanced::link_establishment_time().number().value, link[i]);
    }
}

// An identity is converted whole or blanked, except that a character such as F is simply left out:
// 1F2E3 keeps its E and becomes 12E3. Blanking fills the eight characters of the Standard field,
// so no earlier identity remains in it.
TEST_F(Conversion, IdentitiesToStandard) {
    struct Case {
        const char* enhanced;
        const char* standard;
    } cases[] = {
        {"1234567", "1234567 "},     // seven digits and a space
        {"12345678", "        "},    // eight are too many for a Standard set
        {"123M", "        "},        // message digits cannot be converted
        {"12W", "        "},
        {"1F2E3", "12E3    "},       // F is no tone digit
        {"                1", "        "},  // past the sixteen characters looked at
    };
    test::set_package("500");
    for (auto [from, to] : cases) {
        enhanced::individual_identity().text().assign(from);
        enhanced::remote_reset_identity().text().assign(from);
        // Without the 1 the identities would not be converted at all, and the package 500 set
        // above is needed for the same reason.
        convert_to_standard(1);
        EXPECT_EQ(text_in(standard::individual_identity()), to) << from;
        EXPECT_EQ(text_in(standard::remote_reset_identity()), to) << from;
    }
}

// A single V inside a sequence is dropped, so 12V45 arrives as 1245, while 1V2V3V and 1L2L3L blank
// the whole field. The conversion also writes to its source side: the release sequence and the
// group identities are wiped in the Enhanced table, so their contents cannot be recovered from
// there afterwards.
TEST_F(Conversion, SequencesToStandard) {
    test::set_package("500");
    enhanced::alarm_sequence().text().assign("12V45");
    enhanced::call_acknowledge_sequence().text().assign("1V2V3V");
    enhanced::ptt_press_sequence().text().assign("1L2L3L");
    enhanced::ptt_release_sequence().text().assign("12345");
    enhanced::group_call_identity().text().assign("999");
    enhanced::group_reset_identity().text().assign("888");
    convert_to_standard(1);
    EXPECT_EQ(text_in(standard::alarm_sequence()), padded("1245", 16));
    EXPECT_EQ(text_in(standard::call_acknowledge_sequence()), padded("", 16));
    EXPECT_EQ(text_in(standard::ptt_press_sequence()), padded("", 16));
    // The Enhanced-only texts are cleared.
    EXPECT_EQ(text_in(enhanced::ptt_release_sequence()), padded("", 26));
    EXPECT_EQ(text_in(enhanced::group_call_identity()), padded("", 17));
    EXPECT_EQ(text_in(enhanced::group_reset_identity()), padded("", 17));
}

// The V is taken out of its place and one V per status digit is put at the end: with a status
// length of 1, 12V34 becomes 1234V. A text that comes out blank gets no V.
TEST_F(Conversion, StatusDigitsFollowTheCopiedSendAndResetAcknowledge) {
    test::set_package("500");
    enhanced::status_length().choice().set_index(1);
    enhanced::send_sequence().text().assign("12V34");
    enhanced::remote_reset_acknowledge().text().assign("9V");
    convert_to_standard(1);
    EXPECT_EQ(text_in(standard::send_sequence()), padded("1234V", 18));
    EXPECT_EQ(text_in(standard::remote_reset_acknowledge()), padded("9V", 18));

    // The send text is built afresh and not extended: the 1234V of the first run must turn into
    // 1234VV, not 1234VVV.
    enhanced::status_length().choice().set_index(2);
    enhanced::remote_reset_acknowledge().text().assign("1V2V3V");  // blanked, nothing appended
    convert_to_standard(1);
    EXPECT_EQ(text_in(standard::send_sequence()), padded("1234VV", 18));
    EXPECT_EQ(text_in(standard::remote_reset_acknowledge()), padded("", 18));
}

TEST_F(Conversion, CopyToneDigitsLooksAtEighteenCharactersForSequences) {
    TextValue source{26, "(1)           23456  "};
    // The X filling exposes any position the copy fails to blank after the last digit.
    TextValue dest{18, "XXXXXXXXXXXXXXXXXX"};
    copy_tone_digits(source, dest, 18);  // the 6 lies beyond the 18th character
    EXPECT_EQ(std::string(dest.text()), padded("12345", 18));
    copy_tone_digits(TextValue{26, "123456789"}, dest, 18);  // more than seven: blank
    EXPECT_EQ(std::string(dest.text()), padded("", 18));
    // A limit of 2 ends the copy after 12, yet the destination is still blanked to its full width
    // of 18.
    copy_tone_digits(TextValue{26, "1234"}, dest, 2);
    EXPECT_EQ(std::string(dest.text()), padded("12", 18));
}

// The skipped cases are recognised by the Standard identity keeping its old text. Package 100 with
// the flag and package 500 without it both leave 01234567 in place; package 500 with the flag lets
// 1234 through.
TEST_F(Conversion, SelcallNeedsAStandardSelcallPackageAndTheFlag) {
    enhanced::individual_identity().text().assign("1234");
    test::set_package("100");
    convert_to_standard(1);
    EXPECT_EQ(text_in(standard::individual_identity()), "01234567");
    test::set_package("500");
    convert_to_standard(0);
    EXPECT_EQ(text_in(standard::individual_identity()), "01234567");
    convert_to_standard(1);
    EXPECT_EQ(text_in(standard::individual_identity()), "1234    ");
    // The order code conversion turns a leading 9 into 5, but this check sees the 9 itself, so
    // 4321 is not carried over and 1234 stays.
    test::set_package("900");
    enhanced::individual_identity().text().assign("4321");
    convert_to_standard(1);
    // The package tests read the working order code, and 9xx is no Standard selcall package.
    EXPECT_EQ(text_in(standard::individual_identity()), "1234    ");
    EXPECT_TRUE(log_->shown().empty()) << log_->dump();
}

TEST_F(Conversion, ToneSystemAndStatusDigitsTheStandardSetCannotHold) {
    test::set_package("500");
    // Tone systems up to 7 pass unchanged and higher ones fall back to 0; status lengths above 2
    // are cut to 2. Each replacement brings its own warning, so the row with system 9 and length 3
    // expects two.
    struct Case {
        int system, std_system;
        int length, std_length;
        int warnings;
    } cases[] = {{7, 7, 2, 2, 0}, {8, 0, 0, 0, 1}, {9, 0, 3, 2, 2}, {0, 0, 4, 2, 1}};
    for (const Case& c : cases) {
        enhanced::selcall_tone_system().choice().set_index(c.system);
        enhanced::status_length().choice().set_index(c.length);
        // Emptied in each round, since the number of messages is compared with this row alone.
        log_->clear();
        // One key is queued per expected warning. Together with the check that none remain, this
        // shows that each warning takes exactly one key.
        keys(std::string(static_cast<size_t>(c.warnings), ' '));
        convert_to_standard(1);
        EXPECT_EQ(standard::selcall_tone_system().choice().index, c.std_system) << c.system;
        EXPECT_EQ(standard::status_digits().choice().index, c.std_length) << c.length;
        EXPECT_EQ(static_cast<int>(log_->shown().size()), c.warnings) << log_->dump();
        EXPECT_EQ(keyboard_.remaining(), 0u);
        EXPECT_EQ(log_->saw("Selected tone system is not available in standard mode"), c.system > 7);
        EXPECT_EQ(log_->saw("Only 2 status digits are allowed in standard mode"), c.length > 2);
    }
}

// The text is read as hexadecimal and reduced to one byte: 1234 leaves 0x34, and reading 12G stops
// at the G with 0x12. Going back always writes two digits after two blanks, so an empty text
// becomes 0 and would return as 00, not as blanks.
TEST_F(Conversion, SwitchOnStatusDigitsBothWays) {
    test::set_package("500");
    struct Case {
        const char* text;
        uint16_t number;
    } cases[] = {{"  1F", 0x1F}, {"  FF", 0xFF}, {"    ", 0}, {" 12G", 0x12}, {"1234", 0x34}};
    for (auto [text, number] : cases) {
        enhanced::switch_on_status_digits().text().assign(text);
        convert_to_standard(1);
        EXPECT_EQ(standard::switch_on_status_digits().number().value, number) << text;
    }
    for (auto [number, text] : {std::pair<uint16_t, const char*>{255, "  FF"}, {0x0F, "  0F"}, {0, "  00"}}) {
        standard::switch_on_status_digits().number().value = number;
        selcall_to_enhanced();
        EXPECT_EQ(text_in(enhanced::switch_on_status_digits()), text) << number;
    }
}

// The fields are longer than what is carried: from 123456789ABC the first eight characters arrive
// and the rest of the 26 is blank.
TEST_F(Conversion, SelcallToEnhancedKeepsEightCharacters) {
    standard::send_sequence().text().assign("123456789ABC");
    standard::remote_reset_acknowledge().text().assign("1234567890ABCDEF12");
    standard::individual_identity().text().assign("76543210");
    // Filling all 17 characters beforehand shows that the positions after the copied eight are
    // blanked and keep none of the old ones.
    enhanced::individual_identity().text().assign("11111111111111111");
    standard::selcall_tone_system().choice().set_index(5);
    standard::status_digits().choice().set_index(2);
    selcall_to_enhanced();
    EXPECT_EQ(text_in(enhanced::send_sequence()), padded("12345678", 26));
    EXPECT_EQ(text_in(enhanced::remote_reset_acknowledge()), padded("12345678", 26));
    EXPECT_EQ(text_in(enhanced::individual_identity()), padded("76543210", 17));
    EXPECT_EQ(enhanced::selcall_tone_system().choice().index, 5);
    EXPECT_EQ(enhanced::status_length().choice().index, 2);
}

// The full conversion starts from the Standard fitted flag and marks both tables for each channel.
TEST_F(Conversion, SelcallUsedTablesFollowSelcallFitted) {
    standard::selcall_fitted().flag().value = FLAG_SET;
    convert_to_enhanced();
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        EXPECT_EQ(enhanced::selcall_used_1().flag_table().flags[c], 0xFF);
        EXPECT_EQ(enhanced::selcall_used_2().flag_table().flags[c], 0xFF);
    }
    // The Standard flag is still set at this point, so the zero below shows that
    // selcall_to_enhanced goes by the Enhanced flag when it is called directly.
    enhanced::selcall_fitted().flag().value = 0;
    selcall_to_enhanced();
    EXPECT_EQ(enhanced::selcall_used_2().flag_table().flags[19], 0);
}

// The question depends on package and type together: package 700 with type 3 asks, while type 8
// with the same package, or package 100 with type 2, passes without asking. A refusal returns 0;
// consent returns -1, the same result as when there is nothing to ask.
TEST_F(Conversion, HardwareTypeAsksBeforeAnEnhancedSetBecomesStandard) {
    auto& type = enhanced::hardware_type().choice();
    test::set_package("700");
    type.set_index(3);
    keys("N");
    EXPECT_EQ(check_hardware_type(enhanced::hardware_type()), 0);
    keys("Y");
    EXPECT_EQ(check_hardware_type(enhanced::hardware_type()), -1);
    EXPECT_TRUE(log_->saw("Some Enhanced parameters may be modified or lost during conversion to Standard mode. "
                          "Press 'Y' to proceed with the conversion."))
        << log_->dump();
    EXPECT_EQ(log_->shown().size(), 1u);  // the same question, recorded once

    // No key is queued for the two calls that follow, and the empty log at the end proves that
    // neither put a question.
    log_->clear();
    type.set_index(8);
    EXPECT_EQ(check_hardware_type(enhanced::hardware_type()), -1);
    test::set_package("100");
    type.set_index(2);
    EXPECT_EQ(check_hardware_type(enhanced::hardware_type()), -1);
    EXPECT_TRUE(log_->shown().empty()) << log_->dump();
}

// The same command works in both directions, choosing by the current radio type: index 2 goes to 1
// and fills the Standard table, and the second run finds index 1 and goes back to 2.
TEST_F(Conversion, ChangeTypeSwitchesRadioTypeAndRedrawsThePage) {
    const CommandDef& change = command(CMD_CHANGE_TYPE);
    // Stops the test here if the command has no operation, as the calls below go through this
    // pointer.
    ASSERT_NE(change.operation, nullptr);
    const PageDef page = page_def(PAGE_CHANNEL_DATA);
    auto& radio = enhanced::radio_type().choice();

    radio.set_index(2);  // HQ521 becomes an HQ520 with the Standard picture filled
    test::set_order_code("01.K1801.SAHAH0.00.00");
    EXPECT_EQ(change.operation(page).number, PAGE_CHANNEL_DATA);
    EXPECT_EQ(radio.index, 1);
    EXPECT_EQ(text_in(standard::order_code()), "01.L1210.SAHAH0.00.00");
    EXPECT_EQ(current_page(), PAGE_CHANNEL_DATA);
    EXPECT_TRUE(row_contains(1, "HQ520 Channel Data")) << screen_dump();

    // Anything else becomes an HQ521 with the Enhanced values taken from the Standard ones.
    standard::product_id_code().text().assign("511400");
    standard::individual_identity().text().assign("13579");
    change.operation(page);
    EXPECT_EQ(radio.index, 2);
    // Just the package is replaced in the Enhanced order code: 801 becomes 400 from the product
    // code 511400, while the letter K and the band part stay as set earlier.
    EXPECT_EQ(text_in(enhanced::order_code()), "01.K1400.SAHAH0.00.00");
    EXPECT_EQ(text_in(enhanced::individual_identity()), padded("13579", 17));
    EXPECT_TRUE(row_contains(1, " Standard ")) << screen_dump();
}

}  // namespace
}  // namespace quillon
