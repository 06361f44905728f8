// Editors of the custom tone tables of the Custom Tone Sets page: a grid of hexadecimal
// items walked by columns and lines.
#include <cstdio>
#include <string>

#include "fields/editor_keys.h"
#include "fields/field_editors.h"
#include "fields/typed_entries.h"
#include "params/param_def.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

namespace {

// Edits the custom encode and decode tone tables, either cell by cell on the screen or from typed
// text. Both tables are word lists, and a cell function turns column c and line l into an item
// index, a screen column and a print format. The grid loop moves c and l by key and stores a cell
// as soon as its line edit ends. The entry functions work out c and l from an indication number
// and use the same cell functions, so both ways reach the same items.
constexpr int TONE_LINES = 8;
constexpr char PROMPT_ENCODE[] = "Enter custom encode tones and values";
constexpr char PROMPT_DECODE[] = "Enter custom decode tones and values";

struct ToneCell {
    size_t item;  // index into the table's items
    int col;      // column offset of its text
    // Also sets the length of the edit template. The width in it is a minimum, so an item too
    // large for it prints with more digits.
    const char* format;
};

struct ToneGrid {
    const char* prompt;
    // Highest c that the cell function takes: 1 for encode, 3 for decode, whose item_base has four
    // entries.
    int last_col;
    // Redraws the stored item as four digits after each edit. This suits encode cells only, as
    // decode cells are one or two digits wide.
    bool write_back;
    ToneCell (*cell)(const FieldDef& field, int c, int l);
};

// Encode: indications 0 to 7 on the left, 8 to F on the right, four-digit counts.
ToneCell encode_cell(const FieldDef& field, int c, int l) {
    return {static_cast<size_t>(c * TONE_LINES + l), field.value_col + c * 12 + 4, "%04X"};
}

// Decode: tone and count of indication l, then of indication l + 8. Counts are items 0 to
// 15, tones items 18 to 33.
ToneCell decode_cell(const FieldDef& field, int c, int l) {
    // First item of each column, in the order tone, count, tone, count. For c = 2 and l = 3 the
    // item is 26 + 3 = 29, the tone of indication 11; its count, at c = 3, is item 8 + 3 = 11.
    constexpr int item_base[] = {18, 0, 26, 8};
    const size_t item = static_cast<size_t>(item_base[c] + l);
    const int col = c < 2 ? field.value_col + 4 + c * 5 : field.value_col + 11 + c * 5;
    return {item, col, item > 17 ? "%1X" : "%02X"};
}

int edit_tone_grid(const FieldDef& field, const ToneGrid& grid) {
    WordListValue& list = field.param->word_list();
    cursor_off();
    show_prompt(grid.prompt);
    set_colour(COLOUR_TEXT);
    cursor_on();
    int c = 0;
    int l = 0;
    for (;;) {
        const ToneCell cell = grid.cell(field, c, l);
        const int row = field.row + l + 3;
        char tmpl[8];
        std::snprintf(tmpl, sizeof tmpl, cell.format, unsigned{list.items[cell.item]});
        // The position outlives a single edit, so it is reset for each cell to start on the first
        // digit.
        edit_position() = 0;
        goto_window_pos(field.window, cell.col, row);
        const int key = edit_line(tmpl, editor::HEX_AND_DIGITS, "");
        // Stored before the key is examined, so every way out of the cell keeps the edit; there is
        // no cancel.
        list.items[cell.item] = parse_hex(tmpl);
        if (grid.write_back) {
            std::snprintf(tmpl, sizeof tmpl, "%04X", unsigned{list.items[cell.item]});
            write_at(field.window, cell.col, row, tmpl);
        }
        switch (key) {
        case KEY_BACKTAB:
        case KEY_LEFT:
            if (c == 0) return key;
            --c;
            break;
        case KEY_TAB:
        case KEY_RIGHT:
            if (c == grid.last_col) return key;
            ++c;
            break;
        case KEY_UP:
            if (l > 0) --l;
            break;
        case KEY_DOWN:
            if (l < TONE_LINES - 1) ++l;
            break;
        case KEY_ENTER:
            // Enter goes across the line, then to column 0 of the next, and leaves only from the
            // last cell. Tab and Right leave from the last column of any line.
            if (c < grid.last_col) {
                ++c;
            } else if (l < TONE_LINES - 1) {
                c = 0;
                ++l;
            } else {
                return key;
            }
            break;
        default:
            return key;
        }
    }
}

}  // namespace

