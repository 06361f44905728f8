// Editors of single numbers, choices and flags, and the number conversions.
#include <optional>
#include <string>

#include "fields/editor_keys.h"
#include "fields/field_display.h"
#include "fields/field_editors.h"
#include "fields/typed_entries.h"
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

// Edits single numbers, choices and flags, on the screen or from typed text, and converts digit
// text to numbers. Choices are stepped by an advance function that says what the space bar offers
// next; typed entries walk the same steps, so they accept only what the keys could reach. The
// screen editors return the key that ended the edit, and the entry functions tell whether the
// value changed or why it was refused. A changed TX inhibit or RX lockout also rewrites the order
// code and runs the rule attached to it.
const char* skip_spaces(const char* text) {
    while (*text == ' ') ++text;
    return text;
}

// Lower-case letters give -1 like any other character, and so does the closing zero, which is what
// ends the loop in parse_hex.
int editor_hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decides how digits are read, not which keys are taken: a status byte is typed with decimal keys
// in edit_number, yet "25" is read as 0x25, which is 37.
bool uses_hex(ParamType type) { return type == PT_STATUS_BYTE || type == PT_HEX2 || type == PT_NIBBLE; }

// A hand-set TX inhibit or RX lockout makes the package a customised one ("x99"); the
// order code's own rule then brings the dependent values into line.
void customise_order_code() {
    // Changes the order code's characters in place. If the channel data page has no field for the
    // order code, the new digits stay but no rule runs.
    char* code = enhanced::order_code().text().data();
    code[OC_OPTION_1] = '9';
    code[OC_OPTION_2] = '9';
    const FieldDef* field = find_field(PAGE_CHANNEL_DATA, enhanced::order_code());
    if (field != nullptr) run_after_edit(*field);
}

// What the space bar offers after item i: the next item, or as the field restricts it.
int next_item(int i) { return i + 1; }
// next_tx_inhibit takes a candidate rather than the current item, hence the i + 1.
int next_tx_inhibit_item(int i) { return next_tx_inhibit(i + 1); }
// A Standard set knows only "None" and "Ind and group".
int next_call_alert(int i) {
    // On a Standard set the bar alternates between items 0 and 3; any other stored item goes to 0
    // first.
    if (IsStandardPackage()) return i == 0 ? 3 : 0;
    return i + 1;
}

