/*
 * Checks how the customisation is rendered for reading, both as one text from customisation_text()
 * and as separate labelled values from shown_values(). Neither call takes an argument: a test
 * first sets the shared parameters, through a support fill or set_package and then single E::
 * assignments, and only then renders. Whole lines are matched with has_line, while find()
 * returning npos proves that a heading or character is nowhere in the text.
 */
#include "cli/page_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "support/customisation.h"
#include "support/harness.h"
#include "support/order_code.h"

namespace quillon {
namespace {

namespace E = enhanced;

class PageTextTest : public test::ProgramTest {
protected:
    static bool has_line(const std::string& text, const std::string& line) {
        // The newline put in front lets the first line of the text match too. Both ends are bound,
        // so "Order number:" matches only if nothing follows the colon, not even a space.
        return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
    }
};

TEST_F(PageTextTest, ControlCharactersOfAForeignFilesTextsShowAsQuestionMarks) {
    test::fill_enhanced_customisation();
    // Only a foreign data file can hold them: a line break would make a line of its own,
    // an escape sequence would reach the terminal.
    E::customer_name().text().assign("Ship\nyard \x1b[2J\x7f");
    const std::string text = customisation_text();
    // The line break, the escape and the 0x7F each become one question mark; "[2J" is printable
    // and stays.
    EXPECT_TRUE(has_line(text, "Customer name: Ship?yard ?[2J?")) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    const std::vector<ShownValue> values = shown_values();
    const auto name = std::find_if(values.begin(), values.end(), [](const ShownValue& v) { return v.label == "Customer name"; });
    // Stops the test here if the label is missing, since the next line dereferences the iterator.
    ASSERT_NE(name, values.end());
    EXPECT_EQ(name->value, "Ship?yard ?[2J?");
}

TEST_F(PageTextTest, EnhancedSelcallSetPageByPage) {
    test::fill_enhanced_customisation();
    E::customer_name().text().assign("Harbour Taxis");
    const std::string text = customisation_text();
    const char* lines[] = {
        "HQ520 File Page",
        "Customer name: Harbour Taxis",
        "Order number:",  // an empty text shows nothing
        "HQ520 Channel Data",
        "Order code: 02.H1900.SU0U00.00.00",
        "Serial no: 12345678",
        // Channel rows under the page's headings, values as the columns show them.
        "Ch No  Disp No  Transmit Freqs  Receive Freqs  CTCSS TX  CTCSS RX  Selcall Enc  Selcall Dec  Selcall Dig",
        "    1       99       440.01250      435.01250        01        03          Yes          Yes           01",
        "   20       86       445.00000      440.00000        00        19           No           No           3A",
        "HQ520 Transceiver Options",
        "Transmission timer: 100",  // "%03u"
        "TX inhibit: Selcall/CTCSS",
        // With a second tone system the pairs of a row read as the page shows them.
        "HQ520 Selcall System",
        "Selcall tone systems: KS400 DZVEI / Special",
        "Encode tone durations: 020 / 030",
        "Extended tones: Yes / No",
        "Repeat tones: F / 2",
        "Group tone: 3",
        "HQ520 Custom Tone Sets",
        "Custom decode tones Ind F: Tone F1 Count 73",
        "Custom encode tones Ind A: 1112",
        "Engineering Data",
        "TX/RX Band: 09 / 09",
        "Synth ref division: 0768",
        "Reference frequency: 12.5kHz",
    };
    // Each line is looked for on its own, so this loop says nothing about order; the offsets below
    // do.
    for (const char* line : lines) EXPECT_TRUE(has_line(text, line)) << line << "\n" << text;
    // Pages in ring order, the File Page first, separated by blank lines.
    const size_t file = text.find("HQ520 File Page"), channels = text.find("\nHQ520 Channel Data"),
                 sequences = text.find("\nHQ520 Selcall Sequences"), engineering = text.find("\nEngineering Data");
    EXPECT_EQ(file, 0u);
    // A heading not found gives npos, the largest size_t, so a missing channel or sequences page
    // fails one of these two comparisons.
    EXPECT_LT(channels, sequences);
    EXPECT_LT(sequences, engineering);
    // The search string began with a newline, so channels is the offset of that newline; another
    // one just before it makes the blank line.
    EXPECT_EQ(text.substr(channels - 1, 2), "\n\n");
    // Fields the pages never show stay out.
    EXPECT_EQ(text.find("Selcall fitted"), std::string::npos);
    EXPECT_EQ(text.find("Decode Lengths"), std::string::npos);
}

TEST_F(PageTextTest, StandardCtcssSetShowsOnlyItsFieldsAndColumns) {
    test::set_package("100");  // Standard, CTCSS, no selcall
    // Frequencies are held in Hz and index 0 is channel 1: 146125000 shows as 146.12500 in the
    // first row.
    E::tx_frequencies().freq_table().freqs[0] = 146125000;
    E::ctcss_encode_tones().tone_table().tones[0] = 7;
    const std::string text = customisation_text();
    EXPECT_TRUE(has_line(text, "Ch No  Transmit Freqs  Receive Freqs  CTCSS TX  CTCSS RX")) << text;
    EXPECT_TRUE(has_line(text, "    1       146.12500        0.00000        07        00")) << text;
    EXPECT_EQ(text.find("Selcall Sequences"), std::string::npos);
    EXPECT_EQ(text.find("Custom Tone Sets"), std::string::npos);
    EXPECT_EQ(text.find("Disp No"), std::string::npos);
    EXPECT_EQ(text.find("Release timer"), std::string::npos);  // Enhanced only
    EXPECT_TRUE(has_line(text, "Transmission timer: 000")) << text;
}

TEST_F(PageTextTest, OneToneSystemReadsInTheSingular) {
    test::fill_enhanced_customisation();
    // The fill alone gives paired values, as in "020 / 030" above; with these six sequences
    // replaced, the labels turn singular and one value is left.
    for (const ParamDef* def : {&E::send_sequence(), &E::alarm_sequence(), &E::call_acknowledge_sequence(),
                                &E::remote_reset_acknowledge(), &E::ptt_press_sequence(), &E::ptt_release_sequence()})
        def->text().assign("123");
    const std::string text = customisation_text();
    EXPECT_TRUE(has_line(text, "Selcall tone system: KS400 DZVEI")) << text;
    EXPECT_TRUE(has_line(text, "Encode tone duration: 020")) << text;
    EXPECT_TRUE(has_line(text, "Extended tones: Yes")) << text;
}

TEST_F(PageTextTest, ChannelValuesAreKeyedByHeadingAndChannel) {
    test::set_package("900");
    // Index 19 is channel 20, the only channel the loop below looks at.
    E::rx_frequencies().freq_table().freqs[19] = 150012500;
    // The flag is stored as 255 and must read "Yes".
    E::selcall_used_2().flag_table().flags[19] = 255;
    int seen = 0;
    for (const ShownValue& v : shown_values()) {
        if (v.channel != 20) continue;
        if (v.label == "Receive Freqs") { EXPECT_EQ(v.value, "150.01250"); }
        if (v.label == "Selcall Dec") { EXPECT_EQ(v.value, "Yes"); }
        if (v.label == "Disp No") { EXPECT_EQ(v.value, "20"); }
        EXPECT_EQ(v.page, PAGE_CHANNEL_DATA);
        ++seen;
    }
    // The label checks above pass silently when a label never turns up; this count catches a
    // dropped or doubled column. The Enhanced table has nine headings, less one.
    EXPECT_EQ(seen, 8);  // every column but "Ch No", which is the key itself
}

}  // namespace
}  // namespace quillon
