// CSV text (RFC 4180) as spreadsheets save it: the records, the separator the header
// uses, and a value quoted for writing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// Where in the CSV a message belongs: line (from 1; the header is line 1) and column
// (from 1).
struct CsvMessage {
    int line;
    int column;
    std::string text;
    bool error = false;  // shown in an error box (a refusal, or a fault the page lets stand)
};

struct CsvRecord {
    int line;  // where the record starts
    std::vector<std::string> fields;
};

struct CsvText {
    char separator = ',';
    std::vector<CsvRecord> records;  // the header first; rows with no value left out
};

// Reads the records. The separator is the one a first line "sep=;" names, as Excel
// writes it, or else the one the header holds: ',' or, in a header without one, ';' or
// a tab. A header holding both ',' and ';' is refused. A byte-order mark is skipped.
std::optional<CsvMessage> read_csv_text(std::string_view text, CsvText& out);

// "','", "';'" or "a tab", for messages.
std::string separator_name(char separator);

// The value as a CSV field: quoted when it holds a separator, a quote or a line end.
std::string csv_field(const std::string& value);

// A cell's spaces and tabs around its value are no part of it.
std::string cell_value(std::string_view cell);
// Equal but for the case of ASCII letters.
bool same_words(std::string_view a, std::string_view b);

}  // namespace quillon
