/*
 * Prints the whole report, or one page of it, from a known Enhanced customisation and compares the
 * paper line by line. The report puts six pages on four sheets: a sheet opens with the header or
 * an empty block, then come the page's rule and the fields at their rows below it. Tests change
 * the clock, the channel count or the package digit and print again, to show which parts follow
 * those settings. The last test looks at the raw bytes, since rendered paper does not show how the
 * head travelled.
 */
#include "print/report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "print/report_fixture.h"
#include "shell/page_machine.h"
#include "support/customisation.h"
#include "support/order_code.h"

namespace quillon {
namespace {

namespace E = enhanced;
using test::line_of;

// Paper columns: a column offset of the layouts stands 10 columns in from the edge.
constexpr size_t RULE_COL = 11;
constexpr size_t CHANNEL_LINE = 16;  // the channel columns' row 8 under the rule on line 8

std::string dashes(size_t n) { return std::string(n, '-'); }

class PrintReportTest : public test::ReportTest {
protected:
    // The names are assigned after the customisation is filled in, so that the header lines have
    // known text whatever the fill puts there.
    void SetUp() override {
        ReportTest::SetUp();
        test::fill_enhanced_customisation();
        E::customer_name().text().assign("ACME TAXIS");
        E::order_number().text().assign("PO 4711");
    }

    // All pages in one job. The report ends with a new sheet, so a test can call this repeatedly
    // without resetting the printing.
    PrintedPaper report() {
        return paper_of([](PrinterStream& out) { print_report(out); });
    }
    // One page in a job of its own, with its header if it has one; for Channel Data the lines are
    // numbered as on the report's first sheet.
    PrintedPaper page(PageId number) {
        return paper_of([number](PrinterStream& out) { print_page(page_def(number), out); });
    }

