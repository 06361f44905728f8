#include "cli/channel_csv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "cli/message_capture.h"
#include "cli/page_text.h"
#include "fields/field_display.h"
#include "fields/field_entry.h"
#include "params/param_def.h"

namespace quillon {

namespace {

// The 38 tones of the CTCSS tone numbers 1 to 38 (tenths of a hertz); tone 0 is no tone.
constexpr std::array<int, 39> CTCSS_DECIHERTZ = {
    0,    670,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000,
    1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567,
    1622, 1679, 1738, 1799, 1862, 1928, 2035, 2107, 2181, 2257, 2336, 2418, 2503,
};

constexpr char MSG_TONE_NUMBER[] = "CTCSS tone numbers must be between 0 and 38";

std::string tone_text(int tone_number) {
    const int d = ctcss_tone_decihertz(tone_number);
    char text[16];
    if (d == 0)
        std::snprintf(text, sizeof text, "0");
    else
        std::snprintf(text, sizeof text, "%d.%d", d / 10, d % 10);
    return text;
}

std::string csv_field(const std::string& value) {
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(" \t") - first + 1));
}

bool same_words(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// --- reading RFC 4180 text

struct CsvRecord {
    int line;
    std::vector<std::string> fields;
    std::vector<int> columns;  // 1, 2, ...: kept for the messages
};

struct CsvReader {
    std::string_view text;
    size_t pos = 0;
    int line = 1;

    bool at_end() const { return pos >= text.size(); }
    bool at_record_end() const { return at_end() || text[pos] == '\r' || text[pos] == '\n'; }
    void skip_record_end() {
        if (at_end()) return;
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
        ++pos;
        ++line;
    }
};

std::optional<CsvMessage> read_field(CsvReader& r, int column, std::string& out) {
    if (r.at_end() || r.text[r.pos] != '"') {
        while (!r.at_record_end() && r.text[r.pos] != ',') {
            if (r.text[r.pos] == '"') return CsvMessage{r.line, column, "a quote inside a value that is not quoted"};
            out += r.text[r.pos++];
        }
        return std::nullopt;
    }
    const int start_line = r.line;
    ++r.pos;
    for (;;) {
        if (r.at_end()) return CsvMessage{start_line, column, "a quoted value is not closed"};
        const char c = r.text[r.pos++];
        if (c == '"') {
            if (!r.at_end() && r.text[r.pos] == '"') {
                out += '"';
                ++r.pos;
                continue;
            }
            break;
        }
        if (c == '\n') ++r.line;
        out += c;
    }
    if (!r.at_record_end() && r.text[r.pos] != ',') return CsvMessage{r.line, column, "text after a closing quote"};
    return std::nullopt;
}

std::optional<CsvMessage> read_csv(std::string_view text, std::vector<CsvRecord>& records) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // spreadsheets write a BOM
    CsvReader r{text};
    while (!r.at_end()) {
        CsvRecord record{r.line, {}, {}};
        for (;;) {
            std::string field;
            const int column = static_cast<int>(record.fields.size()) + 1;
            if (auto error = read_field(r, column, field)) return error;
            record.fields.push_back(std::move(field));
            if (r.at_record_end()) break;
            ++r.pos;  // the comma
        }
        r.skip_record_end();
        const bool blank = record.fields.size() == 1 && record.fields[0].empty();
        if (!blank) records.push_back(std::move(record));
    }
    return std::nullopt;
}

// --- values as typed

// A tone in hertz as the tone number the page's column takes.
std::optional<std::string> tone_number_text(const std::string& text, std::string& out) {
    static constexpr char FORMAT_ERROR[] = "CTCSS tones are given in Hz, from 67.0 to 250.3, or 0 for none";
    int decihertz = -1;
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string tenth = dot == std::string::npos ? "" : text.substr(dot + 1);
    auto digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (text.empty())
        decihertz = 0;
    else if (!whole.empty() && whole.size() <= 3 && tenth.size() <= 1 && digits(whole) && digits(tenth) &&
             (dot == std::string::npos || !tenth.empty()))
        decihertz = std::stoi(whole) * 10 + (tenth.empty() ? 0 : tenth[0] - '0');
    const auto* found = std::find(CTCSS_DECIHERTZ.begin(), CTCSS_DECIHERTZ.end(), decihertz);
    if (decihertz < 0 || found == CTCSS_DECIHERTZ.end()) return FORMAT_ERROR;
    char number[8];
    std::snprintf(number, sizeof number, "%02d", static_cast<int>(found - CTCSS_DECIHERTZ.begin()));
    out = number;
    return std::nullopt;
}

// The value typed into the channel's place in the column, as the page's editor takes it.
std::optional<std::string> put_value(const FieldDef& field, int channel, const std::string& text) {
    std::string typed = text;
    if (field.display == show_tone_column) {
        if (auto error = tone_number_text(text, typed)) return error;
    }
    Entry entry = enter_field_value(field, channel, typed);
    if (entry.result == EntryResult::REFUSED) return entry.reason;
    return std::nullopt;
}

struct ImportColumn {
    ChannelColumn column;
    int csv_column;  // from 1
};

// What the header and the "Ch No" column say: the columns to put in, in the page's order,
// and the channel (from 0) of each record after the header.
struct CsvTable {
    std::vector<ImportColumn> columns;
    int channel_column = 0;  // from 1
    size_t width = 0;        // values a record has
    std::vector<int> channel_of;
};

