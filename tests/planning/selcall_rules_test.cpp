/*
 * Drives the Selcall planning rules directly on the parameter rows, without a real screen. A test
 * writes text, choices and numbers into Standard or Enhanced rows, calls the check or change
 * handler with a field built by field_of, then reads back the rows the handler derives. The rows
 * are reached through global accessors and keep their values from one case to the next, so a loop
 * sets each input its handler depends on, or relies on the order of its cases on purpose. Redraws
 * are logged through the field's display hook in a list that SetUp empties.
 */
#include "planning/selcall_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/page_types.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "planning/message_box_fixture.h"
#include "planning/param_checks.h"
#include "shell/page_machine.h"
#include "support/order_code.h"

namespace quillon {
namespace {

// The rows whose fields were drawn again, in order.
std::vector<const ParamDef*> redrawn;
// Stores the row's address, so expectations compare which row was redrawn and in what order, not
// what was drawn.
void record_redraw(const FieldDef& field) { redrawn.push_back(field.param); }

FieldDef field_of(const ParamDef& row, PageId page) {
    FieldDef f;
    f.param = &row;
    f.window = page;
    f.display = record_redraw;
    return f;
}

class SelcallRules : public test::MessageBoxTest {
protected:
    // The list lives at namespace scope and outlives the fixture, so without the clear a test
    // would still see redraws from the one before it.
    void SetUp() override {
        MessageBoxTest::SetUp();
        redrawn.clear();
    }
    static std::string text(const ParamDef& row) { return std::string(row.text().text()); }
    // The text as the row holds it: filled out with spaces to its width.
    static std::string padded(const ParamDef& row, std::string s) {
        // Resize also cuts text longer than the row, so the result has the row's width in either
        // case.
        s.resize(static_cast<size_t>(row.text().capacity()), ' ');
        return s;
    }
    static void set(const ParamDef& row, std::string_view s) { row.text().assign(s); }
    static uint16_t status_digits() { return standard::status_digits().choice().index; }
    static uint16_t switch_on() { return standard::switch_on_status_digits().number().value; }
};

struct SelcallCheckCase {
    const ParamDef* row;
    const char* text;
    std::string box;  // "" when accepted
};

TEST_F(SelcallRules, ChecksOfIdentitiesAndSequences) {
    // The limits differ by table and row. The Standard Send and Remote Reset Acknowledge rows take
    // two 'V's and the other Standard rows tried here refuse even one. Enhanced identities are
    // held to four 'M's, Enhanced sequences to two 'L's and four 'V's. "LLLVVVVVV" breaks both
    // sequence limits, and the channel digits are the ones reported.
    const SelcallCheckCase cases[] = {
        {&standard::send_sequence(), "1234VV", ""},
        {&standard::send_sequence(), "12VV3V", "Error: This identity cannot have more than 2 variable digits"},
        {&standard::remote_reset_acknowledge(), "123456789ABCDEF0VV", ""},
        {&standard::remote_reset_acknowledge(), "VVV", "Error: This identity cannot have more than 2 variable digits"},
        {&standard::alarm_sequence(), "12V", "Error: Variable digits not permitted in this identity"},
        {&standard::individual_identity(), "0123456V", "Error: Variable digits not permitted in this identity"},
        {&standard::remote_reset_identity(), "76543210", ""},
        {&standard::call_acknowledge_sequence(), "V", "Error: Variable digits not permitted in this identity"},
        {&standard::ptt_press_sequence(), "", ""},
        {&enhanced::individual_identity(), "1M2M3M4M", ""},
        {&enhanced::group_reset_identity(), "MMMMM", "Error: This identity cannot have more than 4 message digits"},
        {&enhanced::group_call_identity(), "12VVVVVLLL", ""},  // identities count only 'M'
        {&enhanced::send_sequence(), "1L2L3VVVV", ""},
        {&enhanced::ptt_release_sequence(), "LLLVVVVVV", "Error: Only 2 channel digits permitted in this sequence"},
        {&enhanced::alarm_sequence(), "12(VVVVV)", "Error: Only 4 variable digits permitted in this sequence"},
        {&enhanced::remote_reset_acknowledge(), "MMMMMMM", ""},  // sequences do not count 'M'
    };
    for (const SelcallCheckCase& c : cases) {
        SCOPED_TRACE(std::string(c.row->label) + " \"" + c.text + "\"");
        set(*c.row, c.text);
        // A key is queued just for the cases that expect a box, so that the refusal has a keypress
        // to read.
        if (!c.box.empty()) keys(" ");
        // -1 means accepted and 0 refused, so the result must not be read as an error code.
        EXPECT_EQ(validate(*c.row), c.box.empty() ? -1 : 0);
        EXPECT_EQ(box(), c.box);
        // Holds for refused text too: the check reports the fault but leaves the cursor where it
        // was.
        EXPECT_EQ(edit_position(), test::EDIT_POSITION_UNTOUCHED);
    }
}

TEST_F(SelcallRules, CountAndMessageDigits) {
    set(enhanced::send_sequence(), "1VV2V  V");
    // The count runs over the whole row and does not stop at a gap: the 'V' behind the two spaces
    // is the fourth.
    EXPECT_EQ(count_char(enhanced::send_sequence(), 'V'), 4);
    // The row is 26 wide and six characters are not spaces. The 20 counted are the two typed in
    // the middle and 18 of filling.
    EXPECT_EQ(count_char(enhanced::send_sequence(), ' '), 26 - 6);
    EXPECT_EQ(message_digits_present(), 0);
    set(enhanced::group_reset_identity(), "1234M");
    EXPECT_EQ(message_digits_present(), -1);
}

struct AppendCase {
    const char* before;
    uint16_t status_digits;
    const char* after;
};

TEST_F(SelcallRules, AppendStatusDigitsBehindTheToneDigits) {
    // Old 'V's are replaced, not added to: "12VV" with a count of 1 becomes "12V", and with 0 it
    // loses both. Positions count from 0, so 16 tone digits fill 0 to 15 and anything typed behind
    // them is dropped before the 'V's go in.
    const AppendCase cases[] = {
        {"123", 2, "123VV"},
        {"123", 1, "123V"},
        {"12VV", 1, "12V"},
        {"12VV", 0, "12"},
        {"abC", 2, "abCVV"},
        {"", 2, ""},                                       // empty stays empty
        {"123456789ABCDEF012", 1, "123456789ABCDEF0V"},    // no further than 16 and 17
        {"123456789ABCDEF0", 2, "123456789ABCDEF0VV"},
        {"VV", 2, ""},                                     // a leading 'V' counts as none
    };
    for (const ParamDef* row : {&standard::send_sequence(), &standard::remote_reset_acknowledge()})
        for (const AppendCase& c : cases) {
            SCOPED_TRACE(std::string(c.before) + " with " + std::to_string(c.status_digits));
            set(*row, c.before);
            standard::status_digits().choice().index = c.status_digits;
            append_status_digits(*row);
            // Comparing the full width also catches characters left standing behind the new end of
            // the text.
            EXPECT_EQ(text(*row), padded(*row, c.after));
        }
}

struct StatusDigitsCase {
    const char* send_before;
    const char* reset_ack_before;
    uint16_t digits_before, switch_on_before;
    const char* edited;  // the Send sequence as typed
    uint16_t digits_after, switch_on_after;
    const char* send_after;
    const char* reset_ack_after;
};

TEST_F(SelcallRules, SendSequenceSetsTheStatusDigits) {
    // The switch-on value holds one hex digit per status digit, with F where the digit is not in
    // use. Going from one to two 'V's turns 0xF3 into 0x03: the high digit comes into use as 0 and
    // the low 3 is kept. Going from two to one turns 0x45 into 0xF5, and no 'V's at all gives
    // 0xFF.
    const StatusDigitsCase cases[] = {
        {"", "5678", 0, 0xFF, "1234V", 1, 0xF0, "1234V", "5678V"},
        {"", "", 0, 0xFF, "1234V", 1, 0xF0, "1234V", ""},
        {"", "", 0, 0xFF, "12VV", 2, 0x00, "12VV", ""},
        {"", "", 1, 0xF3, "12VV", 2, 0x03, "12VV", ""},
        {"", "56V", 2, 0x45, "12V", 1, 0xF5, "12V", "56V"},
        {"", "56VV", 2, 0x45, "12", 0, 0xFF, "12", "56"},
        {"12V", "", 1, 0xF7, "12V", 1, 0xF7, "12V", ""},  // same count: left alone
        {"12", "", 2, 0x12, "", 0, 0xFF, "", ""},       // both empty
        {"12", "34", 2, 0x12, "", 2, 0x12, "", "34VV"},  // emptied while the other holds digits
        // The status 'V's end up at 16 and 17 at most.
        {"", "", 1, 0xF0, "123456789ABCDEF0 V", 1, 0xF0, "123456789ABCDEF0V", ""},
        {"", "", 0, 0xFF, "123456789ABCDEF0X ", 0, 0xFF, "123456789ABCDEF0", ""},
    };
    const ParamDef& send = standard::send_sequence();
    const ParamDef& reset_ack = standard::remote_reset_acknowledge();
    test::set_package("500");
    for (const StatusDigitsCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.edited + "\" after \"" + c.send_before + "\"");
        set(reset_ack, c.reset_ack_before);
        standard::status_digits().choice().index = c.digits_before;
        standard::switch_on_status_digits().number().value = c.switch_on_before;
        set(send, c.edited);
        // Each pass logs a redraw, so the list has to be emptied for the exact comparison below to
        // cover this case alone.
        redrawn.clear();
        standard_selcall_changed(field_of(send, PAGE_SELCALL_SEQUENCES));
        EXPECT_EQ(status_digits(), c.digits_after);
        EXPECT_EQ(switch_on(), c.switch_on_after);
        EXPECT_EQ(text(send), padded(send, c.send_after));
        EXPECT_EQ(text(reset_ack), padded(reset_ack, c.reset_ack_after));
        // The other sequence may have been rewritten as well, as when "5678" becomes "5678V", yet
        // just the edited field is redrawn.
        EXPECT_EQ(redrawn, std::vector<const ParamDef*>{&send});
    }
}

TEST_F(SelcallRules, RemoteResetAcknowledgeSetsItsFlagAndTheSendSequence) {
    const ParamDef& send = standard::send_sequence();
    const ParamDef& reset_ack = standard::remote_reset_acknowledge();
    auto& acknowledge = standard::acknowledge_remote_reset().flag();
    set(send, "4321");
    set(reset_ack, "99V");
    standard_selcall_changed(field_of(reset_ack, PAGE_SELCALL_SEQUENCES));
    EXPECT_EQ(status_digits(), 1);
    EXPECT_EQ(switch_on(), 0xF0);
    EXPECT_NE(acknowledge.value, 0);
    EXPECT_EQ(text(send), padded(send, "4321V"));
    EXPECT_EQ(redrawn, std::vector<const ParamDef*>{&reset_ack});

    // With no identities its field is not shown, so not redrawn; the values still change.
    test::set_package("522");
    set(reset_ack, "");
    redrawn.clear();
    // Send still holds "4321V", so this is not the case of both sequences being empty, which would
    // take the count to 0 and the switch-on value to 0xFF.
    standard_selcall_changed(field_of(reset_ack, PAGE_SELCALL_SEQUENCES));
    EXPECT_EQ(acknowledge.value, 0);
    EXPECT_EQ(status_digits(), 1);  // an empty sequence changes no count
    EXPECT_TRUE(redrawn.empty());
}

TEST_F(SelcallRules, OtherSequencesSetTheirFlags) {
    auto& alarm = standard::alarm_type().choice();
    set(standard::alarm_sequence(), "123");
    standard_selcall_changed(field_of(standard::alarm_sequence(), PAGE_SELCALL_SEQUENCES));
    EXPECT_EQ(alarm.index, 1);  // "Single Shot"
    // A type already chosen must survive an edit of the sequence; the handler may not force it
    // back to 1.
    alarm.index = 2;
    standard_selcall_changed(field_of(standard::alarm_sequence(), PAGE_SELCALL_SEQUENCES));
    EXPECT_EQ(alarm.index, 2);
    // Put back to 0 by hand to show that an empty sequence does not raise it to 1.
    alarm.index = 0;
    set(standard::alarm_sequence(), "");
    standard_selcall_changed(field_of(standard::alarm_sequence(), PAGE_SELCALL_SEQUENCES));
    EXPECT_EQ(alarm.index, 0);

    struct FlagRule {
        const ParamDef* sequence;
        const ParamDef* flag;
    };
    for (FlagRule r : {FlagRule{&standard::call_acknowledge_sequence(), &standard::acknowledge_ind_call()},
                       FlagRule{&standard::ptt_press_sequence(), &standard::ptt_sequence_required()}}) {
        SCOPED_TRACE(r.sequence->label);
        set(*r.sequence, "1");
        standard_selcall_changed(field_of(*r.sequence, PAGE_SELCALL_SEQUENCES));
        EXPECT_NE(r.flag->flag().value, 0);
        set(*r.sequence, " 1");
        // A leading space makes the sequence count as empty, even though a digit follows it.
        standard_selcall_changed(field_of(*r.sequence, PAGE_SELCALL_SEQUENCES));
        EXPECT_EQ(r.flag->flag().value, 0);
    }

    // An identity changes nothing, not even with both status sequences empty.
    standard::status_digits().choice().index = 2;
    // Values that would show a wrong recount: two empty status sequences would give 0 and 0xFF,
    // and counting the single 'V' of the identity would give 1 and 0xF2.
    standard::switch_on_status_digits().number().value = 0x12;
    set(standard::individual_identity(), "1234V");
    standard_selcall_changed(field_of(standard::individual_identity(), PAGE_SELCALL_SEQUENCES));
    EXPECT_EQ(status_digits(), 2);
    EXPECT_EQ(switch_on(), 0x12);
    // Nothing has cleared the list since SetUp, so this covers the alarm and flag edits above as
    // well.
    EXPECT_TRUE(redrawn.empty());
}

TEST_F(SelcallRules, StandardStatusDigitsChoice) {
    struct Case {
        uint16_t digits, switch_on_before, switch_on_after;
        const char* send_after;
    };
    // Here the choice drives the sequences instead of the other way round. Choosing 2 with 0xFF
    // keeps 0xFF, whereas typing two 'V's into Send turns 0xFF into 0x00.
    const Case cases[] = {
        {0, 0x12, 0xFF, "123"},
        {1, 0x12, 0xF2, "123V"},
        {2, 0x12, 0x12, "123VV"},
        {2, 0xFF, 0xFF, "123VV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        set(standard::send_sequence(), "123V");
        set(standard::remote_reset_acknowledge(), "");
        standard::status_digits().choice().index = c.digits;
        standard::switch_on_status_digits().number().value = c.switch_on_before;
        status_digits_changed(field_of(standard::status_digits(), PAGE_SELCALL_OPTIONS));
        EXPECT_EQ(switch_on(), c.switch_on_after);
        EXPECT_EQ(text(standard::send_sequence()), padded(standard::send_sequence(), c.send_after));
        EXPECT_EQ(text(standard::remote_reset_acknowledge()), padded(standard::remote_reset_acknowledge(), ""));
    }
}

TEST_F(SelcallRules, EnhancedStatusLength) {
    struct Case {
        uint16_t length;
        const char* before;
        const char* after;
    };
    // The status digits sit at the right of a four-character text. Positions left of the chosen
    // length are blanked, and blanks inside it become '0' while digits stay: with length 3, "1 3 "
    // loses its 1 and becomes " 030".
    const Case cases[] = {
        {2, "    ", "  00"}, {4, "  12", "0012"}, {0, "1234", "    "},
        {1, "12 4", "   4"}, {3, "1 3 ", " 030"},
    };
    const ParamDef& digits = enhanced::switch_on_status_digits();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        set(digits, c.before);
        enhanced::status_length().choice().index = c.length;
        status_digits_changed(field_of(enhanced::status_length(), PAGE_SELCALL_OPTIONS));
        EXPECT_EQ(text(digits), c.after);
    }
}

TEST_F(SelcallRules, IdentityDecodeLengthsAndMessageDigits) {
    struct Case {
        const ParamDef* identity;
        const char* text;
        size_t item;
        uint16_t length;
        bool message_digits;
    };
    // The order matters: the fourth case relies on the 'M' the third left in the group call, and
    // the fifth removes it. A length ends at the first space, so "12M4 678" counts 4.
    const Case cases[] = {
        {&enhanced::individual_identity(), "12345", 0, 5, false},
        {&enhanced::remote_reset_identity(), "12345678901234567", 1, 17, false},
        {&enhanced::group_call_identity(), "12M4 678", 2, 4, true},
        {&enhanced::group_reset_identity(), "", 3, 0, true},  // the group call still holds an 'M'
        {&enhanced::group_call_identity(), "1234", 2, 4, false},
    };
    auto& lengths = enhanced::decode_lengths().word_list().items;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.identity->label) + " \"" + c.text + "\"");
        set(*c.identity, c.text);
        // A value no case expects, so a length that was never written cannot pass, not even the 0
        // of the empty identity.
        lengths[c.item] = 99;
        enhanced_identity_changed(field_of(*c.identity, PAGE_SELCALL_SEQUENCES));
        EXPECT_EQ(lengths[c.item], c.length);
        EXPECT_EQ(enhanced::message_digits_used().flag().value, c.message_digits ? FLAG_SET : 0);
    }
}

