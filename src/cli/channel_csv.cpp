/*
 * Turns the channel table into CSV text and reads such text back. Export builds a heading row and
 * one row per channel in a local string, and hands it over only when no tone number was out of
 * range. Import splits the text into records, gives a CHIRP header to import_chirp_csv, and
 * otherwise checks the header and then the rows, gathering cells in a ChannelImportTable. Only
 * after both have passed does put_channel_values receive that table, so a refusal in either ends
 * the import before it. Places in refusals count from 1, while channels in the table count from 0.
 */
#include "cli/channel_csv.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "cli/chirp_csv.h"
#include "cli/page_text.h"
#include "fields/field_display.h"
#include "params/param_def.h"

namespace quillon {

namespace {

// The 38 tones of the CTCSS tone numbers 1 to 38 (tenths of a hertz); tone 0 is no tone.
constexpr std::array<int, CTCSS_TONE_COUNT + 1> CTCSS_DECIHERTZ = {
    0,    670,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000,
    1035, 1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567,
    1622, 1679, 1738, 1799, 1862, 1928, 2035, 2107, 2181, 2257, 2336, 2418, 2503,
};

constexpr char MSG_TONE_NUMBER[] = "CTCSS tone numbers must be between 0 and 38";

// Whole tenths keep the text exact without floating point: 885 gives "88.5" and 1000 gives
// "100.0". A number outside the table also comes out as "0", so a caller has to check the range
// first.
std::string tone_text(int tone_number) {
    const int d = ctcss_tone_decihertz(tone_number);
    char text[16];
    if (d == 0)
        std::snprintf(text, sizeof text, "0");
    else
        std::snprintf(text, sizeof text, "%d.%d", d / 10, d % 10);
    return text;
}

// Every column known, shown for this set, and named once; "Ch No" among them. Columns
// without a heading (a spreadsheet's empty ones) are passed over.
std::optional<CsvMessage> read_header(const CsvRecord& header, ChannelImportTable& table, int& channel_column,
                                      std::vector<int>& csv_columns) {
    // The search covers hidden columns too, so that a heading this order code doesn't show gets
    // its own message instead of being called unknown.
    const std::vector<ChannelColumn> known = all_channel_columns();
    for (size_t k = 0; k < header.fields.size(); ++k) {
        const int at = static_cast<int>(k) + 1;
        const std::string name = cell_value(header.fields[k]);
        if (name.empty()) continue;
        const auto it = std::find_if(known.begin(), known.end(),
                                     [&](const ChannelColumn& c) { return same_words(name, c.heading); });
        if (it == known.end()) return CsvMessage{header.line, at, "unknown column \"" + name + "\""};
        if (!it->shown)
            return CsvMessage{header.line, at,
                              "the Channel Data page shows no \"" + name + "\" column for this order code"};
        // "Ch No" has no field and never enters table.columns, so its repeat is seen by
        // channel_column being set already. Positions count from 1, which leaves 0 to mean not
        // found yet.
        const bool twice = it->field == nullptr ? channel_column != 0
                                                : std::any_of(table.columns.begin(), table.columns.end(),
                                                              [&](const ImportColumn& c) { return c.field == it->field; });
        if (twice) return CsvMessage{header.line, at, "column \"" + name + "\" is given twice"};
        if (it->field == nullptr) {
            channel_column = at;
        } else {
            // Both lists grow together: entry k of csv_columns is the position of
            // table.columns[k], and read_rows relies on that.
            table.columns.push_back({it->field, at, {}});
            csv_columns.push_back(at);
        }
    }
    // read_rows subtracts 1 from channel_column to index a record, so 0 must not get past here.
    if (channel_column == 0) return CsvMessage{header.line, 1, "the header has no \"Ch No\" column"};
    return std::nullopt;
}

// Each record after the header: a value for every column the header names (what stands
// under no heading must be empty) and a channel named once.
std::optional<CsvMessage> read_rows(const CsvText& csv, ChannelImportTable& table, int channel_column,
                                    const std::vector<int>& csv_columns) {
    const CsvRecord& header = csv.records.front();
    size_t width = 0;  // up to the last heading
    // Empty headings at the end don't count: "Ch No;Transmit Freqs;;" gives a width of 2, so the
    // row "1;146,5" is long enough.
    for (size_t k = 0; k < header.fields.size(); ++k)
        if (!cell_value(header.fields[k]).empty()) width = k + 1;
    std::array<bool, CHANNEL_COUNT> named{};
    for (size_t r = 1; r < csv.records.size(); ++r) {
        const CsvRecord& rec = csv.records[r];
        // Every headed position lies within width, so after this check the lookups by
        // channel_column and csv_columns stay inside the record.
        if (rec.fields.size() < width)
            return CsvMessage{rec.line, static_cast<int>(rec.fields.size()) + 1,
                              "expected " + std::to_string(width) + " values separated by " +
                                  separator_name(csv.separator) + ", found " + std::to_string(rec.fields.size())};
        for (size_t k = 0; k < rec.fields.size(); ++k) {
            // A record may be longer than the header, so the length is tested before the heading
            // is looked up.
            const bool headed = k < header.fields.size() && !cell_value(header.fields[k]).empty();
            if (!headed && !cell_value(rec.fields[k]).empty())
                return CsvMessage{rec.line, static_cast<int>(k) + 1, "a value in a column without a heading"};
        }
        const std::string text = cell_value(rec.fields[static_cast<size_t>(channel_column - 1)]);
        int channel = 0;
        // At most two digits reach stoi, so it can neither throw nor overflow. Any other text
        // leaves channel at 0, which the range check refuses.
        if (!text.empty() && text.size() <= 2 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
            channel = std::stoi(text);
        if (channel < 1 || channel > CHANNEL_COUNT)
            return CsvMessage{rec.line, channel_column, "Channel numbers must be between 1 and 20"};
        // The number is compared, not the text, so "7" and "07" count as the same channel.
        if (named[static_cast<size_t>(channel - 1)])
            return CsvMessage{rec.line, channel_column, "channel " + text + " is given twice"};
        named[static_cast<size_t>(channel - 1)] = true;
        // Lines, channels and the cells of each column gain one entry per record, so one index
        // finds the same row in all of them.
        table.lines.push_back(rec.line);
        table.channels.push_back(channel - 1);
        for (size_t k = 0; k < table.columns.size(); ++k) {
            const int at = csv_columns[k];
            std::string value = cell_value(rec.fields[static_cast<size_t>(at - 1)]);
            // Where ';' separates the values, a spreadsheet writes a decimal comma.
            const FieldDef& field = *table.columns[k].field;
            // Only frequencies and tones are changed, "146,5" becoming "146.5"; a comma in any
            // other column is kept as typed.
            if (csv.separator == ';' && (field.display == show_freq_column || field.display == show_tone_column))
                std::replace(value.begin(), value.end(), ',', '.');
            table.columns[k].cells.push_back({std::move(value), at});
        }
    }
    return std::nullopt;
}

}  // namespace

// Gives 0 both for tone 0 and for a number outside the table.
int ctcss_tone_decihertz(int tone_number) {
    if (tone_number < 0 || tone_number >= static_cast<int>(CTCSS_DECIHERTZ.size())) return 0;
    return CTCSS_DECIHERTZ[static_cast<size_t>(tone_number)];
}

// The reverse lookup needs an exact match: 885 gives 8, 0 gives 0, and 886 gives -1.
int ctcss_tone_number(int decihertz) {
    const auto* found = std::find(CTCSS_DECIHERTZ.begin(), CTCSS_DECIHERTZ.end(), decihertz);
    return found == CTCSS_DECIHERTZ.end() ? -1 : static_cast<int>(found - CTCSS_DECIHERTZ.begin());
}

std::optional<ChannelRefusal> channel_table_csv(std::string& out) {
    const std::vector<ChannelColumn> columns = shown_channel_columns();
    std::string text;
    // Separator and field appended apart: a field put behind a "," (an insert at the
    // front of a new string) costs a copy and, in g++ 12, a false -Wrestrict.
    for (size_t k = 0; k < columns.size(); ++k) {
        if (k > 0) text += ',';
        text += csv_field(columns[k].heading);
    }
    text += "\r\n";
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        for (size_t k = 0; k < columns.size(); ++k) {
            const ChannelColumn& column = columns[k];
            std::string value;
            if (column.field != nullptr && column.field->display == show_tone_column) {
                const int tone = column.field->param->tone_table().tones[static_cast<size_t>(c)];
                // Checked before tone_text, which would write 39 as "0" and so export a bad number
                // as no tone.
                if (tone >= static_cast<int>(CTCSS_DECIHERTZ.size())) return ChannelRefusal{c + 1, MSG_TONE_NUMBER};
                value = tone_text(tone);
            } else {
                value = channel_cell(column, c);
            }
            if (k > 0) text += ',';
            text += csv_field(value);
        }
        text += "\r\n";
    }
    // Reached only when no row was refused; on a refusal the caller's string keeps what it held.
    out = std::move(text);
    return std::nullopt;
}

CsvImport import_channel_csv(std::string_view text, bool yes) {
    CsvImport result;
    CsvText csv;
    if (auto error = read_csv_text(text, csv)) {
        result.refusal = error;
        return result;
    }
    // The header tests below take the first record, so there must be one.
    if (csv.records.empty()) {
        result.refusal = CsvMessage{1, 1, "no header row"};
        return result;
    }
    if (is_chirp_header(csv.records.front())) return import_chirp_csv(csv, yes);
    ChannelImportTable table;
    table.header_line = csv.records.front().line;
    int channel_column = 0;
    std::vector<int> csv_columns;
    if (auto error = read_header(csv.records.front(), table, channel_column, csv_columns)) {
        result.refusal = error;
        return result;
    }
    if (auto error = read_rows(csv, table, channel_column, csv_columns)) {
        result.refusal = error;
        return result;
    }
    put_channel_values(table, yes, result);
    return result;
}

}  // namespace quillon
