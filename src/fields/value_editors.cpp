// Editors of single numbers, choices and flags, and the number conversions.
#include "fields/editor_keys.h"
#include "fields/field_display.h"
#include "fields/field_editors.h"
#include "pages/pages.h"
#include "params/choice_lists.h"
#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "planning/field_rules.h"
#include "planning/package_tests.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

namespace {

const char* skip_spaces(const char* text) {
    while (*text == ' ') ++text;
    return text;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool uses_hex(ParamType type) { return type == PT_STATUS_BYTE || type == PT_HEX2 || type == PT_NIBBLE; }

// A hand-set TX inhibit or RX lockout makes the package a customised one ("x99"); the
// order code's own rule then brings the dependent values into line.
void customise_order_code() {
    char* code = enhanced::order_code().text().data();
    code[OC_OPTION_1] = '9';
    code[OC_OPTION_2] = '9';
    const FieldDef* field = find_field(PAGE_CHANNEL_DATA, enhanced::order_code());
    if (field != nullptr) run_after_edit(*field);
}

// Steps the chosen item with the space bar until another key comes; `advance` gives the
// index after i. Returns that key; `index` holds the item shown last.
int cycle_choice(const FieldDef& field, int& index, int (*advance)(int i)) {
    const ChoiceValue& value = field.param->choice();
    show_prompt(editor::PROMPT_CHANGE);
    if (!value.index_valid(index)) index = 0;
    for (;;) {
        write_at(field.window, field.value_col, field.row, value.choices[index].text);
        goto_window_pos(field.window, field.value_col, field.row);
        const int key = read_key(editor::SPACE, "");
        if (key != ' ') return key;
        index = advance(index);
        if (!value.index_valid(index)) index = 0;
    }
}

int edit_choice_with(const FieldDef& field, int (*advance)(int i)) {
    ChoiceValue& value = field.param->choice();
    int index = value.index;
    const int key = cycle_choice(field, index, advance);
    value.set_index(index);
    return key;
}

int edit_flag_value(const FieldDef& field) {
    FlagValue& value = field.param->flag();
    show_prompt(editor::PROMPT_TOGGLE);
    for (;;) {
        write_at(field.window, field.value_col, field.row, value.shown());
        goto_window_pos(field.window, field.value_col, field.row);
        const int key = read_key(editor::SPACE, "");
        if (key == ' ')
            value.value = value.value == 0 ? FLAG_SET : 0;
        else if (key != KEY_BS && key != KEY_DEL)
            return key;
    }
}

}  // namespace

uint16_t parse_decimal(const char* text) {
    uint32_t n = 0;
    for (const char* p = skip_spaces(text); *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + static_cast<uint32_t>(*p - '0');
        if (n > 0xFFFF) return 0;
    }
    return static_cast<uint16_t>(n);
}

uint16_t parse_hex(const char* text) {
    uint16_t n = 0;
    for (const char* p = skip_spaces(text); hex_digit(*p) >= 0; ++p)
        n = static_cast<uint16_t>(n << 4 | hex_digit(*p));
    return n;
}

int next_tx_inhibit(int a) {
    constexpr int NONE = TX_INHIBIT_NONE, SQUELCH = TX_INHIBIT_SQUELCH, SELCALL = TX_INHIBIT_SELCALL;
    constexpr int CTCSS = TX_INHIBIT_CTCSS, SELCALL_CTCSS = TX_INHIBIT_SELCALL_CTCSS;
    switch (package_digit()) {
    case '1': case '2': return a >= SQUELCH && a <= CTCSS ? CTCSS : NONE;
    case '4': return a >= SQUELCH && a <= SELCALL ? SELCALL : NONE;
    case '5': return a >= SQUELCH && a <= SELCALL_CTCSS ? SELCALL_CTCSS : NONE;
    case '7': case '8': return a > CTCSS ? NONE : a > SQUELCH ? CTCSS : a;
    case '9': return a > SELCALL_CTCSS ? NONE : a < CTCSS ? a : SELCALL_CTCSS;
    case '0': case '3': case '6': return a <= SQUELCH ? a : NONE;
    default: return a;
    }
}

int edit_number(const FieldDef& field) {
    const ParamDef& def = *field.param;
    NumberValue& value = def.number();
    const bool hex_keys = def.type == PT_HEX2 || def.type == PT_NIBBLE;
    show_prompt(hex_keys ? editor::PROMPT_HEX_DIGITS : editor::PROMPT_DIGITS);
    char tmpl[16];
    const int old_length = format_number(def, value.value, tmpl, sizeof tmpl);
    goto_window_pos(field.window, field.value_col + edit_position(), field.row);
    const int key = edit_line(tmpl, hex_keys ? editor::HEX_AND_DIGITS : editor::DIGITS, "");
    value.value = uses_hex(def.type) ? parse_hex(tmpl) : parse_decimal(tmpl);
    // A shorter text than the one edited must not leave its old digits standing.
    char text[16];
    int n = format_number(def, value.value, text, sizeof text);
    while (n < old_length) text[n++] = ' ';
    text[n] = '\0';
    write_at(field.window, field.value_col, field.row, text);
    return key;
}

int edit_choice(const FieldDef& field) {
    return edit_choice_with(field, [](int i) { return i + 1; });
}

int edit_tx_inhibit(const FieldDef& field) {
    ChoiceValue& value = field.param->choice();
    int index = value.index;
    const int key = cycle_choice(field, index, [](int i) { return next_tx_inhibit(i + 1); });
    if (index != value.index) customise_order_code();
    value.set_index(index);
    return key;
}

int edit_call_alerts(const FieldDef& field) {
    // A Standard set knows only "None" and "Ind and group".
    if (IsStandardPackage()) return edit_choice_with(field, [](int i) { return i == 0 ? 3 : 0; });
    return edit_choice(field);
}

int edit_flag(const FieldDef& field) { return edit_flag_value(field); }

int edit_rx_lockout(const FieldDef& field) {
    const bool was_set = field.param->flag().is_set();
    const int key = edit_flag_value(field);
    if (field.param->flag().is_set() != was_set) customise_order_code();
    return key;
}

}  // namespace quillon
