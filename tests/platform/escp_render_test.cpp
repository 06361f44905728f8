/*
 * Feeds short byte streams to render_escp and compares the sheets, rows, overstrike count and
 * error it hands back. Expected rows come from following two positions by hand, the paper's row
 * and the head's column, which move independently until a form feed resets both. Refused streams
 * are checked for the offset and wording of the error and for the text kept before it. The last
 * tests cover paper_text, text_at and the code page table.
 */
#include "platform/escp_render.h"

#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

// One of these moves the paper by one row of the rendered sheet, and BACK undoes exactly one FWD.
const std::string FWD = "\x1bJ\x24";
const std::string BACK = "\x1bj\x24";
// The explicit length keeps the zero byte, which a plain literal would lose; the renderer refuses
// a form feed without it.
const std::string FF = std::string("\x0c\x00", 2);

// The span takes its length from the string, so zero bytes inside a stream reach the renderer.
PrintedPaper render(const std::string& s) {
    return render_escp(std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size()));
}

// AB ends on row 1 with the head at column 4. Two backspaces put CD at columns 2 and 3 of row 3,
// three spaces put E at column 7 of row 2, and five backspaces from 8 put F at column 3 of row 0.
TEST(EscpRender, PrintsAtTheHeadColumnOnTheLineThePaperIsAt) {
    // The head stays at its column while the paper moves either way.
    PrintedPaper p = render(FWD + "  AB" + FWD + FWD + "\b\bCD" + BACK + "   E" + BACK + BACK + "\b\b\b\b\bF");
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.sheets.size(), 1u);
    EXPECT_EQ(p.sheets[0].lines,
              (std::vector<std::string>{"   F", "  AB", "       E", "  CD"}));
    EXPECT_EQ(p.overstrikes, 0);
}

TEST(EscpRender, FormFeedEndsTheSheetAndBringsTheHeadHome) {
    PrintedPaper p = render(FWD + "   one" + FF + FWD + "two" + FF + FF + "x" + FWD);
    ASSERT_TRUE(p.ok()) << p.error;
    ASSERT_EQ(p.sheets.size(), 4u);  // the third is a blank sheet; the fourth is still in the printer
    EXPECT_EQ(p.line(0, 1), "   one");
    EXPECT_EQ(p.line(1, 1), "two");
    EXPECT_TRUE(p.sheets[2].lines.empty());
    EXPECT_EQ(p.line(3, 0), "x");
}

TEST(EscpRender, PaperMovedAfterTheLastSheetWithoutTextMakesNoSheet) {
    // Neither paper movement nor spaces open a sheet; it takes a printed character or, as in the
    // test before, another form feed.
    PrintedPaper p = render("a" + FF + FWD + FWD + "   ");
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.sheets.size(), 1u);
    EXPECT_TRUE(render("").sheets.empty());
}

TEST(EscpRender, SpacesMoveWithoutErasingAndOverstrikesKeepTheLaterCharacter) {
    // The space after three backspaces passes over a and leaves it standing, so d lands on b; two
    // more backspaces bring X onto a.
    PrintedPaper p = render("abc\b\b\b d" + std::string("\b\b") + "X");
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.line(0, 0), "Xdc");
    EXPECT_EQ(p.overstrikes, 2);  // d over b, X over a
}

TEST(EscpRender, RefusesEveryByteTheReportNeverSends) {
    struct Case {
        std::string stream;
        // Offset of the first byte of the refused sequence, from 0. In the last case FWD takes
        // bytes 0 to 2, A is 3 and the first BACK 4 to 6, so the second BACK fails at 7.
        size_t offset;
        const char* says;
    };
    const Case cases[] = {
        {"AB\r", 2, "carriage return (0x0D)"},
        {"AB\n", 2, "line feed (0x0A)"},
        {"A\tB", 1, "tab (0x09)"},
        {std::string("A\x00", 2), 1, "zero byte (0x00)"},
        {"A\x7f", 1, "delete (0x7F)"},
        {"A\x07", 1, "control byte (0x07)"},
        {"A\x0c", 1, "form feed not followed by its zero byte"},
        {"A\x0cX", 1, "form feed not followed by its zero byte"},
        {"A\x1bJ\x23", 1, "ESC 0x4A 0x23"},
        {"A\x1bK\x24", 1, "ESC 0x4B 0x24"},
        {"A\x1b@", 1, "cut short"},
        {"A\x1b", 1, "cut short"},
        {"\b", 0, "backspace at the left edge"},
        {FWD + "A" + BACK + BACK, 7, "above the top of the sheet"},
    };
    for (const Case& c : cases) {
        PrintedPaper p = render(c.stream);
        EXPECT_FALSE(p.ok()) << c.says;
        EXPECT_EQ(p.error_offset, c.offset) << c.says;
        EXPECT_NE(p.error.find(c.says), std::string::npos) << p.error;
    }
}

TEST(EscpRender, KeepsWhatWasPrintedBeforeARefusedByte) {
    PrintedPaper p = render("one" + FF + FWD + "two\r\nthree");
    EXPECT_EQ(p.error, "byte 11: a carriage return (0x0D), which the report never sends");
    ASSERT_EQ(p.sheets.size(), 2u);
    // Sheets finished before the error stay, and so does the unfinished one, with its blank row 0
    // and "two" on row 1.
    EXPECT_EQ(p.line(0, 0), "one");
    EXPECT_EQ(p.line(1, 1), "two");
    EXPECT_EQ(p.sheets[1].lines.size(), 2u);
}

TEST(EscpRender, PaperTextIsUtf8LinesWithAFormFeedAfterEverySheet) {
    // Code page 437: 0xC4 a horizontal rule, 0xE6 micro.
    PrintedPaper p = render(FWD + "  \xc4\xc4" + FWD + FWD + "5\xe6s" + FF + "x" + FF);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(paper_text(p), "\n  \u2500\u2500\n\n    5\u00b5s\n\fx\n\f");
}

TEST(EscpRender, PaperTextOfARefusedStreamSaysWhereItStopped) {
    std::string text = paper_text(render("ok\r"));
    EXPECT_EQ(text, "ok\n\f\nquillon: the printer stream stopped at byte 2: a carriage return (0x0D), "
                    "which the report never sends\n");
}

TEST(EscpRender, TextAtPadsPastTheEndOfALineAndOfThePaper) {
    PrintedPaper p = render(FWD + "    abc");
    EXPECT_EQ(p.text_at(0, 1, 4, 3), "abc");
    EXPECT_EQ(p.text_at(0, 1, 5, 4), "bc  ");
    // Columns count from 0 and the result has the asked width: from column 5 "bc" is left, then
    // two spaces of padding.
    EXPECT_EQ(p.text_at(0, 1, 20, 2), "  ");
    EXPECT_EQ(p.text_at(0, 7, 0, 2), "  ");
    EXPECT_EQ(p.text_at(3, 0, 0, 1), " ");
    EXPECT_EQ(p.line(0, 0), "");
}

TEST(EscpRender, Cp437HighHalf) {
    EXPECT_EQ(cp437_to_unicode(0x41), U'A');
    EXPECT_EQ(cp437_to_unicode(0x80), U'\u00c7');
    EXPECT_EQ(cp437_to_unicode(0xB3), U'\u2502');
    EXPECT_EQ(cp437_to_unicode(0xDA), U'\u250c');
    EXPECT_EQ(cp437_to_unicode(0xFF), U'\u00a0');
}

}  // namespace
}  // namespace quillon
