// Editors of the custom tone tables of the Custom Tone Sets page: a grid of hexadecimal
// items walked by columns and lines.
#include <cstdio>

#include "fields/editor_keys.h"
#include "fields/field_editors.h"
#include "params/param_def.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

namespace {

constexpr int TONE_LINES = 8;
constexpr char PROMPT_ENCODE[] = "Enter custom encode tones and values";
constexpr char PROMPT_DECODE[] = "Enter custom decode tones and values";

struct ToneCell {
    size_t item;  // index into the table's items
    int col;      // column offset of its text
    const char* format;
};

struct ToneGrid {
    const char* prompt;
    int last_col;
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
        edit_position() = 0;
        goto_window_pos(field.window, cell.col, row);
        const int key = edit_line(tmpl, editor::HEX_AND_DIGITS, "");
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

}  // namespace quillon
