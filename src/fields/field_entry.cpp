/*
 * Stores text in a field the way the field's editor would. A table pairs each editor that takes
 * values with its entry function, its own check if it has one, and the number of values it edits;
 * row_of finds the row by the field's edit pointer, and the public functions work from that row. A
 * value goes through enter_field_value first, then entry_accepted, and last leave_field, which
 * ends in the after-edit rule.
 */
#include "fields/field_entry.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "fields/field_display.h"
#include "fields/field_editors.h"
#include "fields/typed_entries.h"
#include "planning/field_rules.h"
#include "params/param_def.h"
#include "planning/param_checks.h"
#include "platform/cp437.h"
#include "screen/input.h"

namespace quillon {

namespace {

using EnterOp = Entry (*)(const FieldDef& field, int index, std::string_view text);
using AcceptOp = bool (*)(const FieldDef& field, int index);

// Checks the one channel, where value_accepted drops the index and checks the whole parameter.
bool channel_accepted(const FieldDef& field, int index) { return channel_check(*field.param, index) != 0; }
bool value_accepted(const FieldDef& field, int) { return validate(*field.param) != 0; }

// A new editor that takes values needs a row of this kind; without one its fields count as only
// shown, and enter_field_value refuses any change to them.
struct EntryRow {
    EditOp edit;
    EnterOp enter;
    AcceptOp accepted;  // the editor's own check; null: none
    int count;          // values the field holds
};

// One row per editor: how a value typed into it is stored and checked.
constexpr EntryRow ENTRY_ROWS[] = {
    {edit_number, entry::enter_number, nullptr, 1},
    {edit_choice, entry::enter_choice, nullptr, 1},
    {edit_tx_inhibit, entry::enter_tx_inhibit, nullptr, 1},
    {edit_call_alerts, entry::enter_call_alerts, nullptr, 1},
    {edit_flag, entry::enter_flag, nullptr, 1},
    {edit_rx_lockout, entry::enter_rx_lockout, nullptr, 1},
    {edit_code_text, entry::enter_code_text, nullptr, 1},
    {edit_free_text, entry::enter_free_text, nullptr, 1},
    {edit_filename, entry::enter_filename, nullptr, 1},
    {edit_selcall, entry::enter_selcall, value_accepted, 1},
    {edit_status_digits, entry::enter_status_digits, nullptr, 1},
    {edit_status_byte, entry::enter_status_byte, nullptr, 1},
    {edit_freq_column, entry::enter_frequency, channel_accepted, CHANNEL_COUNT},
    {edit_tone_column, entry::enter_tone, channel_accepted, CHANNEL_COUNT},
    {edit_channel_number, entry::enter_channel_number, value_accepted, CHANNEL_COUNT},
    {edit_channel_digits, entry::enter_channel_digits, value_accepted, CHANNEL_COUNT},
    {edit_flag_column, entry::enter_channel_flag, value_accepted, CHANNEL_COUNT},
    {edit_encode_tones, entry::enter_encode_tone, nullptr, 16},
    {edit_decode_tones, entry::enter_decode_tone, nullptr, 16},
};

const EntryRow* row_of(const FieldDef& field) {
    // A field without a parameter, as on the EEPROM page, has nothing to store into.
    if (field.param == nullptr) return nullptr;
    for (const EntryRow& row : ENTRY_ROWS)
        if (row.edit == field.edit) return &row;
    return nullptr;
}

}  // namespace

namespace entry {

bool same_words(std::string_view a, std::string_view b) {
    a = trimmed(a);
    b = trimmed(b);
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts keep characters from 0x80 up from reaching tolower as negative numbers, which is
    // undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A control character is named by its code, so a tab reads "\x09"; other characters are converted
// from code page 437 to UTF-8 for the message.
std::string not_typable(char c, const char* prompt) {
    std::string shown;
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
        char code[8];
        std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned char>(c));
        shown = code;
    } else {
        shown = utf8_from_cp437(std::string_view(&c, 1));
    }
    return quoted(shown) + " cannot be typed here: " + prompt;
}

// No return value means the text was taken: out then holds the full-width digits, or is empty when
// nothing changes. With "0123" shown, "45" gives "0045" and "123" leaves out empty. After a
// refusal out may hold the characters before the bad one, so the return value must be looked at
// first.
std::optional<std::string> typed_digits(std::string_view text, std::string_view shown, KeyMask mask,
                                        const char* extra, const char* prompt, std::string& out) {
    out.clear();
    text = trimmed(text);
    if (text.empty()) return std::string(prompt);
    const size_t width = shown.size();
    if (text.size() > width) return "at most " + std::to_string(width) + " characters fit here: " + prompt;
    std::string padded(width - text.size(), '0');
    for (char c : text) padded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Compared before the mask is applied, so text equal to what the field holds passes even if
    // the editor would not take one of its characters.
    if (padded == shown) return std::nullopt;
    out.assign(width - text.size(), '0');
    for (char c : text) {
        const int typed = typed_character(static_cast<unsigned char>(c), mask, extra);
        if (typed == 0 || typed == ' ') return not_typable(c, prompt);
        out += static_cast<char>(typed);
    }
    return std::nullopt;
}

}  // namespace entry

bool field_takes_entries(const FieldDef& field) { return row_of(field) != nullptr; }

int field_entry_count(const FieldDef& field) {
    const EntryRow* row = row_of(field);
    return row != nullptr ? row->count : 1;
}

Entry enter_field_value(const FieldDef& field, int index, std::string_view text) {
    const EntryRow* row = row_of(field);
    if (row == nullptr) {
        // A field the page only shows takes nothing but what it shows.
        char shown[64];
        if (field.param != nullptr && shown_value(field, shown, sizeof shown) >= 0) {
            const bool text_field = field.display == show_text;
            // Leading blanks count in a text field and only trailing ones are dropped. For an
            // all-blank text npos + 1 wraps to 0, which gives an empty view.
            const std::string_view now = text_field ? std::string_view(shown).substr(0, std::string_view(shown).find_last_not_of(' ') + 1)
                                                    : trimmed(shown);
            const std::string_view given =
                text_field ? text.substr(0, text.find_last_not_of(' ') + 1) : trimmed(text);
            if (now == given) return entry::stored(false);
        }
        return entry::refused("the page does not edit this field");
    }
    if (index < 0 || index >= row->count) return entry::refused("no such entry");
    return row->enter(field, index, text);
}

// The index is passed on without a range test, so it should be one that enter_field_value has
// taken.
bool entry_accepted(const FieldDef& field, int index) {
    const EntryRow* row = row_of(field);
    return row == nullptr || row->accepted == nullptr || row->accepted(field, index);
}

bool leave_field(const FieldDef& field) {
    // The check comes first: a refused value returns false without the after-edit rule having run.
    if (!field_value_accepted(field)) return false;
    run_after_edit(field);
    return true;
}

}  // namespace quillon
