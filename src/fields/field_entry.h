// A value given as text (a command line's LABEL=VALUE, a cell of a CSV file) put into a
// field as typing it on its page puts it: the editor's keys, template and conversion, the
// editor's own steps, and then the check and the rule the page runner makes when the
// field is left. The page runner ends its visits through the same leave_field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "pages/page_types.h"

namespace quillon {

enum class EntryResult : uint8_t {
    UNCHANGED,  // the field already holds what typing the text would store: nothing done
    ENTERED,    // stored as the field's editor stores it
    REFUSED,    // the editor cannot take the text: nothing stored
};

struct Entry {
    EntryResult result;
    std::string reason;  // REFUSED: what the editor would not take, in its prompt's words
};

// Whether the field has an editor that takes values ("Serial no" and the File Page's
// "Order code" are only shown).
bool field_takes_entries(const FieldDef& field);

// How many values the field holds: 20 for a channel column (one per channel), 16 for a
// custom tone table (one per indication), else 1.
int field_entry_count(const FieldDef& field);

// Puts the text in, as the field's editor would store it when typed (text in the screen's
// character set, code page 437). index: the channel (from 0) of a channel column, the
// indication of a custom tone table, else 0. A character changed from what the field
// holds must be one its editor takes; the rest of the text stands as it was. A hand-set TX
// inhibit or RX lockout makes the order code a customised one, as the editors do.
Entry enter_field_value(const FieldDef& field, int index, std::string_view text);

// The check the editor itself makes before it lets a value go: a channel column's check of
// the channel, the selcall check of an identity or sequence; true for the others. Its
// message is shown as on the page.
bool entry_accepted(const FieldDef& field, int index);

// The runner's end of a visit: the parameter's check (field_value_accepted), and when it
// accepts, the after-edit rule (run_after_edit). Messages are shown as on the page.
bool leave_field(const FieldDef& field);

}  // namespace quillon
