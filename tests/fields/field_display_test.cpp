/*
 * Checks what the display operations write, first the number and frequency formatters alone, then
 * whole pages read back from the screen by column, row and length. A test sets values in the
 * parameter tables, draws a page and compares cells. Drawn cells keep their text until something
 * draws over them, so the order of setting, drawing and redrawing decides what a check sees. The
 * closing test ties the screen to the functions that give the same texts for use elsewhere, so
 * that the two cannot drift apart.
 */
#include "fields/field_display.h"

#include <gtest/gtest.h>

#include <string>

#include "fields/channel_window.h"
#include "fields/field_screen.h"
#include "fields/page_layouts.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "planning/applied_order.h"
#include "support/customisation.h"
#include "support/order_code.h"

namespace quillon {
namespace {

namespace E = enhanced;

class FieldDisplayTest : public test::FieldScreenTest {};

// Also checks that format_number returns the length of the text without its terminator, so the
// callers need not test that themselves.
std::string number_text(const ParamDef& def, uint16_t value) {
    char text[16];
    const int n = format_number(def, value, text, sizeof text);
    EXPECT_EQ(n, static_cast<int>(std::string(text).size()));
    return text;
}

TEST(FormatNumber, ByType) {
    // Rows of each type: Hex2 "Noise threshold", Nibble "Group tone", Dec2 "Alarm channel",
    // Dec3 "Transmission timer", Dec4 "Synth ref division", status byte (Standard), flag.
    EXPECT_EQ(number_text(E::noise_threshold(), 10), "0A");
    // A nibble takes at least one hexadecimal digit, but 0x1F further down still gives both of its
    // digits.
    EXPECT_EQ(number_text(E::group_tone(), 10), "A");
    EXPECT_EQ(number_text(E::alarm_channel(), 10), "10");
    EXPECT_EQ(number_text(E::alarm_channel(), 7), "07");
    EXPECT_EQ(number_text(E::transmission_timer(), 7), "007");
    EXPECT_EQ(number_text(E::synth_ref_division(), 768), "0768");
    EXPECT_EQ(number_text(standard::switch_on_status_digits(), 10), "0A");
    EXPECT_EQ(number_text(E::rx_lockout(), 10), "0");  // not a number type
    // Minimum widths: larger values give more digits.
    EXPECT_EQ(number_text(E::tx_band(), 255), "255");
    // The least width here is four: 768 is filled up to 0768, while 65535 keeps all five digits.
    EXPECT_EQ(number_text(E::synth_ref_division(), 65535), "65535");
    EXPECT_EQ(number_text(E::group_tone(), 0x1F), "1F");
}

TEST(FormatFrequency, NineColumnsFiveDecimals) {
    // The last decimal stands for 10 Hz, so 10 gives 0.00001 and 440006250 gives 440.00625.
    // Shorter values are filled with leading spaces to nine characters. Nine is a minimum and not
    // a limit, as 1000000000 gives ten characters.
    const std::pair<uint32_t, const char*> cases[] = {
        {0, "  0.00000"},          {146125000, "146.12500"}, {68125000, " 68.12500"},
        {440006250, "440.00625"}, {10, "  0.00001"},         {1000000000, "1000.00000"},
    };
    for (auto [hz, text] : cases) {
        char out[16];
        format_frequency(hz, out, sizeof out);
        EXPECT_STREQ(out, text) << hz;
    }
}

TEST_F(FieldDisplayTest, EnhancedChannelDataPage) {
    test::set_package("600");
    // Transmit is set on channel 1 and receive on channel 2, so a mix-up of rows or of columns
    // would show in the two lines compared below.
    E::tx_frequencies().freq_table().freqs[0] = 146125000;
    E::rx_frequencies().freq_table().freqs[1] = 68125000;
    draw_page(page_def(PAGE_CHANNEL_DATA));
    EXPECT_EQ(at(5, 2, 31), "Hardware Type  Enhanced Version");
    EXPECT_EQ(at(5, 3, 36), "Order code     01.H1600.SAHAH0.00.00");
    EXPECT_EQ(at(5, 4, 23), "Serial no      00000000");
    EXPECT_EQ(at(5, 6, 26), "Ch  Disp Transmit  Receive");
    EXPECT_EQ(at(5, 7, 26), "No  No   Freqs     Freqs  ");
    // Channel numbers, the displayed channel numbers in hex, the frequencies right-aligned.
    EXPECT_EQ(at(5, 8, 27), " 1  01  146.12500   0.00000");
    EXPECT_EQ(at(5, 9, 27), " 2  02    0.00000  68.12500");
    EXPECT_EQ(at(5, 17, 27), "10  10    0.00000   0.00000");
    EXPECT_EQ(at(5, 18, 2), "  ");  // ten rows only
    EXPECT_FALSE(row_contains(7, "CTCSS"));
    EXPECT_FALSE(row_contains(7, "Selcall"));
}

TEST_F(FieldDisplayTest, StandardChannelDataPageHasNoDisplayedChannelNumbers) {
    test::set_package("100");  // Standard, with CTCSS
    // The tones are set in the Enhanced table and yet appear on the page of a Standard set, where
    // 7 is filled up to 07.
    E::ctcss_encode_tones().tone_table().tones[0] = 7;
    E::ctcss_decode_tones().tone_table().tones[0] = 38;
    draw_page(page_def(PAGE_CHANNEL_DATA));
    EXPECT_EQ(at(5, 6, 36), "Ch       Transmit  Receive     CTCSS");
    EXPECT_EQ(at(5, 7, 36), "No       Freqs     Freqs       TX RX");
    EXPECT_EQ(at(5, 8, 36), " 1        0.00000   0.00000    07 38");
}

TEST_F(FieldDisplayTest, SelcallColumnsForPackageNine) {
    test::set_package("900");
    // A flag of 255 reads Yes and one of 0 reads No. The digits word is printed in hexadecimal, so
    // 0x3A shows as 3A.
    E::selcall_used_1().flag_table().flags[0] = 255;
    E::channel_digits().word_list().items[0] = 0x3A;
    draw_page(page_def(PAGE_CHANNEL_DATA));
    EXPECT_EQ(at(36, 6, 17), "CTCSS     Selcall");
    EXPECT_EQ(at(36, 7, 21), "TX RX     Enc Dec Dig");
    EXPECT_EQ(at(36, 8, 20), "00 00     Yes No  3A");
    EXPECT_EQ(at(46, 9, 10), "No  No  00");
}

TEST_F(FieldDisplayTest, WindowAtTheEndShowsChannelsElevenToTwenty) {
    test::set_package("600");
    E::tx_frequencies().freq_table().freqs[19] = 450000000;
    // Ten is the last window top: with ten rows, screen row 8 shows channel 11 and row 17 shows
    // channel 20, which is index 19.
    channel_window_top() = 10;
    draw_page(page_def(PAGE_CHANNEL_DATA));
    EXPECT_EQ(at(5, 8, 6), "11  11");
    EXPECT_EQ(at(5, 17, 17), "20  20  450.00000");
}

// A column that no page shows, to see its flag texts.
TEST_F(FieldDisplayTest, FlagColumnTexts) {
    E::tx_vco_offset().flag_table().flags[0] = 255;
    const FieldDef field{&E::tx_vco_offset(), PAGE_FILE, 40, 40, 8, 1, 1, show_flag_column, nullptr, nullptr, nullptr};
    draw_page(page_def(PAGE_FILE));
    show_flag_column(field);
    // The words depend on the parameter: 255 reads Lo and 0 reads Hi here, where the selcall flags
    // read Yes and No.
    EXPECT_EQ(at(40, 8, 2), "Lo");
    EXPECT_EQ(at(40, 9, 2), "Hi");
}

TEST_F(FieldDisplayTest, RedrawChannelWindowOnlyOnTheChannelDataPage) {
    test::set_package("900");
    applied_order().ctcss = true;
    draw_page(page_def(PAGE_CHANNEL_DATA));
    E::tx_frequencies().freq_table().freqs[0] = 146125000;
    E::ctcss_encode_tones().tone_table().tones[0] = 12;
    E::selcall_used_2().flag_table().flags[0] = 255;
    E::channel_number().word_list().items[0] = 0x51;
    draw_page(page_def(PAGE_TRANSCEIVER_OPTIONS));
    // Another page is on the screen now, so the redraw must not write the new frequency over it.
    redraw_channel_window();
    EXPECT_FALSE(row_contains(9, "146.12500")) << screen_dump();

    draw_page(page_def(PAGE_CHANNEL_DATA));
    // The values change after the page is drawn, so the new texts can only come from the redraw
    // that follows.
    E::tx_frequencies().freq_table().freqs[0] = 440000000;
    E::ctcss_encode_tones().tone_table().tones[0] = 13;
    E::selcall_used_2().flag_table().flags[0] = 0;
    E::channel_number().word_list().items[0] = 0x52;
    redraw_channel_window();
    EXPECT_EQ(at(9, 8, 13), "52  440.00000");
    EXPECT_EQ(at(36, 8, 2), "13");
    EXPECT_EQ(at(50, 8, 3), "No ");

    // Without the CTCSS option applied the tone columns are left as they stand.
    applied_order().ctcss = false;
    E::ctcss_encode_tones().tone_table().tones[0] = 14;
    redraw_channel_window();
    // The table holds 14 by now. The 13 is what the previous redraw wrote, which shows that this
    // one passed the tone column by.
    EXPECT_EQ(at(36, 8, 2), "13");
}

TEST_F(FieldDisplayTest, BlankersClearLabelsAndColumns) {
    test::set_package("900");
    draw_page(page_def(PAGE_CHANNEL_DATA));
    const FieldDef& tx = *find_field(PAGE_CHANNEL_DATA, E::tx_frequencies());
    const FieldDef& tones = *find_field(PAGE_CHANNEL_DATA, E::ctcss_encode_tones());
    const FieldDef& used = *find_field(PAGE_CHANNEL_DATA, E::selcall_used_1());
    const FieldDef& heading = *find_field(PAGE_CHANNEL_DATA, E::heading_ctcss());
    blank_column(tones);
    // Yes and No take up to three cells and a tone only two, hence the wide blanker for the flag
    // column.
    blank_wide_column(used);
    blank_column(tx);  // numbered: the channel numbers go too
    blank_label(heading);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(at(36, 8 + i, 2), "  ") << i;
        EXPECT_EQ(at(46, 8 + i, 3), "   ") << i;
        EXPECT_EQ(at(5, 8 + i, 2), "  ") << i;
        EXPECT_EQ(at(13, 8 + i, 2), "  ") << i;
    }
    EXPECT_EQ(at(39, 8, 2), "00");  // the decode column stays
    // The label is overwritten with spaces where it stood: the five cells of CTCSS and the five
    // after it read blank, and Selcall keeps its column.
    EXPECT_EQ(at(36, 6, 17), "          Selcall");
}

TEST_F(FieldDisplayTest, CustomToneTables) {
    auto& decode = E::custom_decode_tones().word_list().items;
    auto& encode = E::custom_encode_tones().word_list().items;
    // Each value carries its own index in the last digit, so a misplaced cell shows which
    // indication it came from: 0x1008 belongs to indication 8.
    for (size_t i = 0; i < 16; ++i) encode[i] = static_cast<uint16_t>(0x1000 + i);
    // The decode list holds two values for each indication i: the count in word i and the tone in
    // word 18 + i. Indication F therefore uses words 15 and 33.
    decode[0] = 0x12;   // count of indication 0
    decode[18] = 0x5;   // tone of indication 0
    decode[15] = 0xEE;  // count of indication F
    decode[33] = 0xC;   // tone of indication F
    draw_page(page_def(PAGE_CUSTOM_TONE_SETS));
    EXPECT_EQ(at(4, 3, 19), "Custom decode tones");
    EXPECT_EQ(at(3, 5, 31), "Ind Tone Count   Ind Tone Count");
    EXPECT_EQ(at(4, 6, 28), "0   5    12      8   0    00");
    // The tables are drawn in two halves of eight rows, so 7 and F share the last row, 6 + 7 = 13.
    EXPECT_EQ(at(4, 13, 28), "7   0    00      F   C    EE");
    EXPECT_EQ(at(37, 3, 19), "Custom encode tones");
    EXPECT_EQ(at(36, 5, 21), "Ind Count   Ind Count");
    EXPECT_EQ(at(37, 6, 20), "0   1000    8   1008");
    EXPECT_EQ(at(37, 13, 20), "7   1007    F   100F");
}

// The texts given out for use off the screen are the ones the display operations write.
TEST_F(FieldDisplayTest, ShownTextsAreWhatThePagesWrite) {
    test::fill_enhanced_customisation();
    E::send_sequence().text().assign("12(34)");  // the second tone system's values show too
    E::channel_number().word_list().items[3] = 0xF5;
    // Tones of one digit, so that the decode table's columns stand where they are drawn.
    for (size_t i = 0; i < 16; ++i) E::custom_decode_tones().word_list().items[18 + i] = static_cast<uint16_t>(15 - i);
    const PageId pages[] = {PAGE_FILE, PAGE_CHANNEL_DATA, PAGE_TRANSCEIVER_OPTIONS, PAGE_SELCALL_SEQUENCES,
                            PAGE_SELCALL_SYSTEM, PAGE_SELCALL_OPTIONS, PAGE_CUSTOM_TONE_SETS,
                            PAGE_ADVANCED_OPTIONS, PAGE_ENGINEERING_DATA};
    // The counts are checked at the end, because a loop that skipped its fields would otherwise
    // pass without comparing anything.
    int singles = 0, cells = 0, entries = 0;
    for (PageId page : pages) {
        draw_page(page_def(page));
        const FieldList list = page_fields(page);
        // An empty entry ends the list ahead of its count.
        for (int i = 0; i < list.count && !list.fields[i].empty(); ++i) {
            const FieldDef& f = list.fields[i];
            if (f.param == nullptr || !f.applies()) continue;
            char text[64];
            // A negative length means that the field is not of the kind asked for. Each field is
            // offered to all three functions, and the two loops below stop at the first negative
            // answer.
            const int n = shown_value(f, text, sizeof text);
            if (n >= 0) {
                EXPECT_EQ(at(f.value_col, f.row, n), text) << f.param->label;
                ++singles;
            }
            for (int c = 0; c < CHANNEL_ROWS; ++c) {
                const int len = shown_channel_value(f, c, text, sizeof text);
                if (len < 0) break;
                // Frequencies are right-aligned in nine columns, so a text of eight characters
                // starts one column further right. The other columns start at value_col.
                const int col = f.display == show_freq_column ? f.value_col + 9 - len : f.value_col;
                EXPECT_EQ(at(col, f.row + c, len), text) << f.param->label << " channel " << c + 1;
                ++cells;
            }
            for (int ind = 0; ind < 16; ++ind) {
                const int len = shown_tone_set_entry(f, ind, false, text, sizeof text);
                if (len < 0) break;
                const bool decode = f.display == show_decode_tones;
                // The right half starts 17 columns on in the decode table and 12 in the encode
                // table; the count then stands 9 or 4 columns in. Decode indication 8 has its
                // count at offset 17 + 9 = 26, encode indication 8 at 12 + 4 = 16.
                const int col = f.value_col + (ind < 8 ? 0 : decode ? 17 : 12) + (decode ? 9 : 4);
                EXPECT_EQ(at(col, f.row + 3 + ind % 8, len), text) << f.param->label << " " << ind;
                // With true the function gives the tone instead of the count. It stands 4 columns
                // into its half, at offset 4 on the left and 17 + 4 = 21 on the right.
                if (decode && shown_tone_set_entry(f, ind, true, text, sizeof text) == 1) {
                    EXPECT_EQ(at(f.value_col + (ind < 8 ? 4 : 21), f.row + 3 + ind % 8, 1), text) << "tone " << ind;
                }
                ++entries;
            }
        }
    }
    // Every kind was met: numbers, choices, texts and flags, the channel columns, the tables.
    EXPECT_GT(singles, 40);
    EXPECT_EQ(cells, 8 * CHANNEL_ROWS);
    // Sixteen indications in each of the two tables.
    EXPECT_EQ(entries, 32);
}

}  // namespace
}  // namespace quillon
