/*
 * Turns the customisation now held into labelled text, page by page. page_values walks the listed
 * pages and has add_page collect the text of the fields that apply; shown_values joins the pairs
 * and trims, and customisation_text lays the result out as lines. The channel table takes two
 * ways: single values in page_values, and aligned rows that append_channel_rows reads from the
 * fields again. No result is kept between calls, so the text follows the customisation and order
 * code in force at the time. Joining works only while the two values of a pair stay next to each
 * other in the list.
 */
#include "cli/page_text.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "fields/field_display.h"
#include "fields/page_layouts.h"
#include "params/enhanced_table.h"
#include "params/texts.h"
#include "planning/package_tests.h"
#include "pages/pages.h"

namespace quillon {

namespace {

namespace E = enhanced;

// A column is tied to its parameter by the address its function returns, which
// channel_column_heading compares with the field's own, so the function has to hand back the same
// object on each call.
struct ColumnRow {
    const char* heading;
    const ParamDef& (*param)();  // null for "Ch No"
};

// The headings are the page's two heading rows read down each column.
constexpr ColumnRow CHANNEL_COLUMNS[] = {
    {"Ch No", nullptr},
    {"Disp No", E::channel_number},
    {"Transmit Freqs", E::tx_frequencies},
    {"Receive Freqs", E::rx_frequencies},
    {"CTCSS TX", E::ctcss_encode_tones},
    {"CTCSS RX", E::ctcss_decode_tones},
    {"Selcall Enc", E::selcall_used_1},
    {"Selcall Dec", E::selcall_used_2},
    {"Selcall Dig", E::channel_digits},
};

// The pages in the order of the NEXT PAGE ring with the engineering pages on, the File
// Page first; the selcall pages only for sets with selcall, as the ring has them.
constexpr ListedPage PAGES[] = {
    {PAGE_FILE, false},
    {PAGE_CHANNEL_DATA, false},
    {PAGE_TRANSCEIVER_OPTIONS, false},
    {PAGE_SELCALL_SEQUENCES, true},
    {PAGE_SELCALL_SYSTEM, true},
    {PAGE_SELCALL_OPTIONS, true},
    {PAGE_CUSTOM_TONE_SETS, true},
    {PAGE_ADVANCED_OPTIONS, false},
    {PAGE_ENGINEERING_DATA, false},
};

// A foreign data file's texts can hold control characters: they come out as '?', as on
// the printed report, never as a line break or a terminal's control sequence.
std::string shown_words(std::string_view s) {
    std::string text(trimmed(s));
    // The cast matters where char is signed: a byte of 0x80 or above would be negative there,
    // count as less than 0x20 and turn into '?'.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

// Goes channel by channel and, within a channel, column by column. "Ch No" has no field and gives
// no entry of its own; its number travels as the channel (from 1) beside the index (from 0).
void add_channel_table(std::vector<PageValue>& out) {
    const std::vector<ChannelColumn> columns = shown_channel_columns();
    for (int c = 0; c < CHANNEL_COUNT; ++c)
        for (const ChannelColumn& column : columns)
            if (column.field != nullptr) {
                char text[32];
                // A value that fails stays in the list as an empty text, so each channel keeps one
                // entry per shown column with a field. add_page, in contrast, drops a single value
                // that fails.
                if (shown_channel_value(*column.field, c, text, sizeof text) < 0) text[0] = '\0';
                out.push_back({PAGE_CHANNEL_DATA, column.field, column.heading, c + 1, c, 0, {}, text});
            }
}

// Gives 16 entries, one per indication. A decode table has a tone and a count for each, so its
// value reads like "Tone 5 Count 2"; otherwise the value is the count's text alone.
void add_tone_set(std::vector<PageValue>& out, PageId page, const FieldDef& field) {
    const bool decode = field.display == show_decode_tones;
    for (int i = 0; i < 16; ++i) {
        char tone[8], count[8];
        shown_tone_set_entry(field, i, false, count, sizeof count);
        std::string value;
        if (decode) {
            shown_tone_set_entry(field, i, true, tone, sizeof tone);
            value = std::string("Tone ") + tone + " Count " + count;
        } else {
            value = count;
        }
        out.push_back({page, &field, tone_set_label(field, i), 0, i, 0, {}, value});
    }
}

// Takes the fields in table order, up to the count or the first empty one. Fields without a
// parameter, or that do not apply now, give nothing.
void add_page(std::vector<PageValue>& out, PageId page) {
    const FieldList list = page_fields(page);
    bool channel_table_done = false;
    for (int i = 0; i < list.count && !list.fields[i].empty(); ++i) {
        const FieldDef& field = list.fields[i];
        if (field.param == nullptr || !field.applies()) continue;
        if (is_channel_column(field)) {
            // Each column is a field of its own, but the first one met brings in the whole table;
            // the flag keeps the later ones from adding it again.
            if (!channel_table_done) add_channel_table(out);
            channel_table_done = true;
            continue;
        }
        if (is_tone_set(field)) {
            add_tone_set(out, page, field);
            continue;
        }
        char text[64];
        if (shown_value(field, text, sizeof text) < 0) continue;
        // The second value of a pair shares its row with the first, and its label ("s", ""
        // or "/") only completes the first one's.
        const FieldDef* first = pair_first(page, field);
        // Joins only when the first value is the entry just added. If that one did not apply or
        // failed, the second stands alone under its own short label, with part 0.
        if (first != nullptr && !out.empty() && out.back().field == first && out.back().part == 0) {
            PageValue& one = out.back();
            one.part = 1;
            one.joined = pair_label(*first, field);
            // The new entry, with its copy of one.joined, is built before push_back can move the
            // vector's storage. After this line the reference `one` may dangle, so it must not be
            // used again.
            out.push_back({page, &field, std::string(shown_words(field.param->label)), 0, 0, 2, one.joined, text});
            continue;
        }
        out.push_back({page, &field, shown_words(field.param->label), 0, 0, 0, {}, text});
    }
}

}  // namespace

std::span<const ListedPage> listed_pages() { return PAGES; }

// This test and the two after it sort fields by the address of their display function. A field
// matching none of them still goes to shown_value in add_page, but pair_first never takes it for a
// second value.
bool is_channel_column(const FieldDef& field) {
    return field.display == show_freq_column || field.display == show_tone_column ||
           field.display == show_hex_column || field.display == show_flag_column;
}

bool is_tone_set(const FieldDef& field) {
    return field.display == show_encode_tones || field.display == show_decode_tones;
}

bool shows_single_value(const FieldDef& field) {
    return field.display == show_number || field.display == show_choice || field.display == show_text ||
           field.display == show_flag;
}

const char* channel_column_heading(const FieldDef& field) {
    for (const ColumnRow& row : CHANNEL_COLUMNS)
        if (row.param != nullptr && &row.param() == field.param) return row.heading;
    return nullptr;
}

// The second row of a pair follows the first in its table and has a label of a character
// or none.
const FieldDef* pair_first(PageId page, const FieldDef& field) {
    if (field.param == nullptr || field.param->label.size() >= 2 || !shows_single_value(field)) return nullptr;
    const FieldList list = page_fields(page);
    for (int i = 0; i < list.count && !list.fields[i].empty(); ++i) {
        const FieldDef& f = list.fields[i];
        // The pointer step needs both parameters side by side in one array; the same row is
        // required too, so a neighbour on another row is not taken for a partner.
        if (f.param != nullptr && f.param + 1 == field.param && f.row == field.row) return &f;
    }
    return nullptr;
}

// Labels of a row as the page writes them, at their columns: a second system's "s" turns
// "Encode tone duration" into "Encode tone durations". Runs of spaces close up, and the
// "/" between two band numbers goes, as the values are joined by one.
std::string pair_label(const FieldDef& first, const FieldDef& second) {
    // Both labels are laid on an 80-character line at their columns, the second over the first
    // where they meet. A 20-character label at column 2 fills columns 2 to 21, so an "s" at 22
    // joins it directly, while one at 25 would follow after a single space. A label that would run
    // past the line is left out.
    std::string line(80, ' ');
    for (const FieldDef* f : {&first, &second}) {
        const std::string_view label = f->param->label;
        const size_t at = static_cast<size_t>(f->label_col);
        if (at + label.size() <= line.size()) line.replace(at, label.size(), label);
    }
    std::string out;
    for (char ch : shown_words(line))
        if (ch != ' ' || (!out.empty() && out.back() != ' ')) out += ch;
    // "TX/RX Band /" has 12 characters and is cut to 10, which takes off the space and the slash.
    if (out.size() > 2 && out.compare(out.size() - 2, 2, " /") == 0) out.resize(out.size() - 2);
    return out;
}

std::string tone_set_label(const FieldDef& field, int indication) {
    char label[48];
    // The label is printed by its length, so it needs no terminating null. The indication is in
    // hex: 10 reads "Ind A". Text beyond the 48 bytes is cut off.
    std::snprintf(label, sizeof label, "%.*s Ind %X", static_cast<int>(field.param->label.size()),
                  field.param->label.data(), unsigned(indication));
    return label;
}

std::vector<PageValue> page_values() {
    std::vector<PageValue> out;
    const bool selcall = PackageHasSelcall() != 0;
    for (const ListedPage& row : PAGES)
        if (selcall || !row.selcall_only) add_page(out, row.page);
    return out;
}

namespace {

size_t width_of(const ChannelColumn& column, const std::vector<std::string>& cells) {
    size_t w = std::string_view(column.heading).size();
    for (const std::string& s : cells) w = std::max(w, s.size());
    return w;
}

// Collects the cells column by column first, since a width is known only when all channels of the
// column have been read. Heading and rows then go through the same append_row, which keeps them
// aligned.
void append_channel_rows(std::string& text) {
    const std::vector<ChannelColumn> columns = shown_channel_columns();
    std::vector<std::vector<std::string>> cells(columns.size());
    for (size_t k = 0; k < columns.size(); ++k)
        for (int c = 0; c < CHANNEL_COUNT; ++c) cells[k].push_back(channel_cell(columns[k], c));
    std::vector<size_t> widths;
    for (size_t k = 0; k < columns.size(); ++k) widths.push_back(width_of(columns[k], cells[k]));
    auto append_row = [&](auto cell_of) {
        std::string line;
        for (size_t k = 0; k < columns.size(); ++k) {
            const std::string cell = cell_of(k);
            if (k > 0) line += "  ";
            // Aligns to the right: a column 5 wide puts four spaces before "7". The subtraction is
            // unsigned and relies on width_of having measured this cell and the heading; a wider
            // cell would wrap it to a huge count.
            line.append(widths[k] - cell.size(), ' ');
            line += cell;
        }
        text += line + "\n";
    };
    append_row([&](size_t k) { return std::string(columns[k].heading); });
    for (int c = 0; c < CHANNEL_COUNT; ++c) append_row([&](size_t k) { return cells[k][static_cast<size_t>(c)]; });
}

}  // namespace

std::vector<ChannelColumn> all_channel_columns() {
    std::vector<ChannelColumn> columns;
    for (const ColumnRow& row : CHANNEL_COLUMNS) {
        const FieldDef* field = row.param != nullptr ? find_field(PAGE_CHANNEL_DATA, row.param()) : nullptr;
        // A column whose parameter has no field on the page is left out altogether; one whose
        // field merely does not apply stays in, with shown false.
        if (row.param != nullptr && field == nullptr) continue;
        columns.push_back({row.heading, field, field == nullptr || field->applies()});
    }
    return columns;
}

std::vector<ChannelColumn> shown_channel_columns() {
    std::vector<ChannelColumn> columns = all_channel_columns();
    std::erase_if(columns, [](const ChannelColumn& c) { return !c.shown; });
    return columns;
}

std::string channel_cell(const ChannelColumn& column, int c) {
    char text[32];
    if (column.field == nullptr) {
        std::snprintf(text, sizeof text, "%d", c + 1);
        return text;
    }
    if (shown_channel_value(*column.field, c, text, sizeof text) < 0) return {};
    return shown_words(text);
}

std::string page_title(PageId page) { return shown_words(page_def(page).title); }

std::string page_name(PageId page) {
    const std::string title = page_title(page);
    return title.ends_with(" Page") ? title : title + " page";
}

std::vector<ShownValue> shown_values() {
    std::vector<ShownValue> out;
    for (const PageValue& v : page_values()) {
        if (v.part == 2) {
            // add_page puts part 2 straight after its part 1, so the last entry is the pair's
            // first value: "5" and "7" become "5 / 7" under the joined label.
            ShownValue& first = out.back();
            first.label = v.joined;
            first.value += " / " + shown_words(v.text);
            continue;
        }
        out.push_back({v.page, v.label, v.channel, shown_words(v.text)});
    }
    return out;
}

std::string customisation_text() {
    const std::vector<ShownValue> values = shown_values();
    std::string text;
    // PAGE_END is not among the listed pages, so the first value opens a title with no blank line
    // before it. A page without values gets no title.
    PageId page = PAGE_END;
    bool channel_rows_done = false;
    for (const ShownValue& v : values) {
        if (v.page != page) {
            if (page != PAGE_END) text += "\n";
            page = v.page;
            text += page_title(page) + "\n";
        }
        if (v.channel != 0) {
            // The first channel value prints the complete table; the remaining ones are passed
            // over, as their cells are already in it.
            if (!channel_rows_done) append_channel_rows(text);
            channel_rows_done = true;
            continue;
        }
        text += v.label + ":" + (v.value.empty() ? "" : " " + v.value) + "\n";
    }
    return text;
}

}  // namespace quillon
