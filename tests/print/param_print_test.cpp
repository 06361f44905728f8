/*
 * Prints single parameters, and single channels of a hexadecimal column, and checks where and how
 * they stand on paper. A test puts values straight into parameters of the Enhanced or Standard
 * table, prints them as one job on the capturing LPT1, and reads the rendered sheet back by line
 * and column. A paper column is the field's offset plus 10. The parameter tables and the print
 * head are shared state, so a loop over cases has to reset the printing before its next case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pages/page_types.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "print/column_print.h"
#include "print/param_print.h"
#include "print/report_fixture.h"
#include "support/customisation.h"

namespace quillon {
namespace {

namespace E = enhanced;
namespace S = standard;
using test::line_of;

class ParamPrintTest : public test::ReportTest {
protected:
    // A field of our own: label at offset 3, value at 30, row 2 (paper columns 13 and 40,
    // line 2 of a fresh sheet).
    static FieldDef field_for(const ParamDef& def) { return FieldDef{&def, 15, 3, 30, 2}; }

    // The job asks for no new sheet, so the head stays behind the printed value; a test that
    // prints again must reset the printing first.
    PrintedPaper printed(const ParamDef& def) {
        const FieldDef field = field_for(def);
        return paper_of([&](PrinterStream& out) { print_param(field, def, out); });
    }
};

// The values also fix the padding: a flag fills three columns, so 0 gives " No" with a leading
// space, and these numbers keep their leading zeros, 7 as "007" and 768 as "0768".
TEST_F(ParamPrintTest, EachKindPrintsItsLabelAndValueAtTheFieldsPlaces) {
    struct Case {
        const ParamDef& def;
        // Run just before its case prints, not while the array is built: low_power stands in the
        // array twice, first with 255 and then with 0.
        std::function<void()> set;
        std::string value;  // "" : the label alone
    };
    const Case cases[] = {
        {E::heading_ctcss(), [] {}, ""},
        {E::customer_name(), [] { E::customer_name().text().assign("ACME"); }, "ACME"},
        {E::tx_inhibit(), [] { E::tx_inhibit().choice().set_index(3); }, "Squelch/Selcall"},
        {E::low_power(), [] { E::low_power().flag().value = 255; }, "Yes"},
        {E::low_power(), [] { E::low_power().flag().value = 0; }, " No"},
        {E::group_tone(), [] { E::group_tone().number().value = 10; }, "A"},
        {E::encode_tone_duration(), [] { E::encode_tone_duration().number().value = 7; }, "007"},
        {E::synth_ref_division(), [] { E::synth_ref_division().number().value = 768; }, "0768"},
        {S::switch_on_status_digits(), [] { S::switch_on_status_digits().number().value = 0x42; }, "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.def.label) + " " + c.value);
        c.set();
        const PrintedPaper paper = printed(c.def);
        ASSERT_EQ(paper.sheets.size(), 1u);
        EXPECT_EQ(paper.line(0, 2), c.value.empty() ? line_of({{13, c.def.label}})
                                                     : line_of({{13, c.def.label}, {40, c.value}}));
        EXPECT_EQ(paper.sheets[0].lines.size(), 3u);
        reset_printing();  // the next case on a fresh sheet
    }
}

TEST_F(ParamPrintTest, RowsWithoutAPrintOperationPrintNothing) {
    for (const ParamDef* def : {&E::filename(), &E::rx_frequencies(), &E::channel_number(), &E::custom_decode_tones()}) {
        EXPECT_FALSE(has_print(*def)) << def->label;
        // Printed all the same, to show that such a row returns without sending a byte.
        printed(*def);
    }
    EXPECT_TRUE(lpt1->bytes().empty());
    EXPECT_TRUE(has_print(E::tx_frequencies()));
}

TEST_F(ParamPrintTest, ControlBytesOfATextArePrintedAsQuestionMarks) {
    // Only a foreign data file can put them there; raw they would move the paper.
    char* text = E::customer_name().text().data();
    // Written straight into the buffer. Raw, the ESC and J here would begin the same paper feed
    // that the printer code sends itself.
    text[0] = 'A';
    text[1] = '\x1b';
    text[2] = 'J';
    text[3] = '\r';
    text[4] = '\x7f';
    text[5] = 'B';
    const PrintedPaper paper = printed(E::customer_name());
    EXPECT_EQ(paper.line(0, 2), line_of({{13, "Customer name"}, {40, "A?J??B"}}));
    // ESC is not searched for, because the feeds down to row 2 put it into the stream
    // legitimately.
    EXPECT_EQ(raw().find_first_of("\r\x7f"), std::string::npos);
}

TEST_F(ParamPrintTest, StandardChannelKindsPrintEveryChannelOfTheirTable) {
    test::fill_standard_customisation();
    // Value offset 13 is paper column 23; the nine characters of "146.01250" fill columns 22 to 30
    // and so end before 31.
    const FieldDef freqs{&S::tx_frequencies(), 15, 5, 13, 1};
    const FieldDef tones{&S::ctcss_encode_tones(), 15, 36, 36, 1};
    const FieldDef vco{&S::rx_vco_offset(), 15, 44, 44, 1};
    const PrintedPaper paper = paper_of([&](PrinterStream& out) {
        for (const FieldDef* f : {&freqs, &tones, &vco}) print_param(*f, *f->param, out);
    });
    ASSERT_EQ(paper.sheets.size(), 1u);
    ASSERT_EQ(paper.sheets[0].lines.size(), 21u);
    // The frequency ends just before value column + 8; the tone and VCO columns are not numbered.
    EXPECT_EQ(paper.line(0, 1), line_of({{15, " 1"}, {22, "146.01250"}, {46, "01"}, {54, "Lo"}}));
    EXPECT_EQ(paper.line(0, 2), line_of({{15, " 2"}, {22, "146.51250"}, {46, "03"}, {54, "Hi"}}));
    EXPECT_EQ(paper.line(0, 20), line_of({{15, "20"}, {22, "155.51250"}, {46, "00"}, {54, "Hi"}}));
}

TEST_F(ParamPrintTest, HexColumnIsHexadecimalForChannelDigitsAndHexRows) {
    struct Case {
        const ParamDef& def;
        int channel;
        uint16_t item;
        const char* shown;  // nullptr: nothing printed
    };
    const Case cases[] = {
        {E::channel_digits(), 0, 10, "0A"},       // number 142, a decimal type
        {E::channel_number(), 3, 0x1F, "1F"},     // PT_HEX2
        {E::custom_decode_tones(), 2, 10, "10"},  // any other list
        {E::decode_lengths(), 4, 10, nullptr},    // past the end of its four items
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.def.label);
        WordListValue& list = c.def.word_list();
        list.items[static_cast<size_t>(c.channel)] = c.item;
        const FieldDef field{&c.def, 15, 5, 9, 1};
        // Earlier cases have already printed, so silence shows as an unchanged byte count, not as
        // an empty stream.
        const size_t before = lpt1->bytes().size();
        const PrintedPaper paper = paper_of([&](PrinterStream& out) { print_hex_column(field, c.def, out, c.channel); });
        if (c.shown == nullptr) {
            EXPECT_EQ(lpt1->bytes().size(), before);
        } else {
            EXPECT_EQ(paper.text_at(0, 1 + static_cast<size_t>(c.channel), 19, 2), c.shown);
        }
        reset_printing();
    }
}

TEST_F(ParamPrintTest, NumberedHexColumnPrintsTwoDigitChannelNumbers) {
    E::channel_number().word_list().numbered = 1;
    const FieldDef field{&E::channel_number(), 15, 5, 9, 1};
    const PrintedPaper paper = paper_of([&](PrinterStream& out) { print_hex_column(field, E::channel_number(), out, 6); });
    EXPECT_EQ(paper.line(0, 7), line_of({{15, "07"}, {19, "07"}}));  // channel 7, BCD 0x07
}

}  // namespace
}  // namespace quillon