    // The lines of a sheet that hold a rule.
    static std::vector<size_t> rule_lines(const PrintedPaper& paper, size_t sheet) {
        // Filled from the top down, so front() is the sheet's first rule and at(1) its second.
        std::vector<size_t> found;
        for (size_t i = 0; i < paper.sheets[sheet].lines.size(); ++i)
            if (paper.text_at(sheet, i, RULE_COL, 3) == "---") found.push_back(i);
        return found;
    }
};

TEST_F(PrintReportTest, HeaderOnTheSheetsOfChannelDataSelcallSystemAndSelcallOptions) {
    const PrintedPaper paper = report();
    ASSERT_EQ(paper.sheets.size(), 4u);
    EXPECT_EQ(paper.overstrikes, 0);
    // Sheet 1 is left out because it has no header; it is checked after the loop.
    for (size_t sheet : {0u, 2u, 3u}) {
        SCOPED_TRACE(sheet);
        EXPECT_EQ(paper.line(sheet, 0), "");  // every block opens with one line of feed
        EXPECT_EQ(paper.line(sheet, 1), line_of({{29, "HQ520 Portable Radio"}}));
        EXPECT_EQ(paper.line(sheet, 2), line_of({{20, "Corvane Telecom - Private Mobile Radio"}}));
        EXPECT_EQ(paper.line(sheet, 3), "");
        EXPECT_EQ(paper.line(sheet, 4), line_of({{15, "Customer name"}, {31, "ACME TAXIS"}}));
        EXPECT_EQ(paper.line(sheet, 5), line_of({{15, "Order number"}, {31, "PO 4711"}}));
        EXPECT_EQ(paper.line(sheet, 6), line_of({{15, "Date            05-03-1996  09:07"}}));
        EXPECT_EQ(paper.line(sheet, 7), "");
        EXPECT_EQ(rule_lines(paper, sheet).front(), 8u);
    }
    // Transceiver Options has no header: its empty block and its rule's block.
    EXPECT_EQ(paper.line(1, 0), "");
    EXPECT_EQ(paper.line(1, 1), "");
    // Two block feeds from the top of the sheet, one for the empty block and one for the rule.
    EXPECT_EQ(rule_lines(paper, 1).front(), 2u);
}

// The cases cover zero padding of day, month and hour, the last minute of a year, and midnight as
// 00:00. Seconds are not printed: 23:59:59 shows as 23:59.
TEST_F(PrintReportTest, DateLineIsDayFirstWithTwoSpacesBeforeTheTime) {
    struct Case {
        DateTime when;
        const char* shown;
    };
    const Case cases[] = {
        {{1996, 3, 5, 9, 7, 0}, "05-03-1996  09:07"},
        {{2031, 12, 31, 23, 59, 59}, "31-12-2031  23:59"},
        {{2000, 1, 9, 0, 0, 0}, "09-01-2000  00:00"},
    };
    for (const Case& c : cases) {
        clock_.set_local_time(c.when);
        const PrintedPaper paper = page(PAGE_CHANNEL_DATA);
        // The label with its padding is 16 characters wide, so the date starts at column 15 + 16 =
        // 31.
        EXPECT_EQ(paper.line(0, 6), line_of({{15, "Date            "}, {31, c.shown}})) << c.shown;
    }
}

TEST_F(PrintReportTest, RulesCarryThePageTitlesInReportOrder) {
    const PrintedPaper paper = report();
    ASSERT_EQ(paper.sheets.size(), 4u);
    // A rule is 60 characters wide. " HQ520 Channel Data " takes 20 and leaves 20 dashes on each
    // side; " HQ520 Transceiver Options " takes 27, and of the 33 left over the odd dash goes to
    // the left, 17 and 16.
    const std::vector<std::vector<std::string>> expected = {
        {dashes(20) + " HQ520 Channel Data " + dashes(20)},
        {dashes(17) + " HQ520 Transceiver Options " + dashes(16)},
        {dashes(19) + " HQ520 Selcall System " + dashes(19), dashes(18) + " HQ520 Selcall Sequences " + dashes(17)},
        {dashes(19) + " HQ520 Selcall Options " + dashes(18), dashes(18) + " HQ520 Advanced Options " + dashes(18)},
    };
    for (size_t sheet = 0; sheet < 4; ++sheet) {
        std::vector<std::string> rules;
        for (size_t line : rule_lines(paper, sheet)) {
            // Nothing may stand to the left of a rule.
            EXPECT_EQ(paper.line(sheet, line).substr(0, RULE_COL), std::string(RULE_COL, ' '));
            rules.emplace_back(paper.line(sheet, line).substr(RULE_COL));
        }
        EXPECT_EQ(rules, expected[sheet]) << "sheet " << sheet;
    }
    // The second page of a sheet: one line below the lowest line used, then the rule's feed.
    for (size_t sheet : {2u, 3u}) {
        // The empty block takes the line just above the second rule, and the line above that still
        // belongs to the first page.
        const size_t second = rule_lines(paper, sheet).at(1);
        EXPECT_EQ(paper.line(sheet, second - 1), "");
        EXPECT_NE(paper.line(sheet, second - 2), "");
    }
}

TEST_F(PrintReportTest, FieldsStandAtTheirScreenPlacesUnderTheRule) {
    // Transceiver Options of the HQ523 set: labels at offset 13, values at 43 (TX inhibit
    // at 31); fields that never show or do not apply leave their lines empty.
    const PrintedPaper paper = report();
    ASSERT_EQ(paper.sheets.size(), 4u);
    const std::vector<std::string> expected = {
        "",
        "",
        line_of({{RULE_COL, dashes(17) + " HQ520 Transceiver Options " + dashes(16)}}),
        "",
        "",
        line_of({{23, "French system enabled"}, {53, "Yes"}}),
        "",
        "",
        "",
        line_of({{23, "Reverse tone burst"}, {54, "No"}}),
        "",
        line_of({{23, "Economiser fitted"}, {53, "Yes"}}),
        "",
        line_of({{23, "Transmission timer"}, {53, "100"}}),
        line_of({{23, "Release timer"}, {53, "050"}}),
        line_of({{23, "Transmission warning"}, {53, "025"}}),
        "",
        line_of({{23, "RX lockout"}, {53, "Yes"}}),
        line_of({{23, "TX inhibit"}, {43, "Selcall/CTCSS"}}),
    };
    // Compares the complete sheet, so a stray text or an extra line at the end fails as well.
    EXPECT_EQ(paper.sheets[1].lines, expected);
}

TEST_F(PrintReportTest, ChannelTableHasOneLinePerChannelInUse) {
    // None, one and the full table. With 0 the loop below does not run, and the line count alone
    // shows that no channel was printed.
    for (const uint16_t n : {uint16_t{0}, uint16_t{1}, uint16_t{20}}) {
        SCOPED_TRACE(n);
        E::no_of_channels().number().value = n;
        const PrintedPaper paper = page(PAGE_CHANNEL_DATA);
        ASSERT_EQ(paper.sheets.size(), 1u);
        // Fields and headings whatever the count; the headings end on the line above the table.
        EXPECT_EQ(paper.line(0, 10), line_of({{15, "Hardware Type"}, {30, "Enhanced Version - Selcall/CTCSS"}}));
        EXPECT_EQ(paper.line(0, 11), line_of({{15, "Order code"}, {30, "02.H1900.SU0U00.00.00"}}));
        EXPECT_EQ(paper.line(0, 12), line_of({{15, "Serial no"}, {30, "12345678"}}));
        EXPECT_EQ(paper.text_at(0, 15, 15, 24), "No  No   Freqs     Freqs");
        EXPECT_EQ(paper.sheets[0].lines.size(), CHANNEL_LINE + n);
        for (size_t i = 0; i < n; ++i) {
            char number[8];
            // Padded to two characters, so channel 1 is expected as " 1" and the units stay in one
            // column.
            std::snprintf(number, sizeof number, "%2zu", i + 1);
            EXPECT_EQ(paper.text_at(0, CHANNEL_LINE + i, 15, 2), number);
        }
    }
}

TEST_F(PrintReportTest, ChannelRowsOfAnEnhancedSelcallSet) {
    const PrintedPaper paper = page(PAGE_CHANNEL_DATA);
    EXPECT_EQ(paper.line(0, 14), line_of({{15, "Ch  Disp Transmit  Receive"}, {46, "CTCSS"}, {56, "Selcall"}}));
    EXPECT_EQ(paper.line(0, 15), line_of({{15, "No  No   Freqs     Freqs"}, {46, "TX RX"}, {56, "Enc Dec Dig"}}));
    // The first and the last channel are checked. In this table a cleared flag prints as "No "
    // with the space behind it, unlike the " No" of a single flag field, and the digits column is
    // hexadecimal, hence "3A" for the last channel.
    EXPECT_EQ(paper.line(0, CHANNEL_LINE),
              line_of({{15, " 1"}, {19, "99"}, {22, "440.01250"}, {32, "435.01250"}, {46, "01"}, {49, "03"},
                       {56, "Yes"}, {60, "Yes"}, {64, "01"}}));
    EXPECT_EQ(paper.line(0, CHANNEL_LINE + 19),
              line_of({{15, "20"}, {19, "86"}, {22, "445.00000"}, {32, "440.00000"}, {46, "00"}, {49, "19"},
                       {56, "No "}, {60, "No "}, {64, "3A"}}));
}

TEST_F(PrintReportTest, ColumnsFollowTheKindOfSetAndItsPackage) {
    // The package digit sets all three properties: CTCSS and selcall decide their column groups,
    // heading and values alike, while the Enhanced kind decides just the heading over the
    // displayed number.
    struct Case {
        char package;
        bool ctcss, selcall, enhanced;
    };
    const Case cases[] = {
        {'0', false, false, false}, {'1', true, false, false}, {'5', true, false, false},
        {'6', false, false, true},  {'7', true, false, true},  {'9', true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        test::set_package_digit(c.package);
        const PrintedPaper paper = page(PAGE_CHANNEL_DATA);
        // The displayed channel number prints for every set; its headings only for Enhanced.
        EXPECT_EQ(paper.text_at(0, CHANNEL_LINE, 15, 26), " 1  99 440.01250 435.01250");
        EXPECT_EQ(paper.text_at(0, 14, 19, 4), c.enhanced ? "Disp" : "    ");
        EXPECT_EQ(paper.text_at(0, 15, 19, 2), c.enhanced ? "No" : "  ");
        EXPECT_EQ(paper.text_at(0, 14, 46, 5), c.ctcss ? "CTCSS" : "     ");
        EXPECT_EQ(paper.text_at(0, CHANNEL_LINE, 46, 5), c.ctcss ? "01 03" : "     ");
        EXPECT_EQ(paper.text_at(0, 14, 56, 7), c.selcall ? "Selcall" : "       ");
        // A column that does not apply is left blank at its place; the others do not move up to
        // fill the gap.
        EXPECT_EQ(paper.text_at(0, CHANNEL_LINE, 56, 10), c.selcall ? "Yes Yes 01" : std::string(10, ' '));
        // Dropping columns does not drop lines: the table keeps its 20 channels for every package.
        EXPECT_EQ(paper.sheets[0].lines.size(), CHANNEL_LINE + 20);
    }
}

// Without selcall the four selcall pages keep their rules and lose some of their fields. Which
// fields go depends on the kind of set: '7' is an Enhanced set and '1' a Standard one.
TEST_F(PrintReportTest, SetWithoutSelcallStillGetsItsSelcallSections) {
    struct Case {
        char package;
        // Labels are searched for as plain text, so a left-out "Alarm channel" also rules out
        // "Alarm channel hold". The two spaces after "Status digits" limit the match to places
        // where padding follows the words.
        std::vector<std::string> shown, left_out;
    };
    const Case cases[] = {
        {'7',
         {"Selcall tone systems", "Encode tone duration", "Extended tones", "Link establishment time",
          "Send sequence", "PTT release sequence", "Alarm channel hold", "Status length", "Save channel"},
         {"Repeat tone", "Group tone", "Reset tone", "Individual identity", "Status digits  ", "Tone Burst"}},
        {'1',
         {"Selcall tone system", "Encode tone duration", "Extended tones", "Link establishment time",
          "Alarm Type", "Status digits", "Switch-on status digits", "Open channel on send"},
         {"Repeat tone", "Individual identity", "Send sequence", "Alarm channel", "Status length",
          "Save channel", "Tone Burst"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.package);
        test::set_package_digit(c.package);
        const PrintedPaper paper = report();
        ASSERT_EQ(paper.sheets.size(), 4u);
        // Two rules on each sheet, so a page is not skipped even when it has few or no fields to
        // print.
        EXPECT_EQ(rule_lines(paper, 2).size(), 2u);
        EXPECT_EQ(rule_lines(paper, 3).size(), 2u);
        // Just the sheets with the selcall pages are searched; the same words may stand on the
        // first two.
        const std::string text = test::sheet_text(paper, 2) + test::sheet_text(paper, 3);
        for (const std::string& label : c.shown) EXPECT_NE(text.find(label), std::string::npos) << label;
        for (const std::string& label : c.left_out) EXPECT_EQ(text.find(label), std::string::npos) << label;
    }
    // A Standard set without selcall prints no field of the Selcall Sequences page at all:
    // its rule is the sheet's last line.
    const PrintedPaper standard = report();
    // The package digit is still '1' from the last case of the loop, so that case has to stay last
    // for this check to hold.
    EXPECT_EQ(rule_lines(standard, 2).back(), standard.sheets[2].lines.size() - 1);
}

TEST_F(PrintReportTest, RawStreamMovesBackWithBackspacesNeverACarriageReturn) {
    // A page other than the first, so that the last check can tell whether printing changed the
    // current page.
    set_current_page(PAGE_SELCALL_OPTIONS);
    report();
    // The backspace counts below follow from the paper columns. The displayed number ends at
    // column 21 and the channel number starts at 15, which makes 6; the digits end at 66 and the
    // next displayed number starts at 19, which makes 47.
    const std::string bytes = raw();
    EXPECT_EQ(bytes.find_first_of("\r\n"), std::string::npos);
    // Within a channel line: from the displayed number back to the channel number.
    EXPECT_NE(bytes.find("99" + std::string(6, '\b') + " 1" + std::string(5, ' ') + "440.01250"), std::string::npos);
    // From the end of a channel line down to the next and back to the displayed number.
    EXPECT_NE(bytes.find("01" + test::ESCP_FWD + std::string(47, '\b') + "98"), std::string::npos);
    // A page without a header: two one-line feeds before its rule.
    EXPECT_NE(bytes.find(test::ESCP_NEW_SHEET + test::ESCP_FWD + test::ESCP_FWD + std::string(RULE_COL, ' ') +
                         dashes(17) + " HQ520 Transceiver Options "),
              std::string::npos);
    // Every report ends with a new sheet, so the next one starts at the top left.
    EXPECT_EQ(bytes.substr(bytes.size() - 2), test::ESCP_NEW_SHEET);
    // The closing new sheet sets the position back to the top left without any reset.
    EXPECT_EQ(print_position(), PrintPosition{});
    EXPECT_EQ(current_page(), PAGE_SELCALL_OPTIONS);
}

}  // namespace
}  // namespace quillon