// Every column known, shown for this set, and named once; "Ch No" among them.
std::optional<CsvMessage> read_header(const CsvRecord& header, CsvTable& table) {
    const std::vector<ChannelColumn> known = all_channel_columns();
    table.width = header.fields.size();
    for (size_t k = 0; k < header.fields.size(); ++k) {
        const int at = static_cast<int>(k) + 1;
        const std::string name = trimmed(header.fields[k]);
        const auto it = std::find_if(known.begin(), known.end(),
                                     [&](const ChannelColumn& c) { return same_words(name, c.heading); });
        if (it == known.end()) return CsvMessage{header.line, at, "unknown column \"" + name + "\""};
        if (!it->shown)
            return CsvMessage{header.line, at,
                              "the Channel Data page shows no \"" + name + "\" column for this order code"};
        const bool twice = it->field == nullptr ? table.channel_column != 0
                                                : std::any_of(table.columns.begin(), table.columns.end(),
                                                              [&](const ImportColumn& c) { return c.column.field == it->field; });
        if (twice) return CsvMessage{header.line, at, "column \"" + name + "\" is given twice"};
        if (it->field == nullptr)
            table.channel_column = at;
        else
            table.columns.push_back({*it, at});
    }
    if (table.channel_column == 0) return CsvMessage{header.line, 1, "no \"Ch No\" column"};
    // Fields of the page's list stand in one array, in the page's order.
    std::sort(table.columns.begin(), table.columns.end(),
              [](const ImportColumn& a, const ImportColumn& b) { return a.column.field < b.column.field; });
    return std::nullopt;
}

// Each record after the header: as many values as the header, and a channel named once.
std::optional<CsvMessage> read_channels(const std::vector<CsvRecord>& records, CsvTable& table) {
    std::array<bool, CHANNEL_COUNT> named{};
    table.channel_of.assign(records.size(), -1);
    for (size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& rec = records[r];
        if (rec.fields.size() != table.width) {
            const int at = static_cast<int>(std::min(rec.fields.size(), table.width)) + 1;
            return CsvMessage{rec.line, at, "expected " + std::to_string(table.width) + " values, found " +
                                                std::to_string(rec.fields.size())};
        }
        const std::string text = trimmed(rec.fields[static_cast<size_t>(table.channel_column - 1)]);
        int channel = 0;
        if (!text.empty() && text.size() <= 2 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            channel = std::stoi(text);
        if (channel < 1 || channel > CHANNEL_COUNT)
            return CsvMessage{rec.line, table.channel_column, "Channel numbers must be between 1 and 20"};
        if (named[static_cast<size_t>(channel - 1)])
            return CsvMessage{rec.line, table.channel_column, "channel " + text + " is given twice"};
        named[static_cast<size_t>(channel - 1)] = true;
        table.channel_of[r] = channel - 1;
    }
    return std::nullopt;
}

// The values column by column in the page's order, each as its editor takes one channel;
// then each column as the page runner ends its field: the field's check (for the
// frequencies the reference, the switching bandwidth and the second oscillator, planned
// on the whole table) and its after-edit rule. A column's own messages belong to its
// heading. The first refusal ends it.
void put_values(const std::vector<CsvRecord>& records, const CsvTable& table, bool yes, CsvImport& result) {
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
    for (const ImportColumn& ic : table.columns) {
        const FieldDef& field = *ic.column.field;
        for (size_t r = 1; r < records.size(); ++r) {
            const CsvRecord& rec = records[r];
            const int channel = table.channel_of[r];
            if (auto error = put_value(field, channel, trimmed(rec.fields[static_cast<size_t>(ic.csv_column - 1)]))) {
                result.refusal = CsvMessage{rec.line, ic.csv_column, *error};
                return;
            }
            // Every channel given is checked, as the editor checks each channel it passes.
            if (!settle(rec.line, ic.csv_column, entry_accepted(field, channel))) return;
        }
    }
    const int header_line = records.front().line;
    for (const ImportColumn& ic : table.columns) {
        if (!settle(header_line, ic.csv_column, leave_field(*ic.column.field))) return;
    }
}

}  // namespace

int ctcss_tone_decihertz(int tone_number) {
    if (tone_number < 0 || tone_number >= static_cast<int>(CTCSS_DECIHERTZ.size())) return 0;
    return CTCSS_DECIHERTZ[static_cast<size_t>(tone_number)];
}

std::optional<ChannelRefusal> channel_table_csv(std::string& out) {
    const std::vector<ChannelColumn> columns = shown_channel_columns();
    std::string text;
    for (size_t k = 0; k < columns.size(); ++k) text += (k ? "," : "") + csv_field(columns[k].heading);
    text += "\r\n";
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        for (size_t k = 0; k < columns.size(); ++k) {
            const ChannelColumn& column = columns[k];
            std::string value;
            if (column.field != nullptr && column.field->display == show_tone_column) {
                const int tone = column.field->param->tone_table().tones[static_cast<size_t>(c)];
                if (tone >= static_cast<int>(CTCSS_DECIHERTZ.size())) return ChannelRefusal{c + 1, MSG_TONE_NUMBER};
                value = tone_text(tone);
            } else {
                value = channel_cell(column, c);
            }
            text += (k ? "," : "") + csv_field(value);
        }
        text += "\r\n";
    }
    out = std::move(text);
    return std::nullopt;
}

CsvImport import_channel_csv(std::string_view csv, bool yes) {
    CsvImport result;
    std::vector<CsvRecord> records;
    if (auto error = read_csv(csv, records)) {
        result.refusal = error;
        return result;
    }
    if (records.empty()) {
        result.refusal = CsvMessage{1, 1, "no header row"};
        return result;
    }
    CsvTable table;
    if (auto error = read_header(records.front(), table)) {
        result.refusal = error;
        return result;
    }
    if (auto error = read_channels(records, table)) {
        result.refusal = error;
        return result;
    }
    put_values(records, table, yes, result);
    return result;
}

}  // namespace quillon
