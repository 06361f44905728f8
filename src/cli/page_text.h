// The customisation as the pages show it, as lines of text: what `show` prints and what
// `diff` compares. Every value is the text the field's display operation writes.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "pages/page_types.h"

namespace quillon {

// One column of the Channel Data page's channel table, named by the page's two heading
// rows ("Transmit Freqs"). The "Ch No" column has no field: its value is the channel.
struct ChannelColumn {
    const char* heading;
    const FieldDef* field;  // null for "Ch No"
    bool shown;             // the page shows it for the order code now in force
};

// Every column of the table, left to right, and those the page shows now.
std::vector<ChannelColumn> all_channel_columns();
std::vector<ChannelColumn> shown_channel_columns();
// The text of a column for channel c (from 0), trimmed of spaces.
std::string channel_cell(const ChannelColumn& column, int c);

// The pages in the order show lists them (the NEXT PAGE ring from the File Page, the
// engineering pages included), and whether a page is listed only for sets with selcall.
struct ListedPage {
    PageId page;
    bool selcall_only;
};
std::span<const ListedPage> listed_pages();

// Fields of a page that show values, and how.
bool is_channel_column(const FieldDef& field);
bool is_tone_set(const FieldDef& field);
bool shows_single_value(const FieldDef& field);
// The column heading of a channel column's field ("Transmit Freqs"), or null.
const char* channel_column_heading(const FieldDef& field);
// The first value of the pair whose second value this field is (the second tone system's
// "s", the receive band's "/"), or null when the field is no second value.
const FieldDef* pair_first(PageId page, const FieldDef& field);
// The label a pair's row reads as: "Encode tone duration" and "s" give "Encode tone
// durations", "TX/RX Band" and "/" give "TX/RX Band".
std::string pair_label(const FieldDef& first, const FieldDef& second);
// The label of indication i of a custom tone table: "Custom decode tones Ind 3".
std::string tone_set_label(const FieldDef& field, int indication);

// One value of a page as its field shows it, pairs not yet joined.
struct PageValue {
    PageId page;
    const FieldDef* field;
    std::string label;  // the field's own label, a column heading, or a tone table's line
    int channel;        // from 1 in the channel table; 0 elsewhere
    int index;          // the field's entry: the channel from 0, the indication; 0 for others
    int part;           // 1 and 2: the two values of a pair shown on one row; 0 otherwise
    std::string joined; // for a pair: the label its row reads as
    std::string text;   // as the field shows it, spaces included
};

// Every value the pages show for the customisation now held, in show's order.
std::vector<PageValue> page_values();

// One value as a page shows it.
struct ShownValue {
    PageId page;
    std::string label;  // the field's label, or for the channel table the column heading
    int channel;        // from 1 in the channel table; 0 elsewhere
    std::string value;  // trimmed of spaces at both ends
};

// Every value the pages show for the customisation now held, page by page in the order of
// the NEXT PAGE ring from the File Page (the engineering pages included), field by field,
// and the channel table channel by channel.
std::vector<ShownValue> shown_values();

// The page's title without its framing spaces ("HQ520 Channel Data").
std::string page_title(PageId page);
// The page as a message names it: "HQ520 Channel Data page", "HQ520 File Page".
std::string page_name(PageId page);

// The text of `show`: each page's title, then one "Label: value" line per value, the
// channel table as a heading line and one row per channel; a blank line between pages.
std::string customisation_text();

}  // namespace quillon
