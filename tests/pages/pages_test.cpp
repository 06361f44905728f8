/*
 * Tests page descriptors, drawing and field lookup with small tables in place of the program's.
 * The fixture installs a three-field list for the file page and two command tables, and mark
 * serves as the display operation, so a drawn field leaves a # that at() reads back from the
 * screen. Installed tables are shared program state that lasts until reset_program_state, so every
 * test here ends with that reset.
 */
#include "pages/pages.h"

#include <gtest/gtest.h>

#include "pages/channel_page.h"
#include "params/enhanced_table.h"
#include "screen/windows.h"
#include "shell/state.h"
#include "support/harness.h"

namespace quillon {
namespace {

// A display operation that leaves a mark at the field's label, so a test can see which
// fields were drawn.
void mark(const FieldDef& field) { write_at(field.window, field.label_col, field.row, "#"); }
// As a field's condition, 0 means that the field does not apply; a field without a condition is
// drawn.
int16_t never() { return 0; }

// The order number stands here twice, first with a condition that says no, so that lookup by
// parameter and drawing the page give different results. The empty entry ends the list and is not
// part of the count of 3.
const FieldDef FIELDS[] = {
    {.param = &enhanced::customer_name(), .window = PAGE_FILE, .label_col = 3, .row = 2, .display = mark},
    {.param = &enhanced::order_number(), .window = PAGE_FILE, .label_col = 3, .row = 3, .display = mark,
     .condition = never},
    {.param = &enhanced::order_number(), .window = PAGE_FILE, .label_col = 3, .row = 4, .display = mark},
    FieldDef{},
};
constexpr int16_t COMMANDS[COMMAND_KEYS] = {1, 2, 3, 4, 5, 6, 7, 8};
constexpr int16_t END_COMMANDS[COMMAND_KEYS] = {};

FieldList file_page_only(PageId page) {
    // Static, because the returned list still points at it after the call.
    static const FieldDef none[] = {FieldDef{}};
    return page == PAGE_FILE ? FieldList{FIELDS, 3} : FieldList{none, 0};
}
const int16_t* commands(PageId page) { return page == PAGE_END ? END_COMMANDS : COMMANDS; }

// The pages with tables of the test's own in place of the program's; the program's come
// back with the next reset.
class PagesTest : public test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        install_page_fields({.fields = file_page_only, .title_label = [] { return " Label "; }});
        install_page_commands(commands);
    }
    void TearDown() override {
        reset_program_state();
        ProgramTest::TearDown();
    }
    // The screen cell of a window position.
    std::string at(int col, int row) const { return text_at(col + 1, row + 1, 1); }
};

TEST_F(PagesTest, DescriptorsCarryWhatWasHandedIn) {
    const PageDef file = page_def(PAGE_FILE);
    EXPECT_EQ(file.fields, FIELDS);
    EXPECT_EQ(file.field_count, 3);
    EXPECT_EQ(file.commands, COMMANDS);
    EXPECT_STREQ(file.title, " HQ520 File Page ");
    EXPECT_EQ(page_def(PAGE_CHANNEL_DATA).field_count, 0);  // no list handed in for it
    // A number past the last page is brought back to PAGE_END.
    const PageDef end = page_def(PAGE_END + 3);
    EXPECT_EQ(end.number, PAGE_END);
    EXPECT_EQ(end.commands, END_COMMANDS);
}

TEST_F(PagesTest, DrawingShowsTheHandedInLabelAndOnlyTheFieldsThatApply) {
    draw_page(page_def(PAGE_FILE));
    EXPECT_EQ(current_page(), PAGE_FILE);
    EXPECT_EQ(text_at(45, 1, 7), " Label ");
    EXPECT_EQ(at(3, 2), "#");
    EXPECT_EQ(at(3, 3), " ");  // its condition says no
    EXPECT_EQ(at(3, 4), "#");
}

TEST_F(PagesTest, FindAndRedrawGoByTheFirstFieldOfTheParameter) {
    EXPECT_EQ(find_field(PAGE_FILE, enhanced::order_number()), &FIELDS[1]);
    EXPECT_EQ(find_field(PAGE_FILE, enhanced::filename()), nullptr);
    EXPECT_EQ(find_field(PAGE_CHANNEL_DATA, enhanced::customer_name()), nullptr);

    // A newly opened window holds no marks, so a # seen below was put there by redraw_field.
    open_window(PAGE_FILE, FRAME_DOUBLE, 1, 60, 1, 20, "");
    redraw_field(PAGE_FILE, enhanced::order_number());  // the first one does not apply
    redraw_field(PAGE_FILE, enhanced::filename());      // no field: nothing happens
    EXPECT_EQ(at(3, 3), " ");
    // Row 4 stays blank too: the redraw stops at the first field of the parameter and does not go
    // on to the second, which would apply.
    EXPECT_EQ(at(3, 4), " ");
    redraw_field(PAGE_FILE, enhanced::customer_name());
    EXPECT_EQ(at(3, 2), "#");
}

TEST(PagesWithNothingInstalled, NoFieldsNoKeysAndTheColumnsDoNothing) {
    // Without the fixture, the test takes the program's tables away itself and must put them back
    // at its end.
    install_page_fields({});
    install_page_commands(nullptr);
    install_channel_page({});
    const PageDef page = page_def(PAGE_CHANNEL_DATA);
    EXPECT_EQ(page.field_count, 0);
    // With nothing installed a page still has a list with an empty entry and a full row of zero
    // commands, so both can be indexed without a null check.
    ASSERT_NE(page.fields, nullptr);
    EXPECT_TRUE(page.fields[0].empty());
    ASSERT_NE(page.commands, nullptr);
    for (int key = 0; key < COMMAND_KEYS; ++key) EXPECT_EQ(page.commands[key], 0);
    EXPECT_EQ(find_field(PAGE_CHANNEL_DATA, enhanced::order_code()), nullptr);
    EXPECT_NO_THROW(show_ctcss_columns());
    EXPECT_NO_THROW(redraw_channel_rows());
    reset_program_state();
    EXPECT_GT(page_def(PAGE_CHANNEL_DATA).field_count, 0);
}

}  // namespace
}  // namespace quillon
