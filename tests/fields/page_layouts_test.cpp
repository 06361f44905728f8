#include "fields/page_layouts.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "fields/field_display.h"
#include "fields/field_screen.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/param_def.h"
#include "planning/package_tests.h"
#include "screen/keys.h"
#include "shell/startup.h"
#include "support/order_code.h"

namespace quillon {
namespace {

namespace E = enhanced;

class PageLayoutsTest : public test::FieldScreenTest {};

constexpr std::pair<PageId, int> PAGE_FIELD_COUNTS[] = {
    {PAGE_CHANNEL_DATA, 19},      {PAGE_TRANSCEIVER_OPTIONS, 12}, {PAGE_SELCALL_SEQUENCES, 19},
    {PAGE_SELCALL_SYSTEM, 22},    {PAGE_SELCALL_OPTIONS, 15},     {PAGE_ADVANCED_OPTIONS, 12},
    {PAGE_FILE, 4},               {PAGE_CUSTOM_TONE_SETS, 2},     {PAGE_ENGINEERING_DATA, 13},
    {PAGE_EEPROM, 1},
};

bool editable(const FieldDef& f) { return f.edit != nullptr && f.applies(); }

// The sets of data the conditions tell apart: every package, with and without a second
// tone system in the sequences and the French system flag.
void for_each_kind_of_set(const std::function<void(const std::string&)>& check) {
    for (char digit = '0'; digit <= '9'; ++digit) {
        for (int variant = 0; variant < 3; ++variant) {
            test::set_package(std::string{digit, '0', '0'});
            E::alarm_sequence().text().assign(variant == 1 ? "1(2)" : "");
            E::french_system_enabled().flag().value = variant == 2 ? FLAG_SET : 0;
            check(std::string("package ") + digit + " variant " + std::to_string(variant));
        }
    }
}

TEST_F(PageLayoutsTest, EveryFieldRecordKeepsTheRules) {
    for (auto [page, count] : PAGE_FIELD_COUNTS) {
        const FieldList list = page_fields(page);
        ASSERT_EQ(list.count, count) << page;
        EXPECT_EQ(page_def(page).field_count, count) << page;
        EXPECT_TRUE(list.fields[count].empty()) << page;
        for (int i = 0; i < count; ++i) {
            const FieldDef& f = list.fields[i];
            const std::string where = "page " + std::to_string(page) + " field " + std::to_string(i + 1);
            EXPECT_FALSE(f.empty()) << where;
            EXPECT_EQ(f.window, page) << where;
            EXPECT_TRUE(f.prev >= 1 && f.prev <= count) << where;
            EXPECT_TRUE(f.next >= 1 && f.next <= count) << where;
            EXPECT_NE(f.display, nullptr) << where;
            EXPECT_EQ(f.param == nullptr, page == PAGE_EEPROM) << where;
            // Inside the frame: offsets 1 to 58 across, 1 to 18 down.
            // Channel columns draw no label; the page's headings stand above them.
            const bool column = f.display == show_freq_column || f.display == show_tone_column ||
                                f.display == show_hex_column || f.display == show_flag_column ||
                                f.display == show_list_column;
            if (f.param != nullptr && !column) {
                EXPECT_LE(f.label_col + static_cast<int>(f.param->label.size()), 59) << where;
            }
            EXPECT_TRUE(f.row >= 1 && f.row <= 18) << where;
        }
    }
}

// Walking `next` from any editable field meets every editable field of the page once, and
// `prev` walks the same ring backwards, for every kind of set.
TEST_F(PageLayoutsTest, EditableFieldsFormOneRingForEveryKindOfSet) {
    for_each_kind_of_set([](const std::string& kind) {
        for (auto [page, count] : PAGE_FIELD_COUNTS) {
            const FieldDef* fields = page_fields(page).fields;
            std::vector<int> ring;
            for (int i = 0; i < count; ++i)
                if (editable(fields[i])) ring.push_back(i + 1);
            if (ring.empty()) {
                // Only the Eeprom Page, whose editor is its own, and the Selcall Sequences
                // of a set without selcall, which the page ring does not reach.
                EXPECT_TRUE(page == PAGE_EEPROM || (page == PAGE_SELCALL_SEQUENCES && !PackageHasSelcall()))
                    << kind << " page " << page;
                continue;
            }
            auto step = [&, fields_on_page = count](int from, bool forward) {
                int n = from;
                for (int guard = 0; guard <= fields_on_page; ++guard) {
                    n = forward ? fields[n - 1].next : fields[n - 1].prev;
                    if (editable(fields[n - 1])) return n;
                }
                return 0;
            };
            std::vector<int> forward{ring.front()};
            for (size_t k = 1; k < ring.size(); ++k) forward.push_back(step(forward.back(), true));
            EXPECT_EQ(step(forward.back(), true), ring.front()) << kind << " page " << page;
            EXPECT_EQ(std::set<int>(forward.begin(), forward.end()), std::set<int>(ring.begin(), ring.end()))
                << kind << " page " << page;
            for (size_t k = 1; k < forward.size(); ++k)
                EXPECT_EQ(step(forward[k], false), forward[k - 1]) << kind << " page " << page;
        }
    });
}

TEST_F(PageLayoutsTest, EveryPageDrawsForEveryKindOfSet) {
    for_each_kind_of_set([](const std::string& kind) {
        for (auto [page, count] : PAGE_FIELD_COUNTS) EXPECT_NO_THROW(draw_page(page_def(page))) << kind << " " << page;
    });
}

TEST_F(PageLayoutsTest, StandardChannelDataPassesOverSerialNumberAndHiddenChannelNumber) {
    test::set_package("100");
    // Leaving the order code of a Standard set asks first while an HQ523 is the radio.
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "<TAB><TAB>y<F3>"), KEY_F3);
    EXPECT_EQ(current_field(), 13);  // TX frequencies
    EXPECT_TRUE(prompt_shows("Enter frequency"));
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "<BTAB><F3>y", 13), KEY_F3);
    EXPECT_EQ(current_field(), 2);  // back past both to the order code
    test::set_package("600");
    EXPECT_EQ(run(PAGE_CHANNEL_DATA, "<F3>", 3), KEY_F3);
    EXPECT_EQ(current_field(), 12);  // an Enhanced set edits the channel numbers
}

