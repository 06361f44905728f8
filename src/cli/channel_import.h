// A channel table taken from a CSV file, put into the Channel Data page's columns as
// typing it on the page would put it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/csv_text.h"
#include "pages/page_types.h"

namespace quillon {

struct CsvImport {
    std::optional<CsvMessage> refusal;  // the first value refused; nothing more was done
    std::vector<CsvMessage> warnings;   // what the checks showed on the way for values they took
    bool question_declined = false;     // a question was answered "N" (no --yes)
};

// One value for one channel, in the page's own form (frequencies in MHz, tones in Hz, flags
// as the column shows them), and the CSV column it came from.
struct ImportCell {
    std::string text;
    int column;  // from 1
};

struct ImportColumn {
    const FieldDef* field;  // a column of the Channel Data page
    int heading_column;     // where the messages of the whole column belong
    std::vector<ImportCell> cells;  // one for each row of the table
};

struct ChannelImportTable {
    int header_line = 1;
    std::vector<int> lines;     // of each row
    std::vector<int> channels;  // of each row, from 0; each channel once
    std::vector<ImportColumn> columns;
};

// The values column by column in the page's order, each as its editor takes one channel;
// then each column as the page runner ends its field: the field's check (for the
// frequencies the reference, the switching bandwidth and the second oscillator, planned
// on the whole table) and its after-edit rule. The first refusal ends it; the values are
// then partly changed. Questions are answered "Y" when yes.
void put_channel_values(const ChannelImportTable& table, bool yes, CsvImport& result);

}  // namespace quillon
