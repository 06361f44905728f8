/*
 * Draws pages and the command bar on the test display, feeds scripted keys and follows which page
 * or field comes next. draw_command_bar decides which command each function key has,
 * dispatch_command turns a key into the next PageDef through that bar, run_page walks the fields
 * until a key ends the page, and page_loop joins these steps. The current page and field, the
 * shown commands, the page stack and the package digit are kept between calls, so the tests set
 * what they depend on first. When the scripted keys run out, the wait throws ScriptExhausted,
 * which lets a test look at a screen that is still waiting.
 */
#include "shell/page_machine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/pages.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/windows.h"
#include "shell/commands.h"
#include "shell/startup.h"
#include "support/harness.h"
#include "support/order_code.h"

namespace quillon {
namespace {

class PageMachineTest : public test::ProgramTest {};

TEST_F(PageMachineTest, PageTitleAndSetKindLabel) {
    test::set_package_digit('6');
    draw_page(page_def(PAGE_CHANNEL_DATA));
    // The titles checked in this file start at column (48 - length) / 2, rounded down: 14 for 20
    // characters, 12 for 23, and 10 for the 27 of Transceiver Options.
    EXPECT_EQ(text_at(14, 1, 20), " HQ520 Channel Data ");
    EXPECT_EQ(text_at(45, 1, 10), " Enhanced ");
    EXPECT_EQ(colour_at(14, 1), COLOUR_FRAME);
    EXPECT_EQ(colour_at(1, 1), COLOUR_FRAME);
    // 0xC9 is the upper left corner of a double frame in code page 437.
    EXPECT_EQ(display_.cell(1, 1).ch, 0xC9);
    EXPECT_EQ(current_page(), PAGE_CHANNEL_DATA);
    // The frame is drawn in another colour, so draw_page has to leave the text colour set for what
    // is written next.
    EXPECT_EQ(display_.colour(), COLOUR_TEXT);

    test::set_package_digit('5');
    draw_page(page_def(PAGE_SELCALL_OPTIONS));
    EXPECT_EQ(text_at(45, 1, 10), " Standard ");
    // A 23-character title starts two columns further left.
    EXPECT_EQ(text_at(12, 1, 23), " HQ520 Selcall Options ");
}

TEST_F(PageMachineTest, PageDescriptors) {
    const PageId pages[] = {10, 13, 15, 16, 17, 18, 19, 20, 21, 22};
    for (PageId id : pages) {
        const PageDef p = page_def(id);
        EXPECT_EQ(p.number, id);
        EXPECT_EQ(p.style, FRAME_DOUBLE);
        EXPECT_EQ(p.left, 1);
        EXPECT_EQ(p.right, 60);
        EXPECT_EQ(p.top, 1);
        EXPECT_EQ(p.bottom, 20);
    }
    // A number without a page gives a descriptor numbered PAGE_END, the same number that QUIT
    // returns to end the program.
    for (int id : {0, 9, 11, 12, 14, 23, -1}) {
        EXPECT_EQ(page_def(static_cast<PageId>(id)).number, PAGE_END) << id;
        EXPECT_EQ(page_def(static_cast<PageId>(id)).style, FRAME_NONE);
    }
    EXPECT_EQ(page_def(PAGE_FILE).commands, FILE_PAGE_COMMANDS);
    EXPECT_EQ(page_def(PAGE_EEPROM).commands, EEPROM_PAGE_COMMANDS);
    EXPECT_EQ(page_def(PAGE_ENGINEERING_DATA).commands, NORMAL_COMMANDS);
}

TEST_F(PageMachineTest, CommandTableLabels) {
    // The position in this list is the command number. Commands 1 and 3 have the same label, so a
    // label does not identify a command.
    const std::vector<std::pair<std::string, std::string>> labels = {
        {"", ""},           {"PREVIOUS", "PAGE"}, {"FILE", "PAGE"},    {"PREVIOUS", "PAGE"},
        {"LIST", "FILES"},  {"LOAD", "DATA"},     {"NEXT", "PAGE"},    {"PRINT", "DATA"},
        {"PROGRAM", "RADIO"}, {"QUIT", ""},       {"SAVE", "DATA"},    {"UPLOAD", "DATA"},
        {"CHANGE", "TYPE"}, {"DELETE", "FILE"},   {"COMPARE", "EEPROM"}};
    for (int16_t n = 0; n < COMMAND_COUNT; ++n) {
        EXPECT_EQ(command(n).number, n);
        EXPECT_EQ(command(n).label1, labels[static_cast<size_t>(n)].first);
        EXPECT_EQ(command(n).label2, labels[static_cast<size_t>(n)].second);
        EXPECT_EQ(command(n).available, nullptr);
    }
    // DELETE FILE has a label but no operation, so code that calls through this pointer must allow
    // for null.
    EXPECT_EQ(command(CMD_DELETE_FILE).operation, nullptr);
}

TEST_F(PageMachineTest, CommandBarOpensLabelledBoxes) {
    // The box of key Fn starts at column 1 + 10 * (n - 1) and fills rows 21 to 24: F1 at column 1,
    // F7 at 61, F8 at 71.
    draw_command_bar(NORMAL_COMMANDS);
    EXPECT_EQ(display_.cell(1, 21).ch, 0xDA);
    EXPECT_EQ(text_at(5, 21, 2), "f1");
    EXPECT_EQ(text_at(2, 22, 7), "PROGRAM");
    EXPECT_EQ(text_at(3, 23, 5), "RADIO");
    EXPECT_EQ(text_at(74, 22, 4), "QUIT");
    EXPECT_EQ(text_at(75, 21, 2), "f8");
    EXPECT_EQ(colour_at(2, 22), COLOUR_FKEYS);
    EXPECT_EQ(colour_at(1, 21), COLOUR_FKEYS);
    EXPECT_EQ(text_at(61, 21, 10), std::string(10, ' '));  // F7 has no command
    // shown_command counts from 0, so index 6 is F7.
    EXPECT_EQ(shown_command(0), CMD_PROGRAM_RADIO);
    EXPECT_EQ(shown_command(6), CMD_NONE);
    EXPECT_EQ(display_.colour(), COLOUR_TEXT);
}

TEST_F(PageMachineTest, CommandBarRedrawsOnlyWhatChanged) {
    draw_command_bar(NORMAL_COMMANDS);
    // Marks inside boxes that keep, change and lose their command.
    write_at(5, 8, 2, "k");  // F5 NEXT PAGE: on the Eeprom Page too
    write_at(2, 8, 2, "c");  // F2 UPLOAD becomes COMPARE EEPROM
    write_at(1, 8, 2, "r");  // F1 PROGRAM goes
    draw_command_bar(EEPROM_PAGE_COMMANDS);
    // The marks show whether a box was drawn again. Window 5 starts at column 41, row 21, so
    // column 8, row 2 inside it is screen cell (49, 23); the mark in window 2, which starts at
    // column 11, is at (19, 23).
    EXPECT_EQ(text_at(49, 23, 1), "k");  // kept box not redrawn
    EXPECT_EQ(text_at(19, 23, 1), " ");  // changed box cleared
    EXPECT_EQ(text_at(12, 22, 7), "COMPARE");
    EXPECT_EQ(text_at(13, 23, 6), "EEPROM");
    EXPECT_EQ(text_at(1, 21, 10), std::string(10, ' '));  // removed box blanked with its frame
    EXPECT_EQ(text_at(1, 24, 10), std::string(10, ' '));
    EXPECT_EQ(shown_command(0), CMD_NONE);
    EXPECT_EQ(shown_command(1), CMD_COMPARE_EEPROM);
    draw_command_bar(FILE_PAGE_COMMANDS);
    EXPECT_EQ(text_at(4, 22, 4), "SAVE");  // opened again
    EXPECT_EQ(text_at(64, 22, 4), "LIST");
    EXPECT_EQ(text_at(71, 21, 10), std::string(10, ' '));
}

TEST_F(PageMachineTest, DispatchCommand) {
    // dispatch_command goes by the bar on the screen, so the bar has to be drawn before a key is
    // dispatched; the same key can mean something else after the File Page bar is drawn.
    draw_command_bar(NORMAL_COMMANDS);
    const PageDef channel = page_def(PAGE_CHANNEL_DATA);
    // Key 0 is what run_page returns when the field chain leaves the page, and here it leads to
    // PAGE_END.
    EXPECT_EQ(dispatch_command(0, channel).number, PAGE_END);
    EXPECT_EQ(dispatch_command(KEY_UP, channel).number, PAGE_CHANNEL_DATA);
    EXPECT_EQ(dispatch_command(KEY_F7, channel).number, PAGE_CHANNEL_DATA);  // no command
    EXPECT_EQ(dispatch_command(KEY_F5, channel).number, PAGE_TRANSCEIVER_OPTIONS);
    EXPECT_EQ(dispatch_command(KEY_F6, channel).number, PAGE_FILE);
    draw_command_bar(FILE_PAGE_COMMANDS);
    EXPECT_EQ(dispatch_command(KEY_F4, page_def(PAGE_FILE)).number, PAGE_CHANNEL_DATA);
}

// Each answer other than y hands back the page that was passed in, so the caller stays where it
// was. The keys that confirm elsewhere, such as space and Enter, do not count as a yes.
TEST_F(PageMachineTest, QuitAsksAndEndsOnlyOnY) {
    const PageDef page = page_def(PAGE_ADVANCED_OPTIONS);
    for (const char* answer : {"N", " ", "<ENTER>", "<TAB>"}) {
        keys(answer);
        EXPECT_EQ(quit_command(page).number, PAGE_ADVANCED_OPTIONS) << answer;
    }
    keys("y");
    EXPECT_EQ(quit_command(page).number, PAGE_END);
}

TEST_F(PageMachineTest, PageStackOverflowAndUnderflow) {
    // The error box appears inside this window, so it must be open before the stack is made to
    // fail.
    open_window(WIN_MESSAGE, FRAME_DOUBLE, 61, 80, 6, 20, "");
    // Five pages fill the stack; the sixth push is the one that overflows.
    for (int p : {15, 16, 17, 18, 19}) push_page(static_cast<PageId>(p));
    EXPECT_THROW(push_page(22), ScriptExhausted);  // the error box waits for a key
    EXPECT_TRUE(row_contains(7, "* SYSTEM ERROR *"));
    EXPECT_TRUE(row_contains(8, "Page stack"));
    EXPECT_TRUE(row_contains(9, "overflow"));
    // With a space to answer the box, the refused push returns normally. The pops below then give
    // the five pages in reverse order and no 22.
    keys(" ");
    push_page(22);  // refused: nothing pushed
    for (int p : {19, 18, 17, 16, 15}) EXPECT_EQ(pop_page().number, p);
    EXPECT_THROW(pop_page(), ScriptExhausted);
    EXPECT_TRUE(row_contains(9, "underflow"));
}

// The ring must end with Channel Data itself, page 15, because the test derives the backward order
// from that.
struct RingCase {
    char package;
    bool engineering;
    std::vector<PageId> next_ring;  // from Channel Data, NEXT PAGE until back
};

class PageRingTest : public PageMachineTest, public ::testing::WithParamInterface<RingCase> {
protected:
    // The engineering switch outlives a test, so it is turned off here; left on, it would add
    // pages to the rings of later tests.
    void TearDown() override {
        set_engineering_pages(false);
        PageMachineTest::TearDown();
    }
};

TEST_P(PageRingTest, NextAndPreviousWalkTheSameRing) {
    test::set_package_digit(GetParam().package);
    set_engineering_pages(GetParam().engineering);
    const auto& ring = GetParam().next_ring;
    std::vector<PageId> forward, backward;
    PageDef page = page_def(PAGE_CHANNEL_DATA);
    // The assignment inside the call moves to the next page and records its number in one step.
    for (size_t i = 0; i < ring.size(); ++i) forward.push_back((page = next_page(page)).number);
    EXPECT_EQ(forward, ring);
    for (size_t i = 0; i < ring.size(); ++i) backward.push_back((page = previous_page(page)).number);
    // The backward walk is the ring reversed without its closing 15, then 15 again: {17, 19, 15}
    // gives {19, 17} and then {19, 17, 15}.
    std::vector<PageId> expected(ring.rbegin() + 1, ring.rend());
    expected.push_back(PAGE_CHANNEL_DATA);
    EXPECT_EQ(backward, expected);
}

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case, so it
// has to stay in the namespace of RingCase.
void PrintTo(const RingCase& c, std::ostream* os) { *os << c.package << (c.engineering ? " eng" : ""); }

// Digits 4, 5 and 9 add pages 16, 22 and 18 to the short ring. Engineering mode adds 21 and 13
// after 19, and 20 before 19 only where the longer ring is used.
INSTANTIATE_TEST_SUITE_P(
    Packages, PageRingTest,
    ::testing::Values(
        RingCase{'0', false, {17, 19, 15}}, RingCase{'3', false, {17, 19, 15}},
        RingCase{'6', false, {17, 19, 15}}, RingCase{'8', false, {17, 19, 15}},
        RingCase{'4', false, {17, 16, 22, 18, 19, 15}}, RingCase{'5', false, {17, 16, 22, 18, 19, 15}},
        RingCase{'9', false, {17, 16, 22, 18, 19, 15}},
        RingCase{'9', true, {17, 16, 22, 18, 20, 19, 21, 13, 15}},
        RingCase{'7', true, {17, 19, 21, 13, 15}}));

TEST_F(PageMachineTest, PreviousPageSteps) {
    test::set_package_digit('9');
    // Engineering pages are off here, yet 20, 21 and 13 still have a way back. Page 10 is on no
    // ring and is its own neighbour.
    const std::pair<PageId, PageId> steps[] = {{15, 19}, {19, 18}, {18, 22}, {22, 16},
                                               {16, 17}, {17, 15}, {20, 18}, {21, 19},
                                               {13, 21}, {10, 10}};
    for (auto [from, to] : steps) EXPECT_EQ(previous_page(page_def(from)).number, to) << from;
    test::set_package_digit('7');
    EXPECT_EQ(previous_page(page_def(19)).number, 17);
    // Page 20 is not on the ring of package 7, but NEXT PAGE from it still leads back onto the
    // ring.
    EXPECT_EQ(next_page(page_def(20)).number, 19);
    EXPECT_EQ(next_page(page_def(10)).number, 10);
}

// A page of fields made for the test: each field's editor reads one key and returns it,
// recording which field ran.
std::vector<int> visited;
// The returned key is what tells run_page where to go, so the scripted keys steer the walk while
// visited keeps its order.
int record_edit(const FieldDef& f) {
    visited.push_back(f.label_col);
    return read_key(KM_NAV | KM_DIGIT, "");
}
// A field whose visibility function returns 0 is neither drawn nor edited.
int16_t never_shown() { return 0; }
void show_label(const FieldDef& f) { write_at(f.window, f.label_col, f.row, "x"); }

// Field numbers count from 1, and prev and next hold such numbers. The links run through the
// hidden field 1 and the field 3 without an editor, so the runner has to step over both. The empty
// entry at the end is not part of the field count.
constexpr FieldDef TEST_FIELDS[] = {
    // param, window, label_col (used as the field's name), value_col, row, prev, next
    {nullptr, 15, 1, 0, 1, 4, 2, show_label, record_edit, never_shown, nullptr},  // hidden
    {nullptr, 15, 2, 0, 2, 1, 3, show_label, record_edit, nullptr, nullptr},
    {nullptr, 15, 3, 0, 3, 2, 4, show_label, nullptr, nullptr, nullptr},  // no editor
    {nullptr, 15, 4, 0, 4, 3, 1, show_label, record_edit, nullptr, nullptr},
    FieldDef{},
};

PageDef test_page() {
    PageDef p = page_def(PAGE_CHANNEL_DATA);
    p.fields = TEST_FIELDS;
    p.field_count = 4;
    return p;
}

TEST_F(PageMachineTest, RunnerSkipsHiddenFieldsBothWays) {
    visited.clear();
    test::set_package_digit('6');
    draw_page(test_page());
    EXPECT_EQ(text_at(2, 2, 1), " ");  // hidden field not drawn
    EXPECT_EQ(text_at(3, 3, 1), "x");
    // current_field gives a reference to a position that lasts from one run_page call to the next;
    // setting it chooses the starting field.
    current_field() = 1;
    keys("<UP><UP><TAB><F3>");
    EXPECT_EQ(run_page(test_page()), KEY_F3);
    // starts on field 2 (1 is hidden), up wraps to 4, up skips 3 to 2, tab skips 3 to 4
    EXPECT_EQ(visited, (std::vector<int>{2, 4, 2, 4}));
    EXPECT_EQ(current_field(), 4);
    keys("<F5>");
    EXPECT_EQ(run_page(test_page()), KEY_F5);  // resumes on the same field
    EXPECT_EQ(visited.back(), 4);
}

// Valid numbers run from 1 to field_count. Up from field 1 follows prev to 0, and two downs go 1,
// 2, 3 with a count of 2; either way run_page returns 0 without waiting for another key.
TEST_F(PageMachineTest, RunnerEndsWhenTheNextFieldNumberIsOutsideThePage) {
    static constexpr FieldDef fields[] = {
        {nullptr, 15, 1, 0, 1, 0, 2, nullptr, record_edit, nullptr, nullptr},
        {nullptr, 15, 2, 0, 2, 1, 3, nullptr, record_edit, nullptr, nullptr},
        FieldDef{},
    };
    PageDef p = test_page();
    p.fields = fields;
    p.field_count = 2;
    current_field() = 1;
    keys("<UP>");
    EXPECT_EQ(run_page(p), 0);
    current_field() = 1;
    keys("<DOWN><DOWN>");
    EXPECT_EQ(run_page(p), 0);  // field 3 is past the count
}

// Both fields link only to themselves and neither can be edited, so a search along the links would
// never end. The runner has to read keys itself: it drops the digit, the arrow and Enter, and
// returns the function key.
TEST_F(PageMachineTest, PageWithoutEditableFieldsStillTakesFunctionKeys) {
    static constexpr FieldDef fields[] = {
        {nullptr, 15, 1, 0, 1, 1, 1, show_label, record_edit, never_shown, nullptr},
        {nullptr, 15, 3, 0, 3, 2, 2, show_label, nullptr, nullptr, nullptr},
        FieldDef{},
    };
    PageDef p = test_page();
    p.fields = fields;
    p.field_count = 2;
    keys("1<UP><ENTER><F2>");
    EXPECT_EQ(run_page(p), KEY_F2);
    EXPECT_EQ(keyboard_.remaining(), 0u);
    keys("<F8>");
    EXPECT_EQ(run_page(page_def(PAGE_FILE)), KEY_F8);  // pages without fields yet
}

TEST_F(PageMachineTest, PageLoopDrawsRunsAndEnds) {
    open_window(WIN_MESSAGE, FRAME_DOUBLE, 61, 80, 6, 20, "");
    test::set_package_digit('6');
    // F5 moves to Transceiver Options, the first F8 is answered n and the page goes on, the second
    // is answered y and ends the loop.
    keys("<F5><F8>n<F8>y");
    page_loop(page_def(PAGE_CHANNEL_DATA));
    EXPECT_EQ(current_page(), PAGE_TRANSCEIVER_OPTIONS);
    EXPECT_EQ(text_at(10, 1, 27), " HQ520 Transceiver Options ");
    EXPECT_EQ(keyboard_.remaining(), 0u);
}

}  // namespace
}  // namespace quillon
