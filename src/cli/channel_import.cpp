#include "cli/channel_import.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "cli/channel_csv.h"
#include "cli/message_capture.h"
#include "fields/field_display.h"
#include "fields/field_editors.h"
#include "params/param_def.h"
#include "params/texts.h"
#include "planning/field_rules.h"
#include "planning/param_checks.h"

namespace quillon {

namespace {

using ValueReader = std::optional<std::string> (*)(const FieldDef& field, int channel, const std::string& text);

bool all_digits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "146.125" as the page's "%9.5lf" template, then as the frequency editor reads it.
std::optional<std::string> read_frequency(const FieldDef& field, int channel, const std::string& text) {
    static constexpr char FORMAT_ERROR[] = "Frequency must be in MHz with at most 3 digits before and 5 after the point";
    if (text.empty()) {  // a channel not in use, as a spreadsheet leaves it
        field.param->freq_table().freqs[static_cast<size_t>(channel)] = 0;
        return std::nullopt;
    }
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (whole.empty() || whole.size() > 3 || fraction.size() > 5 || !all_digits(whole) || !all_digits(fraction))
        return FORMAT_ERROR;
    char tmpl[16];
    std::snprintf(tmpl, sizeof tmpl, "%3s.%s%.*s", whole.c_str(), fraction.c_str(),
                  static_cast<int>(5 - fraction.size()), "00000");
    field.param->freq_table().freqs[static_cast<size_t>(channel)] = mhz_to_hz(tmpl);
    return std::nullopt;
}

std::optional<std::string> read_tone(const FieldDef& field, int channel, const std::string& text) {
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
    field.param->tone_table().tones[static_cast<size_t>(channel)] = static_cast<uint8_t>(tone);
    return std::nullopt;
}

std::optional<std::string> read_hex(const FieldDef& field, int channel, const std::string& text) {
    static constexpr char FORMAT_ERROR[] = "Enter one or two digits 0-9 or A-F";
    if (text.empty() || text.size() > 2 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) != 0;
        }))
        return FORMAT_ERROR;
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    field.param->word_list().items[static_cast<size_t>(channel)] = parse_hex(upper.c_str());
    return std::nullopt;
}

std::optional<std::string> read_flag(const FieldDef& field, int channel, const std::string& text) {
    FlagTableValue& table = field.param->flag_table();
    const std::string set(trimmed(table.set_text));
    const std::string clear(trimmed(table.clear_text));
    uint8_t& flag = table.flags[static_cast<size_t>(channel)];
    if (same_words(text, set))
        flag = 255;
    else if (same_words(text, clear))
        flag = 0;
    else
        return "Enter " + set + " or " + clear;
    return std::nullopt;
}

ValueReader reader_of(const FieldDef& field) {
    if (field.display == show_freq_column) return read_frequency;
    if (field.display == show_tone_column) return read_tone;
    if (field.display == show_hex_column) return read_hex;
    if (field.display == show_flag_column) return read_flag;
    return nullptr;
}

// The check the column's editor makes after each channel: the per-channel check of the
// frequency and tone tables, the parameter's own check for the others.
bool channel_accepted(const FieldDef& field, int channel) {
    const ParamDef& def = *field.param;
    if (has_channel_check(def)) return channel_check(def, channel) != 0;
    return validate(def) != 0;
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
        const ValueReader read = reader_of(field);
        for (size_t r = 0; r < table.channels.size(); ++r) {
            const ImportCell& cell = ic->cells[r];
            const int channel = table.channels[r];
            if (auto error = read(field, channel, cell.text)) {
                result.refusal = CsvMessage{table.lines[r], cell.column, *error};
                return;
            }
            if (!settle(table.lines[r], cell.column, channel_accepted(field, channel))) return;
        }
    }
    for (const ImportColumn* ic : columns) {
        const FieldDef& field = *ic->field;
        if (!settle(table.header_line, ic->heading_column, field_value_accepted(field))) return;
        run_after_edit(field);
    }
}

}  // namespace quillon
