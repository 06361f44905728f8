// A value put in through the entry operation leaves every value of both tables as typing
// it on the page does: the keys run through the page runner on one side, the text the
// field then shows entered and the field left on the other.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fields/field_display.h"
#include "fields/field_entry.h"
#include "fields/page_layouts.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "planning/field_rules.h"
#include "planning/order_code.h"
#include "support/customisation.h"
#include "support/order_code.h"
#include "fields/field_screen.h"

namespace quillon {
namespace {

namespace E = enhanced;
namespace S = standard;

// Standard rows come first and Enhanced rows after them. label_of relies on this order to turn an
// index back into a row, so the two must change together.
std::vector<test::ValueCopy> every_value() {
    std::vector<test::ValueCopy> out;
    for (ParamTable table : {S::table(), E::table()})
        for (const ParamDef& def : table) out.push_back(test::copy_value(def));
    return out;
}

// Indexes run on from one table into the other: the first index past the Standard rows is Enhanced
// row 0.
std::string label_of(size_t i) {
    const size_t standard_rows = S::table().size();
    return i < standard_rows ? "Standard row " + std::to_string(i) + " " + std::string(S::table()[i].label)
                             : "Enhanced row " + std::to_string(i - standard_rows) + " " +
                                   std::string(E::table()[i - standard_rows].label);
}

// One case, run once through the keys and once through the entry operation. The keys must lead to
// the same cell that index names, because only the entry side reads index.
struct Typed {
    const char* what;
    const char* package;
    PageId page;
    int16_t field;  // from 1
    int index;      // the channel or indication typed into
    const char* keys;  // ending in a function key, which leaves the field as Tab would
    std::function<void()> before = {};  // values both sides start from
    const char* given = nullptr;  // the text entered, when not what the field shows after the keys
};

class FieldEntryTest : public test::FieldScreenTest {
protected:
    // Both sides of a comparison must begin here, or differences in the starting state would count
    // as differences in the result. The values of before go in last, on top of what applying the
    // order code has set.
    void start(const Typed& c) {
        restart();
        test::set_package(c.package);
        apply_order_code();
        if (c.before) c.before();
    }
    // Cases count fields from 1 and the array from 0, so field 13 is fields[12].
    const FieldDef& field_of(const Typed& c) { return page_fields(c.page).fields[c.field - 1]; }

