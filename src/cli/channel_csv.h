// The Channel Data page's channel table as CSV (RFC 4180): a header row of the page's
// column headings, then one row per channel, values as the page shows them except the
// CTCSS tones, which are in hertz. Import also reads CHIRP's generic CSV (cli/chirp_csv.h),
// told apart by its header.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/channel_import.h"

namespace quillon {

// The CTCSS tones of the tone numbers 1 to 38; tone 0 is no tone.
constexpr int CTCSS_TONE_COUNT = 38;

// The CTCSS tone of a tone number in tenths of a hertz (0 for tone 0, no tone); 0 for a
// number above 38.
int ctcss_tone_decihertz(int tone_number);
// The tone number of a tone in tenths of a hertz (0 for 0); -1 when it is none of the 38.
int ctcss_tone_number(int decihertz);

struct ChannelRefusal {
    int channel;  // from 1
    std::string message;
};

// The CSV of the channel table now held, lines ended by CRLF. Refused when a channel holds
// a tone number that has no tone (it could not be read back).
std::optional<ChannelRefusal> channel_table_csv(std::string& out);

// Puts the CSV's values into the channel table as typing them on the page would: each
// value through the check its column's editor makes for one channel, then each column
// through its field's check and after-edit rule. Questions are answered "Y" when yes.
// Channels the CSV does not name keep their values (a CHIRP file's leave them empty). On
// a refusal the values are partly changed; the caller writes nothing.
CsvImport import_channel_csv(std::string_view csv, bool yes);

}  // namespace quillon
