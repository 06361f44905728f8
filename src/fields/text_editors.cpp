// Editors of the plain texts: order code and product code, names, the file name.
#include "fields/editor_keys.h"
#include "fields/field_editors.h"
#include "params/param_def.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

namespace {

constexpr char PROMPT_CODE[] = "Enter numbers or letters";
constexpr char PROMPT_FREE[] = "Enter any characters";
constexpr char PROMPT_FILENAME[] = "Enter a filename";

// Edits the text in place from the edit position, where a refused check may have left it.
int edit_text_value(const FieldDef& field, const char* prompt, KeyMask mask, const char* extra) {
    show_prompt(prompt);
    goto_window_pos(field.window, field.value_col + edit_position(), field.row);
    return edit_line(field.param->text().data(), mask, extra);
}

}  // namespace

int edit_code_text(const FieldDef& field) {
    return edit_text_value(field, PROMPT_CODE, editor::LETTERS_AND_DIGITS, "");
}

int edit_free_text(const FieldDef& field) { return edit_text_value(field, PROMPT_FREE, editor::ANY_TEXT, ""); }

// No "." can be typed: the file commands add the extension.
int edit_filename(const FieldDef& field) {
    return edit_text_value(field, PROMPT_FILENAME, editor::LETTERS_AND_DIGITS, "\\:_");
}

int no_edit(const FieldDef&) { return 0; }

}  // namespace quillon
