// The Channel Data page's channel table as CSV (RFC 4180): a header row of the page's
// column headings, then one row per channel, values as the page shows them except the
// CTCSS tones, which are in hertz.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// The CTCSS tone of a tone number in tenths of a hertz (0 for tone 0, no tone); 0 for a
// number above 38.
int ctcss_tone_decihertz(int tone_number);

struct ChannelRefusal {
    int channel;  // from 1
    std::string message;
};

// The CSV of the channel table now held, lines ended by CRLF. Refused when a channel holds
// a tone number that has no tone (it could not be read back).
std::optional<ChannelRefusal> channel_table_csv(std::string& out);

// Where in the CSV a message belongs: line (from 1; the header is line 1) and column
// (from 1).
struct CsvMessage {
    int line;
    int column;
    std::string text;
    bool error = false;  // shown in an error box (a refusal, or a fault the page lets stand)
};

struct CsvImport {
    std::optional<CsvMessage> refusal;  // the first value refused; nothing more was done
    std::vector<CsvMessage> warnings;   // what the checks showed on the way for values they took
    bool question_declined = false;     // a question was answered "N" (no --yes)
};

// Puts the CSV's values into the channel table as typing them on the page would: each
// value through the check its column's editor makes for one channel, then each column
// through its field's check and after-edit rule. Questions are answered "Y" when yes.
// Channels the CSV does not name keep their values. On a refusal the values are partly
// changed; the caller writes nothing.
CsvImport import_channel_csv(std::string_view csv, bool yes);

}  // namespace quillon
