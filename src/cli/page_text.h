// The customisation as the pages show it, as lines of text: what `show` prints and what
// `diff` compares. Every value is the text the field's display operation writes.
#pragma once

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

// The text of `show`: each page's title, then one "Label: value" line per value, the
// channel table as a heading line and one row per channel; a blank line between pages.
std::string customisation_text();

}  // namespace quillon