TEST_F(PageLayoutsTest, FirstFieldHiddenStartsOnTheFirstVisibleOneAndUpWraps) {
    test::set_package("600");
    EXPECT_EQ(run(PAGE_TRANSCEIVER_OPTIONS, "<F3>"), KEY_F3);
    EXPECT_EQ(current_field(), 7);  // "Economiser fitted": 1 to 6 are hidden or not editable
    EXPECT_EQ(run(PAGE_TRANSCEIVER_OPTIONS, "<UP><F3>", 7), KEY_F3);
    EXPECT_EQ(current_field(), 12);  // "TX inhibit", wrapping round the end
    EXPECT_EQ(run(PAGE_SELCALL_OPTIONS, "<F3>"), KEY_F3);
    EXPECT_EQ(current_field(), 2);  // "Alarm Type" is shown but never edited
    EXPECT_TRUE(row_contains(3, "Alarm Type"));
    EXPECT_EQ(run(PAGE_FILE, "<TAB><F3>", 3), KEY_F3);
    EXPECT_EQ(current_field(), 1);  // past the order code to the file name
}

TEST_F(PageLayoutsTest, SelcallSystemLabelsFollowTheSecondSystem) {
    test::set_package("900");
    draw_page(page_def(PAGE_SELCALL_SYSTEM));
    EXPECT_EQ(at(8, 4, 21), "Selcall tone system  ");
    EXPECT_EQ(at(32, 4, 11), " KS400 CCIR");
    EXPECT_EQ(at(8, 8, 12), "Repeat tone ");
    EXPECT_EQ(at(42, 8, 1), "E");
    EXPECT_EQ(at(54, 8, 1), " ");
    EXPECT_FALSE(row_contains(4, "System 1"));

    E::send_sequence().text().assign("12(34)");
    clear_window(PAGE_SELCALL_SYSTEM);
    draw_page(page_def(PAGE_SELCALL_SYSTEM));
    EXPECT_EQ(at(35, 3, 20), "System 1    System 2");
    EXPECT_EQ(at(8, 4, 20), "Selcall tone systems");
    EXPECT_EQ(at(44, 4, 11), " KS400 CCIR");
    EXPECT_EQ(at(8, 5, 21), "Encode tone durations");
    EXPECT_EQ(at(52, 5, 3), "010");
    EXPECT_EQ(at(8, 7, 14), "Extended tones");
    EXPECT_EQ(at(52, 7, 3), " No");
    EXPECT_EQ(at(8, 8, 12), "Repeat tones");
    EXPECT_EQ(at(54, 8, 1), "E");
    EXPECT_EQ(at(8, 10, 11), "Group tone ");  // its partner is never shown
    EXPECT_EQ(at(54, 10, 1), " ");
}

TEST_F(PageLayoutsTest, SharedPlacesShowOnlyTheFieldThatApplies) {
    test::set_package("500");  // Standard selcall
    draw_page(page_def(PAGE_SELCALL_OPTIONS));
    EXPECT_EQ(at(13, 9, 14), "Status digits ");
    EXPECT_EQ(at(41, 9, 5), " None");
    EXPECT_EQ(at(42, 10, 4), "  FF");  // the Standard status byte
    test::set_package("900");
    clear_window(PAGE_SELCALL_OPTIONS);
    draw_page(page_def(PAGE_SELCALL_OPTIONS));
    EXPECT_EQ(at(13, 9, 14), "Status length ");
    EXPECT_EQ(at(41, 9, 5), " None");
    E::switch_on_status_digits().text().assign("12");
    draw_page(page_def(PAGE_SELCALL_OPTIONS));
    EXPECT_EQ(at(42, 10, 4), "12  ");  // the Enhanced text of four
}

TEST_F(PageLayoutsTest, EngineeringDataShowsBothBandsOnOneRow) {
    draw_page(page_def(PAGE_ENGINEERING_DATA));
    EXPECT_EQ(at(13, 6, 32), "TX/RX Band                04 /04");
}

TEST_F(PageLayoutsTest, EngineeringPagesWorkLikeTheOthers) {
    struct EngineeringPages {
        EngineeringPages() { set_engineering_pages(true); }
        ~EngineeringPages() { set_engineering_pages(false); }
    } on;
    test::set_package("900");
    // Selcall Options -> Custom Tone Sets (edited) -> Advanced Options -> Engineering Data
    // (edited) -> Eeprom Page (nothing to edit, the keys still work) -> Channel Data.
    keys("<F5>7<F5><F5><TAB> <DOWN><DOWN>1<F5><F5><F8>y");
    page_loop(page_def(PAGE_SELCALL_OPTIONS));
    EXPECT_EQ(E::custom_decode_tones().word_list().items[18], 7);
    EXPECT_EQ(E::external_output().flag().value, FLAG_SET);
    EXPECT_EQ(E::tx_band().number().value, 14);
    EXPECT_EQ(current_page(), PAGE_CHANNEL_DATA);
    EXPECT_EQ(keyboard_.remaining(), 0u);
}

}  // namespace
}  // namespace quillon