int edit_encode_tones(const FieldDef& field) {
    return edit_tone_grid(field, {PROMPT_ENCODE, 1, true, encode_cell});
}

int edit_decode_tones(const FieldDef& field) {
    return edit_tone_grid(field, {PROMPT_DECODE, 3, false, decode_cell});
}

namespace entry {

namespace {

// One item of a table typed into its cell's template.
std::optional<std::string> typed_item(uint16_t item, const char* format, std::string_view text, const char* prompt,
                                      uint16_t& out) {
    char shown[8];
    std::snprintf(shown, sizeof shown, format, unsigned{item});
    std::string tmpl;
    if (auto reason = typed_digits(text, shown, editor::HEX_AND_DIGITS, "", prompt, tmpl)) return reason;
    // An empty template means the text matches what is shown. Parsing it would give 0, so the item
    // itself is passed on.
    out = tmpl.empty() ? item : parse_hex(tmpl.c_str());
    return std::nullopt;
}

// The next word of s, and s after it.
std::string_view next_word(std::string_view& s) {
    s = trimmed(s);
    const size_t end = s.find(' ');
    const std::string_view word = s.substr(0, end);
    s = end == std::string_view::npos ? std::string_view{} : s.substr(end);
    return word;
}

}  // namespace

Entry enter_encode_tone(const FieldDef& field, int indication, std::string_view text) {
    const ToneCell cell = encode_cell(field, indication / TONE_LINES, indication % TONE_LINES);
    uint16_t& item = field.param->word_list().items[cell.item];
    uint16_t n = 0;
    if (auto reason = typed_item(item, cell.format, trimmed(text), PROMPT_ENCODE, n)) return refused(*reason);
    if (n == item) return stored(false);
    item = n;
    return stored(true);
}

// "Tone 9 Count 1F", as the table is listed.
Entry enter_decode_tone(const FieldDef& field, int indication, std::string_view text) {
    // Indication 9 gives c = 2 and l = 1: tone in item 27, count in item 9.
    const int c = indication < TONE_LINES ? 0 : 2;
    const int l = indication % TONE_LINES;
    const ToneCell tone_cell = decode_cell(field, c, l);
    const ToneCell count_cell = decode_cell(field, c + 1, l);
    auto& items = field.param->word_list().items;
    std::string_view rest = text;
    const std::string_view tone_word = next_word(rest);
    const std::string_view tone_text = next_word(rest);
    const std::string_view count_word = next_word(rest);
    const std::string_view count_text = next_word(rest);
    if (!same_words(tone_word, "Tone") || !same_words(count_word, "Count") || tone_text.empty() ||
        count_text.empty() || !trimmed(rest).empty())
        return refused("expected \"Tone X Count XX\": " + std::string(PROMPT_DECODE));
    uint16_t tone = 0, count = 0;
    // Both values are parsed before either is stored, so a refused count leaves the tone as it
    // was.
    if (auto reason = typed_item(items[tone_cell.item], tone_cell.format, tone_text, PROMPT_DECODE, tone))
        return refused(*reason);
    if (auto reason = typed_item(items[count_cell.item], count_cell.format, count_text, PROMPT_DECODE, count))
        return refused(*reason);
    if (tone == items[tone_cell.item] && count == items[count_cell.item]) return stored(false);
    items[tone_cell.item] = tone;
    items[count_cell.item] = count;
    return stored(true);
}

}  // namespace entry

}  // namespace quillon
