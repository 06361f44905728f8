// Editors of the selcall identities and sequences and of the switch-on status digits.
#include <cstdio>
#include <functional>
#include <string>

#include "fields/editor_keys.h"
#include "fields/field_editors.h"
#include "fields/typed_entries.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "planning/param_checks.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

namespace {

constexpr char PROMPT_IDENTITY[] = "Enter digits 0-9, A-F, M or W";
constexpr char PROMPT_SEQUENCE[] = "Enter digits 0-9, A-F, V or L";
constexpr char PROMPT_STATUS_TAIL[] = "Enter digits 0-9, A-F or V";
constexpr char PROMPT_STATUS_BYTE[] = "Enter digits 0-9 or F";

bool in_table(const ParamDef& def, ParamTable table) {
    const std::less<const ParamDef*> before;
    return !before(&def, table.data()) && before(&def, table.data() + table.size());
}

struct SelcallKeys {
    const char* prompt;
    const char* extra;
};

// What may be typed depends on the table and the parameter: Enhanced identities take the
// repeat and wildcard symbols, Enhanced sequences the status and second-system symbols,
// the two Standard sequences that end in status digits the status symbol.
SelcallKeys selcall_keys(const ParamDef& def) {
    if (in_table(def, standard::table())) {
        if (def.param_no == 210 || def.param_no == 213) return {PROMPT_STATUS_TAIL, "Vv"};
        return {editor::PROMPT_HEX_DIGITS, ""};
    }
    if (def.param_no <= 220) return {PROMPT_IDENTITY, "MmWw"};
    return {PROMPT_SEQUENCE, "VvLl()"};
}

// The digits stand at the right end; only as many as "Status length" names are kept.
void place_status_digits(char* text, int width) {
    int to = width;
    for (int from = width - 1; from >= 0; --from)
        if (text[from] != ' ') text[--to] = text[from];
    for (int i = 0; i < to; ++i) text[i] = ' ';
    const int kept = enhanced::status_length().choice().index;
    for (int i = 0; i < width - kept; ++i) text[i] = ' ';
}

constexpr char STATUS_BYTE_EXTRA[] = "Ff";

// An unused status digit is F.
uint16_t status_byte_from_template(char* tmpl) {
    switch (standard::status_digits().choice().index) {
    case 0: tmpl[0] = tmpl[1] = 'F'; break;
    case 1: tmpl[0] = 'F'; break;
    default: break;
    }
    return parse_hex(tmpl);
}

}  // namespace

void tidy_selcall(std::span<char> text) {
    const size_t width = text.size();
    size_t n = 0;
    bool open = false;
    size_t opened_at = 0;
    for (size_t i = 0; i < width; ++i) {
        char c = text[i];
        if (c == ' ') continue;
        if (c == '(' || c == ')') {
            // Brackets pair up whichever way they were typed.
            c = open ? ')' : '(';
            if (!open) opened_at = n;
            open = !open;
        }
        text[n++] = c;
    }
    if (open) {
        if (n < width)
            text[n++] = ')';
        else if (opened_at == n - 1)
            text[--n] = ' ';  // a bracket opened in the last place encloses nothing
        else
            text[n - 1] = ')';  // no room to add the closing bracket: it takes the last place
    }
    for (size_t i = n; i < width; ++i) text[i] = ' ';
}

int edit_selcall(const FieldDef& field) {
    const ParamDef& def = *field.param;
    TextValue& text = def.text();
    const SelcallKeys keys = selcall_keys(def);
    show_prompt(keys.prompt);
    int key;
    do {
        edit_position() = 0;
        goto_window_pos(field.window, field.value_col, field.row);
        key = edit_line(text.data(), editor::HEX, keys.extra);
        tidy_selcall({text.data(), static_cast<size_t>(text.capacity())});
        write_at(field.window, field.value_col, field.row, text.text());
        // F8 leaves even a text the check would refuse.
    } while (key != KEY_F8 && validate(def) == 0);
    return key;
}

int edit_status_digits(const FieldDef& field) {
    TextValue& value = field.param->text();
    char* text = value.data();
    const int width = value.capacity();
    show_prompt(editor::PROMPT_HEX_DIGITS);
    edit_position() = 0;
    goto_window_pos(field.window, field.value_col, field.row);
    const int key = edit_line(text, editor::HEX, "");
    place_status_digits(text, width);
    write_at(field.window, field.value_col, field.row, value.text());
    return key;
}

int edit_status_byte(const FieldDef& field) {
    NumberValue& value = field.param->number();
    show_prompt(PROMPT_STATUS_BYTE);
    edit_position() = 0;
    goto_window_pos(field.window, field.value_col, field.row);
    char tmpl[8];
    std::snprintf(tmpl, sizeof tmpl, "%02X", unsigned{value.value});
    const int key = edit_line(tmpl, editor::DIGITS, STATUS_BYTE_EXTRA);
    value.value = status_byte_from_template(tmpl);
    std::snprintf(tmpl, sizeof tmpl, "%02X", unsigned{value.value});
    write_at(field.window, field.value_col, field.row, tmpl);
    return key;
}

namespace entry {

Entry enter_selcall(const FieldDef& field, int, std::string_view text) {
    const ParamDef& def = *field.param;
    const SelcallKeys keys = selcall_keys(def);
    std::string typed;
    if (auto reason = typed_text(field, text, editor::HEX, keys.extra, keys.prompt, typed)) return refused(*reason);
    TextValue& value = def.text();
    if (typed == value.text()) return stored(false);  // nothing typed: not tidied either
    tidy_selcall({typed.data(), typed.size()});
    if (typed == value.text()) return stored(false);
    value.assign(typed);
    return stored(true);
}

Entry enter_status_digits(const FieldDef& field, int, std::string_view text) {
    std::string typed;
    if (auto reason = typed_text(field, text, editor::HEX, "", editor::PROMPT_HEX_DIGITS, typed)) return refused(*reason);
    TextValue& value = field.param->text();
    if (typed == value.text()) return stored(false);
    place_status_digits(typed.data(), static_cast<int>(typed.size()));
    if (typed == value.text()) return stored(false);
    value.assign(typed);
    return stored(true);
}

Entry enter_status_byte(const FieldDef& field, int, std::string_view text) {
    NumberValue& value = field.param->number();
    char shown[8];
    std::snprintf(shown, sizeof shown, "%02X", unsigned{value.value});
    std::string tmpl;
    if (auto reason = typed_digits(text, shown, editor::DIGITS, STATUS_BYTE_EXTRA, PROMPT_STATUS_BYTE, tmpl))
        return refused(*reason);
    if (tmpl.empty()) return stored(false);
    const uint16_t n = status_byte_from_template(tmpl.data());
    if (n == value.value) return stored(false);
    value.value = n;
    return stored(true);
}

}  // namespace entry

}  // namespace quillon
