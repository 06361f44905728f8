/*
 * Splits CSV text into records in one forward pass, and quotes values for writing. The reader
 * settles the separator first, from a "sep=" line or the header, then takes field after field
 * through one shared cursor that holds the position and the line number. A field stops on the
 * separator or line end without consuming it, and the record loop steps over it. The first fault
 * ends the reading, with the records before it already in the output.
 */
#include "cli/csv_text.h"

#include <algorithm>
#include <cctype>

#include "params/texts.h"

namespace quillon {

namespace {

struct CsvReader {
    std::string_view text;
    char separator;
    size_t pos = 0;
    int line = 1;

    bool at_end() const { return pos >= text.size(); }
    bool at_record_end() const { return at_end() || text[pos] == '\r' || text[pos] == '\n'; }
    // "\r\n" is stepped over as one line end, so the line number goes up by one, as it does for
    // '\r' or '\n' alone.
    void skip_record_end() {
        if (at_end()) return;
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
        ++pos;
        ++line;
    }
};

std::optional<CsvMessage> read_field(CsvReader& r, int column, std::string& out) {
    if (r.at_end() || r.text[r.pos] != '"') {
        while (!r.at_record_end() && r.text[r.pos] != r.separator) {
            if (r.text[r.pos] == '"') return CsvMessage{r.line, column, "a quote inside a value that is not quoted"};
            out += r.text[r.pos++];
        }
        return std::nullopt;
    }
    // An unclosed quote is noticed only at the end of the text, so the message needs the line
    // where the value began.
    const int start_line = r.line;
    ++r.pos;
    for (;;) {
        if (r.at_end()) return CsvMessage{start_line, column, "a quoted value is not closed"};
        const char c = r.text[r.pos++];
        if (c == '"') {
            // A doubled quote stands for one quote and the value goes on: "a""b" in quotes reads
            // as a"b. A single one closes it.
            if (!r.at_end() && r.text[r.pos] == '"') {
                out += '"';
                ++r.pos;
                continue;
            }
            break;
        }
        // Only '\n' counts here, so a "\r\n" inside a quoted value is one line.
        if (c == '\n') ++r.line;
        out += c;
    }
    if (!r.at_record_end() && r.text[r.pos] != r.separator)
        return CsvMessage{r.line, column, "text after a closing quote"};
    return std::nullopt;
}

std::string_view first_line(std::string_view text) {
    std::string_view line = text.substr(0, text.find('\n'));
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

// The separators the header holds outside quotes, as far as its first line end outside
// quotes.
struct HeaderSeparators {
    bool comma = false, semicolon = false, tab = false;
};

HeaderSeparators separators_of_header(std::string_view text) {
    HeaderSeparators found;
    bool quoted = false;
    for (char c : text) {
        // A doubled quote flips the state twice and leaves it as it was. In the header "a,b";c
        // only the semicolon is found.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        found.comma |= c == ',';
        found.semicolon |= c == ';';
        found.tab |= c == '\t';
    }
    return found;
}

bool all_blank(const CsvRecord& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& f) { return cell_value(f).empty(); });
}

}  // namespace

std::string separator_name(char separator) {
    if (separator == '\t') return "a tab";
    return std::string("'") + separator + "'";
}

std::optional<CsvMessage> read_csv_text(std::string_view text, CsvText& out) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // spreadsheets write a BOM
    CsvReader r{text, ','};
    const std::string_view hint = first_line(text);
    if (hint.size() >= 4 && same_words(hint.substr(0, 4), "sep=")) {
        // "sep=;" leaves ";", while a bare "sep=" leaves nothing and is refused.
        const std::string_view named = hint.substr(4);
        if (named != "," && named != ";" && named != "\t")
            return CsvMessage{1, 1, std::string(1, '"').append(hint).append("\": the separator must be ',', ';' or a tab")};
        r.separator = named[0];
        r.pos = hint.size();
        r.skip_record_end();
    } else {
        // The header is the first line that is not blank.
        size_t start = 0;
        while (start < text.size() && (text[start] == '\r' || text[start] == '\n')) ++start;
        const HeaderSeparators found = separators_of_header(text.substr(start));
        if (found.comma && found.semicolon)
            return CsvMessage{1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(start), '\n')), 1,
                              "the header holds both ',' and ';' between its columns: a CSV is separated by one of them"};
        // A tab counts only when the header has neither other separator; a header of one column
        // falls back to ','.
        r.separator = found.comma ? ',' : found.semicolon ? ';' : found.tab ? '\t' : ',';
    }
    out.separator = r.separator;
    while (!r.at_end()) {
        // The line is taken before the fields are read, since a quoted value may move it on.
        CsvRecord record{r.line, {}};
        for (;;) {
            std::string field;
            const int column = static_cast<int>(record.fields.size()) + 1;
            if (auto error = read_field(r, column, field)) return error;
            record.fields.push_back(std::move(field));
            if (r.at_record_end()) break;
            // After a last separator the next read gives an empty field, so "a," has two fields.
            ++r.pos;  // the separator
        }
        r.skip_record_end();
        // Spreadsheets save the rows below the table, and a row left empty, as separators only.
        if (!all_blank(record)) out.records.push_back(std::move(record));
    }
    return std::nullopt;
}

// Every possible separator forces quotes, whichever one the file uses, so the field reads back
// whole under any of them.
std::string csv_field(const std::string& value) {
    if (value.find_first_of(",;\t\"\r\n") == std::string::npos) return value;
    std::string out = "\"";
    for (char c : value) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string cell_value(std::string_view cell) { return std::string(trimmed(cell, " \t")); }

bool same_words(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads b for the length of a. The casts keep
    // negative chars out of std::tolower.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace quillon