    // What the field shows for the entry, as show prints it.
    std::string shown(const Typed& c) {
        const FieldDef& f = field_of(c);
        char text[64];
        // The tone tables are picked out by their display function, since one field covers sixteen
        // indications and needs the index to choose among them.
        if (f.display == show_encode_tones) {
            shown_tone_set_entry(f, c.index, false, text, sizeof text);
            return text;
        }
        // A decode entry holds two values, so its text names both, as in "Tone E Count 3C". This
        // is the form that the entry operation reads back.
        if (f.display == show_decode_tones) {
            char tone[8];
            shown_tone_set_entry(f, c.index, true, tone, sizeof tone);
            shown_tone_set_entry(f, c.index, false, text, sizeof text);
            return std::string("Tone ") + tone + " Count " + text;
        }
        // A negative length says that this is no channel column; the field then has a single value
        // and index plays no part.
        if (shown_channel_value(f, c.index, text, sizeof text) < 0) shown_value(f, text, sizeof text);
        return text;
    }
};

TEST_F(FieldEntryTest, TheTextAFieldShowsAfterTypingGivesWhatTheKeysGave) {
    // Down keys count from channel 1, so index 2 takes two of them, and index 11 takes eleven,
    // beyond the ten rows of the window. In the tone tables Tab crosses to the right half, which
    // starts at indication 8: one Down more is index 9, two are index 10. The decode table needs
    // two Tabs to get there, as it has a tone and a count column.
    const Typed cases[] = {
        {"number", "900", PAGE_SELCALL_OPTIONS, 5, 0, "050<F4>", {}, "50"},
        {"number with a range rule", "900", PAGE_SELCALL_SYSTEM, 16, 0, "090<F4>"},
        {"hexadecimal number", "900", PAGE_SELCALL_SYSTEM, 9, 0, "C<F4>"},
        {"choice", "900", PAGE_ADVANCED_OPTIONS, 7, 0, "  <F4>"},
        {"choice with a rule", "900", PAGE_SELCALL_SYSTEM, 2, 0, "   <F4>"},
        {"standard choice with a rule", "500", PAGE_SELCALL_SYSTEM, 3, 0, "  <F4>"},
        {"hardware type", "600", PAGE_CHANNEL_DATA, 1, 0, "  <F4>"},
        {"TX inhibit", "900", PAGE_TRANSCEIVER_OPTIONS, 12, 0, " <F4>"},
        {"call alerts of a Standard set", "500", PAGE_SELCALL_OPTIONS, 4, 0, " <F4>"},
        {"flag", "900", PAGE_ADVANCED_OPTIONS, 5, 0, " <F4>"},
        {"RX lockout", "700", PAGE_TRANSCEIVER_OPTIONS, 11, 0, " <F4>"},
        {"economiser fitted", "700", PAGE_TRANSCEIVER_OPTIONS, 7, 0, " <F4>"},
        {"order code", "900", PAGE_CHANNEL_DATA, 2, 0, "01h1710<F4>"},
        {"product code", "900", PAGE_ENGINEERING_DATA, 9, 0, "61x0<F4>"},
        {"free text", "900", PAGE_FILE, 2, 0, "Harbour Taxis<F4>"},
        {"file name", "900", PAGE_FILE, 1, 0, "jobs\\fleet_7<F4>"},
        {"Enhanced identity", "900", PAGE_SELCALL_SEQUENCES, 1, 0, "12m34w<F4>", {}, "12m34w"},
        {"Enhanced sequence", "900", PAGE_SELCALL_SEQUENCES, 6, 0, "1 2v3l(45<F4>", {}, "1 2v3l(45"},
        {"Enhanced sequence, brackets typed either way", "900", PAGE_SELCALL_SEQUENCES, 7, 0, "1)2)3<F4>", {}, "1)2)3"},
        {"Standard sequence", "500", PAGE_SELCALL_SEQUENCES, 14, 0, "123v<F4>", {}, "123v"},
        {"Standard identity", "500", PAGE_SELCALL_SEQUENCES, 12, 0, "4711<F4>"},
        {"status digits", "900", PAGE_SELCALL_OPTIONS, 8, 0, "1 2<F4>", [] { E::status_length().choice().set_index(3); }, "1 2"},
        {"status length", "900", PAGE_SELCALL_OPTIONS, 6, 0, "  <F4>"},
        {"status byte", "500", PAGE_SELCALL_OPTIONS, 9, 0, "35<F4>", [] { S::status_digits().choice().set_index(1); }, "35"},
        {"transmit frequency", "700", PAGE_CHANNEL_DATA, 13, 2, "<DOWN><DOWN>146125<F4>", {}, "146.125"},
        {"receive frequency", "700", PAGE_CHANNEL_DATA, 14, 11, "<DOWN><DOWN><DOWN><DOWN><DOWN><DOWN><DOWN><DOWN><DOWN><DOWN><DOWN>150<F4>"},
        {"tone", "700", PAGE_CHANNEL_DATA, 15, 1, "<DOWN>07<F4>"},
        {"displayed channel number", "900", PAGE_CHANNEL_DATA, 12, 0, "5f<F4>", {}, "5f"},
        {"selcall digits", "900", PAGE_CHANNEL_DATA, 19, 1, "<DOWN>1a<F4>"},
        {"channel flag", "900", PAGE_CHANNEL_DATA, 17, 3, "<DOWN><DOWN><DOWN> <F4>"},
        {"reference frequency", "700", PAGE_ENGINEERING_DATA, 11, 0, " <F4>"},
        {"custom encode tone", "900", PAGE_CUSTOM_TONE_SETS, 2, 9, "<TAB><DOWN>12ab<F4>"},
        {"custom decode tone", "900", PAGE_CUSTOM_TONE_SETS, 1, 10, "<TAB><TAB><DOWN><DOWN>e<TAB>3c<F4>"},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.what);
        start(c);
        // Copied after start, so that the changes made by the order code and by before do not pass
        // for the work of the keys.
        const std::vector<test::ValueCopy> before = every_value();
        ASSERT_NO_THROW(run(c.page, c.keys, c.field)) << c.what << ": the keys did not leave the field";
        const std::vector<test::ValueCopy> typed = every_value();
        // The text has to be read now, because the second start below puts the field back to its
        // first value.
        const std::string text = c.given != nullptr ? c.given : shown(c);
        // Without this check a case whose keys do nothing could pass, with both sides equal to the
        // starting state.
        ASSERT_NE(typed, before) << "the keys changed nothing";

        start(c);
        const FieldDef& f = field_of(c);
        const Entry entry = enter_field_value(f, c.index, text);
        ASSERT_EQ(entry.result, EntryResult::ENTERED) << text << ": " << entry.reason;
        ASSERT_TRUE(entry_accepted(f, c.index));
        // The typed side left its field through F4, so the entered side must leave it too before
        // the tables are compared. A change that comes with leaving would otherwise be found on
        // one side only.
        ASSERT_TRUE(leave_field(f));
        const std::vector<test::ValueCopy> entered = every_value();
        // Both tables are compared in full, so an effect on some other parameter counts as well.
        // Going row by row lets a failure name the parameter that differs.
        for (size_t i = 0; i < typed.size(); ++i) EXPECT_TRUE(typed[i] == entered[i]) << label_of(i) << ", given " << text;

        // What the field holds now is no change.
        EXPECT_EQ(enter_field_value(f, c.index, text).result, EntryResult::UNCHANGED) << text;
    }
}

TEST_F(FieldEntryTest, WhatAnEditorCannotTakeIsRefusedAndNothingIsStored) {
    struct Refused {
        const char* package;
        PageId page;
        int16_t field;
        int index;
        const char* text;
        const char* reason;
    };
    // The reasons tell similar faults apart. "Sometimes" is no choice at all, so the reason lists
    // the choices there are, while "CTCSS only" is a choice that this order code rules out, so it
    // lists what the space bar offers. Characters are counted from 1 and separators count:
    // 01.H1900 fills eight places, which makes the next point character 9, and the whole order
    // code has 21.
    const Refused cases[] = {
        {"900", PAGE_SELCALL_OPTIONS, 2, 0, "123", "at most 2 characters fit here: Enter digits 0-9"},
        {"900", PAGE_SELCALL_OPTIONS, 2, 0, "1A", "\"A\" cannot be typed here: Enter digits 0-9"},
        {"900", PAGE_SELCALL_OPTIONS, 2, 0, "", "Enter digits 0-9"},
        {"900", PAGE_SELCALL_SYSTEM, 9, 0, "10", "at most 1 characters fit here: Enter digits 0-9 or A-F"},
        {"900", PAGE_ADVANCED_OPTIONS, 7, 0, "Sometimes",
         "not one of \"Not Used\", \"Key Only\", \"PTT Only\", \"Key and PTT\""},
        {"900", PAGE_TRANSCEIVER_OPTIONS, 12, 0, "CTCSS only",
         "\"CTCSS only\" is not offered for this order code; the space bar offers \"Selcall/CTCSS\", \"None\", "
         "\"Squelch only\", \"Selcall only\", \"Squelch/Selcall\""},
        {"500", PAGE_SELCALL_OPTIONS, 4, 0, "Ind only",
         "\"Ind only\" is not offered for this order code; the space bar offers \"Ind and group\", \"None\""},
        {"900", PAGE_ADVANCED_OPTIONS, 5, 0, "Maybe", "Enter Yes or No"},
        {"900", PAGE_CHANNEL_DATA, 2, 0, "01.H1900-SU0U00.00.00", "the \".\" at character 9 stays where it is"},
        {"900", PAGE_CHANNEL_DATA, 2, 0, "01.H1900.SU0U00.00.00.", "at most 21 characters fit here"},
        {"900", PAGE_FILE, 2, 0, "Harbour Taxis Ltd.", "\".\" cannot be typed here: Enter any characters"},
        {"900", PAGE_FILE, 1, 0, "a-b", "\"-\" cannot be typed here: Enter a filename"},
        {"900", PAGE_SELCALL_SEQUENCES, 1, 0, "12V", "\"V\" cannot be typed here: Enter digits 0-9, A-F, M or W"},
        {"900", PAGE_SELCALL_SEQUENCES, 6, 0, "12M", "\"M\" cannot be typed here: Enter digits 0-9, A-F, V or L"},
        {"500", PAGE_SELCALL_SEQUENCES, 15, 0, "12V", "\"V\" cannot be typed here: Enter digits 0-9 or A-F"},
        {"500", PAGE_SELCALL_OPTIONS, 9, 0, "5A", "\"A\" cannot be typed here: Enter digits 0-9 or F"},
        {"700", PAGE_CHANNEL_DATA, 13, 0, "146,125",
         "Frequency must be in MHz with at most 3 digits before and 5 after the point"},
        {"700", PAGE_CHANNEL_DATA, 13, 0, "1460.125",
         "Frequency must be in MHz with at most 3 digits before and 5 after the point"},
        {"900", PAGE_CHANNEL_DATA, 19, 0, "1F", "\"F\" cannot be typed here: Enter selcall digits for channel"},
        {"900", PAGE_CHANNEL_DATA, 17, 0, "Si", "Enter Yes or No"},
        {"900", PAGE_CUSTOM_TONE_SETS, 1, 0, "Tone 12 Count 1",
         "at most 1 characters fit here: Enter custom decode tones and values"},
        {"900", PAGE_CUSTOM_TONE_SETS, 1, 0, "9 1F", "expected \"Tone X Count XX\": Enter custom decode tones and values"},
        {"900", PAGE_CHANNEL_DATA, 3, 0, "87654321", "the page does not edit this field"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.text);
        restart();
        test::set_package(c.package);
        apply_order_code();
        // Taken after the order code is applied, so that only the refused entry could make a
        // difference.
        const std::vector<test::ValueCopy> before = every_value();
        const Entry entry = enter_field_value(page_fields(c.page).fields[c.field - 1], c.index, c.text);
        EXPECT_EQ(entry.result, EntryResult::REFUSED);
        // The wording is compared in full and includes the prompt of the field, so a change to a
        // prompt has to be made in this table too.
        EXPECT_EQ(entry.reason, c.reason);
        // A refusal must not leave part of the text behind: "123" in a field for two characters
        // may not store the 12.
        EXPECT_TRUE(every_value() == before);
    }
}

// A character no key gives can still stand where it stands: only what is changed is typed.
TEST_F(FieldEntryTest, CharactersNoKeyGivesStandWhereTheyAre) {
    // The escape ends before the l because l is no hexadecimal digit. A letter from a to f in that
    // place would be read as part of the escape.
    E::customer_name().text().assign("M\x81ller & Co");  // a DOS file's u-umlaut and ampersand
    const FieldDef& name = page_fields(PAGE_FILE).fields[1];
    EXPECT_EQ(enter_field_value(name, 0, "M\x81ller & Co").result, EntryResult::UNCHANGED);
    // The new text agrees with the old one up to and including the blank after the ampersand, so
    // only "Sons" has to be typed and the two special characters are never asked of the keyboard.
    EXPECT_EQ(enter_field_value(name, 0, "M\x81ller & Sons").result, EntryResult::ENTERED);
    // The name takes 13 characters; the two blanks after it show that the rest of the field is
    // filled with spaces.
    EXPECT_EQ(E::customer_name().text().text().substr(0, 15), "M\x81ller & Sons  ");
    // The plus falls on the place of the ampersand and differs from it, so it would have to be
    // typed and is refused. The u before it is an ordinary letter and raises no objection.
    EXPECT_EQ(enter_field_value(name, 0, "Muller + Sons").reason, "\"+\" cannot be typed here: Enter any characters");

    // A displayed channel number typed "5F" is stored F5; one that holds 5F stays.
    E::channel_number().word_list().items[0] = 0x5F;
    const FieldDef& numbers = page_fields(PAGE_CHANNEL_DATA).fields[11];
    // The text is compared with what the field shows before anything is stored. Storing it as
    // typed would turn 5F into F5.
    EXPECT_EQ(enter_field_value(numbers, 0, "5F").result, EntryResult::UNCHANGED);
    // A frequency off the 10 Hz the template holds shows rounded, and stands as shown.
    E::tx_frequencies().freq_table().freqs[0] = 146125004;
    // The field holds 146125004 Hz and shows 146.12500. Storing that text would lose the last 4
    // Hz, so a text equal to the one shown has to count as no change.
    EXPECT_EQ(enter_field_value(page_fields(PAGE_CHANNEL_DATA).fields[12], 0, "146.12500").result,
              EntryResult::UNCHANGED);
}

}  // namespace
}  // namespace quillon
