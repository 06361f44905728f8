#include "cli/channel_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "cli/channel_csv.h"
#include "cli/message_capture.h"
#include "fields/field_display.h"
#include "fields/field_entry.h"

namespace quillon {

namespace {

bool all_digits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A tone in hertz as the tone number the page's column takes.
std::optional<std::string> tone_number_text(const std::string& text, std::string& out) {
    static constexpr char FORMAT_ERROR[] = "CTCSS tones are given in Hz, from 67.0 to 250.3, or 0 for none";
    int decihertz = -1;
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string tenth = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (text.empty())
        decihertz = 0;
    else if (!whole.empty() && whole.size() <= 3 && tenth.size() <= 1 && all_digits(whole) && all_digits(tenth) &&
             (dot == std::string::npos || !tenth.empty()))
        decihertz = std::stoi(whole) * 10 + (tenth.empty() ? 0 : tenth[0] - '0');
    const int tone = decihertz < 0 ? -1 : ctcss_tone_number(decihertz);
    if (tone < 0) return FORMAT_ERROR;
    out = std::string(tone < 10 ? "0" : "") + std::to_string(tone);
    return std::nullopt;
}

// The value typed into the channel's place in the column, as the page's editor takes it.
std::optional<std::string> put_value(const FieldDef& field, int channel, const std::string& text) {
    std::string typed = text;
    if (field.display == show_tone_column) {
        if (auto error = tone_number_text(text, typed)) return error;
    }
    const Entry entry = enter_field_value(field, channel, typed);
    if (entry.result == EntryResult::REFUSED) return entry.reason;
    return std::nullopt;
}

}  // namespace

void put_channel_values(const ChannelImportTable& table, bool yes, CsvImport& result) {
    // Fields of the page's list stand in one array, in the page's order.
    std::vector<const ImportColumn*> columns;
    for (const ImportColumn& c : table.columns) columns.push_back(&c);
    std::sort(columns.begin(), columns.end(),
              [](const ImportColumn* a, const ImportColumn* b) { return a->field < b->field; });

    MessageCapture capture(yes);
    // What the checks showed on the way; the error of a refused value is the refusal.
    auto settle = [&](int line, int column, bool accepted) {
        for (const MessageCapture::Message& m : capture.messages())
            if (accepted || m.kind == MESSAGE_WARNING)
                result.warnings.push_back({line, column, m.text, m.kind == MESSAGE_ERROR});
        if (capture.question_refused()) result.question_declined = true;
        if (!accepted) {
            const std::string error = capture.last_error();
            result.refusal = CsvMessage{line, column, error.empty() ? "refused by the page's check" : error};
        }
        capture.clear();
        return accepted;
    };
    for (const ImportColumn* ic : columns) {
        const FieldDef& field = *ic->field;
        for (size_t r = 0; r < table.channels.size(); ++r) {
            const ImportCell& cell = ic->cells[r];
            const int channel = table.channels[r];
            if (auto error = put_value(field, channel, cell.text)) {
                result.refusal = CsvMessage{table.lines[r], cell.column, *error};
                return;
            }
            // Every channel given is checked, as the editor checks each channel it passes.
            if (!settle(table.lines[r], cell.column, entry_accepted(field, channel))) return;
        }
    }
    for (const ImportColumn* ic : columns) {
        if (!settle(table.header_line, ic->heading_column, leave_field(*ic->field))) return;
    }
}

}  // namespace quillon