// Steps the chosen item with the space bar until another key comes; `advance` gives the
// index after i. Returns that key; `index` holds the item shown last.
int cycle_choice(const FieldDef& field, int& index, int (*advance)(int i)) {
    // Only the caller's index moves here; the caller stores it on leaving. An advance function may
    // run past the last item, and the validity check then wraps to 0.
    const ChoiceValue& value = field.param->choice();
    show_prompt(editor::PROMPT_CHANGE);
    // A stored index outside the list is replaced by 0 even if the space bar is never pressed.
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

// The choice left on leaving TX inhibit: one changed by hand customises the order code
// before it is stored.
void store_tx_inhibit(ChoiceValue& value, int index) {
    // The comparison needs the old index, so it comes before set_index. Setting the index last
    // lets the hand-made choice stand whatever the order code's rule has done to this value.
    if (index != value.index) customise_order_code();
    value.set_index(index);
}

int edit_choice_with(const FieldDef& field, int (*advance)(int i)) {
    ChoiceValue& value = field.param->choice();
    int index = value.index;
    const int key = cycle_choice(field, index, advance);
    value.set_index(index);
    return key;
}

// Any nonzero value counts as set here and goes to 0.
void toggle(FlagValue& value) { value.value = value.value == 0 ? FLAG_SET : 0; }

// A number as the editor reads its template.
uint16_t number_from_template(const ParamDef& def, const char* tmpl) {
    return uses_hex(def.type) ? parse_hex(tmpl) : parse_decimal(tmpl);
}

// The item the space bar reaches from the stored one whose text is `text`: its index, or
// the reason it is not there.
std::optional<std::string> reachable_item(const ChoiceValue& value, std::string_view text, int (*advance)(int i),
                                          int& found) {
    // Replays the space bar from the stored item. A walk among count items meets at most count
    // different ones, so this many steps see all that can be reached, even if the walk never
    // returns to its start.
    const int count = value.count();
    int i = value.index_valid(value.index) ? value.index : 0;
    std::string offered;
    for (int steps = 0; steps <= count; ++steps) {
        const std::string_view item = trimmed(value.choices[i].text);
        if (entry::same_words(item, text)) {
            found = i;
            return std::nullopt;
        }
        // A walk that loops early meets items again; each is listed once in the message.
        if (offered.find(quoted(item)) == std::string::npos) offered += (offered.empty() ? "" : ", ") + quoted(item);
        i = advance(i);
        if (!value.index_valid(i)) i = 0;
    }
    // The text is a real item of the list, but the walk did not come to it, so the message names
    // what the bar does offer.
    for (int j = 0; j < count; ++j)
        if (entry::same_words(value.choices[j].text, text))
            return quoted(trimmed(value.choices[j].text)) + " is not offered for this order code; the space bar offers " +
                   offered;
    std::string all;
    for (int j = 0; j < count; ++j) all += (j ? ", " : "") + quoted(trimmed(value.choices[j].text));
    return "not one of " + all;
}

Entry enter_choice_with(const FieldDef& field, std::string_view text, int (*advance)(int i),
                        void (*store)(ChoiceValue& value, int index)) {
    ChoiceValue& value = field.param->choice();
    int index = 0;
    // On refusal index is not set, so nothing may be stored from it.
    if (auto reason = reachable_item(value, text, advance, index)) return entry::refused(*reason);
    if (index == value.index) return entry::stored(false);
    store(value, index);
    return entry::stored(true);
}

void store_choice(ChoiceValue& value, int index) { value.set_index(index); }

// Flags take the texts they show, "Yes" or "No".
Entry enter_flag_with(const FieldDef& field, std::string_view text, bool customises) {
    FlagValue& value = field.param->flag();
    const std::string set(trimmed(value.set_text)), clear(trimmed(value.clear_text));
    bool wanted;
    if (entry::same_words(text, set))
        wanted = true;
    else if (entry::same_words(text, clear))
        wanted = false;
    else
        return entry::refused("Enter " + set + " or " + clear);
    if (wanted == value.is_set()) return entry::stored(false);
    // Reached only when the wanted state differs from the present one, so one toggle gives it. The
    // flag changes before the order code's rule runs.
    toggle(value);
    if (customises) customise_order_code();
    return entry::stored(true);
}

int edit_flag_value(const FieldDef& field) {
    FlagValue& value = field.param->flag();
    show_prompt(editor::PROMPT_TOGGLE);
    for (;;) {
        write_at(field.window, field.value_col, field.row, value.shown());
        goto_window_pos(field.window, field.value_col, field.row);
        const int key = read_key(editor::SPACE, "");
        // The flag itself is toggled at once, not a copy. Backspace and Delete only redraw; other
        // keys end the edit.
        if (key == ' ')
            toggle(value);
        else if (key != KEY_BS && key != KEY_DEL)
            return key;
    }
}

}  // namespace

uint16_t parse_decimal(const char* text) {
    uint32_t n = 0;
    for (const char* p = skip_spaces(text); *p >= '0' && *p <= '9'; ++p) {
        n = n * 10 + static_cast<uint32_t>(*p - '0');
        // Checked after each digit, so the 32-bit sum cannot wrap: "65535" is kept, while "65536"
        // gives 0. Text without digits gives 0 as well.
        if (n > 0xFFFF) return 0;
    }
    return static_cast<uint16_t>(n);
}