TEST_F(SelcallRules, EnhancedSequenceCutAndEncodeBits) {
    const ParamDef& send = enhanced::send_sequence();
    const ParamDef& release = enhanced::ptt_release_sequence();
    auto& used = enhanced::encode_sequence_used().number().value;
    set(send, "1(234)56789012345678901234");
    enhanced_sequence_changed(field_of(send, PAGE_SELCALL_SEQUENCES));
    EXPECT_EQ(text(send), padded(send, "1(234)567890123456789"));  // 19 and the two brackets
    EXPECT_EQ(used, 0x01);
    set(release, "12345678901234567890123456");
    enhanced_sequence_changed(field_of(release, PAGE_SELCALL_SEQUENCES));
    EXPECT_EQ(text(release), padded(release, "1234567890123456789"));
    // Each sequence owns one bit: Send has 0x01 and PTT release 0x20. Setting the second must keep
    // the first, hence 0x21.
    EXPECT_EQ(used, 0x21);
    set(send, " 1");
    enhanced_sequence_changed(field_of(send, PAGE_SELCALL_SEQUENCES));
    // The leading space makes Send count as unused, which clears its own bit and leaves the one
    // for PTT release.
    EXPECT_EQ(used, 0x20);
    // Redrawn only while the Selcall Sequences page is on screen.
    EXPECT_TRUE(redrawn.empty());
    set_current_page(PAGE_SELCALL_SEQUENCES);
    enhanced_sequence_changed(field_of(release, PAGE_SELCALL_SEQUENCES));
    EXPECT_EQ(redrawn, std::vector<const ParamDef*>{&release});
}

TEST_F(SelcallRules, AllSixSequencesNormalised) {
    const ParamDef* const sequences[] = {&enhanced::send_sequence(),      &enhanced::alarm_sequence(),
                                         &enhanced::call_acknowledge_sequence(),
                                         &enhanced::remote_reset_acknowledge(),
                                         &enhanced::ptt_press_sequence(), &enhanced::ptt_release_sequence()};
    for (const ParamDef* s : sequences) set(*s, "((((((((((((((((((((((((((");
    set(enhanced::alarm_sequence(), "");
    set(enhanced::ptt_press_sequence(), "12345678901234567890123456");
    // The start value is the expected result with all six bits inverted. The alarm bit 0x02 must
    // be cleared and the other five set, so a sequence that was passed over would show.
    enhanced::encode_sequence_used().number().value = 0x02;
    normalise_enhanced_sequences();
    EXPECT_EQ(enhanced::encode_sequence_used().number().value, 0x3D);
    EXPECT_EQ(text(enhanced::send_sequence()), std::string(26, '('));  // brackets only: nothing cut
    EXPECT_EQ(text(enhanced::ptt_press_sequence()), padded(enhanced::ptt_press_sequence(), "1234567890123456789"));
}

}  // namespace
}  // namespace quillon