// Older digits are shifted out at the top, so only the last four count: "12345" gives 0x2345.
uint16_t parse_hex(const char* text) {
    uint16_t n = 0;
    for (const char* p = skip_spaces(text); editor_hex_digit(*p) >= 0; ++p)
        n = static_cast<uint16_t>(n << 4 | editor_hex_digit(*p));
    return n;
}

// Takes the candidate a and returns it, a later item the package allows, or NONE. For package
// digit '7', an a above SQUELCH and up to CTCSS becomes CTCSS, and anything beyond wraps to NONE.
// The tests compare indices by size, so they depend on the numeric order of the TX_INHIBIT
// constants.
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
    // May pass on an index beyond the list; the callers' validity check turns that into 0.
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
    value.value = number_from_template(def, tmpl);
    // A shorter text than the one edited must not leave its old digits standing.
    char text[16];
    // Formats the stored number rather than the typed text, so the screen shows what was really
    // kept, for instance after an overflow to 0.
    int n = format_number(def, value.value, text, sizeof text);
    while (n < old_length) text[n++] = ' ';
    text[n] = '\0';
    write_at(field.window, field.value_col, field.row, text);
    return key;
}

int edit_choice(const FieldDef& field) { return edit_choice_with(field, next_item); }

int edit_tx_inhibit(const FieldDef& field) {
    ChoiceValue& value = field.param->choice();
    int index = value.index;
    const int key = cycle_choice(field, index, next_tx_inhibit_item);
    // Stored once on leaving, so stepping all the way round to the old item does not customise the
    // order code.
    store_tx_inhibit(value, index);
    return key;
}

int edit_call_alerts(const FieldDef& field) { return edit_choice_with(field, next_call_alert); }

int edit_flag(const FieldDef& field) { return edit_flag_value(field); }

int edit_rx_lockout(const FieldDef& field) {
    // Remembered because the edit toggles the stored flag directly; toggling twice leaves the
    // order code alone.
    const bool was_set = field.param->flag().is_set();
    const int key = edit_flag_value(field);
    if (field.param->flag().is_set() != was_set) customise_order_code();
    return key;
}

namespace entry {

// A number is typed as its template's digits; fewer stand for leading zeros.
Entry enter_number(const FieldDef& field, int, std::string_view text) {
    const ParamDef& def = *field.param;
    NumberValue& value = def.number();
    const bool hex_keys = def.type == PT_HEX2 || def.type == PT_NIBBLE;
    char shown[16];
    format_number(def, value.value, shown, sizeof shown);
    std::string tmpl;
    if (auto reason = typed_digits(text, shown, hex_keys ? editor::HEX_AND_DIGITS : editor::DIGITS, "",
                                   hex_keys ? editor::PROMPT_HEX_DIGITS : editor::PROMPT_DIGITS, tmpl))
        return refused(*reason);
    // Must come before the conversion: an empty template means the shown text was typed again, and
    // parsing it would give 0.
    if (tmpl.empty()) return stored(false);
    const uint16_t n = number_from_template(def, tmpl.c_str());
    if (n == value.value) return stored(false);
    value.value = n;
    return stored(true);
}

Entry enter_choice(const FieldDef& field, int, std::string_view text) {
    return enter_choice_with(field, text, next_item, store_choice);
}

Entry enter_tx_inhibit(const FieldDef& field, int, std::string_view text) {
    return enter_choice_with(field, text, next_tx_inhibit_item, store_tx_inhibit);
}

Entry enter_call_alerts(const FieldDef& field, int, std::string_view text) {
    return enter_choice_with(field, text, next_call_alert, store_choice);
}

Entry enter_flag(const FieldDef& field, int, std::string_view text) { return enter_flag_with(field, text, false); }

// Passing true customises the order code when the flag changes, as edit_rx_lockout does.
Entry enter_rx_lockout(const FieldDef& field, int, std::string_view text) { return enter_flag_with(field, text, true); }

}  // namespace entry

}  // namespace quillon
