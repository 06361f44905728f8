// Editors of the plain texts: order code and product code, names, the file name.
#include <optional>
#include <string>

#include "fields/editor_keys.h"
#include "fields/field_editors.h"
#include "fields/typed_entries.h"
#include "params/param_def.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

namespace {

constexpr char PROMPT_CODE[] = "Enter numbers or letters";
constexpr char PROMPT_FREE[] = "Enter any characters";
constexpr char PROMPT_FILENAME[] = "Enter a filename";
// Accepted on top of letters and digits, both at the keyboard and in typed entries, so a drive and
// directories can be given.
constexpr char FILENAME_EXTRA[] = "\\:_";

// Edits the text in place from the edit position, where a refused check may have left it.
int edit_text_value(const FieldDef& field, const char* prompt, KeyMask mask, const char* extra) {
    show_prompt(prompt);
    // The position is not reset here, so the column must be offset by it to put the cursor on the
    // character edited next.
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
    return edit_text_value(field, PROMPT_FILENAME, editor::LETTERS_AND_DIGITS, FILENAME_EXTRA);
}

// Returns 0 without prompting or reading a key, and leaves the value as it is.
int no_edit(const FieldDef&) { return 0; }

namespace entry {

// Builds in out the full-width text that typing would leave in the field, or returns the reason
// for refusal. The value itself is not written; after a refusal out may be half filled, so callers
// drop it.
std::optional<std::string> typed_text(const FieldDef& field, std::string_view text, KeyMask mask, const char* extra,
                                      const char* prompt, std::string& out) {
    const TextValue& value = field.param->text();
    const std::string_view now = value.text();
    const size_t width = static_cast<size_t>(value.capacity());
    // Too long a text is refused whole, not cut; a shorter one is filled up with blanks below.
    if (text.size() > width) return "at most " + std::to_string(width) + " characters fit here";
    // Without punctuation among the keys, a "." in the template is a fixed separator.
    const bool fixed_dots = (mask & KM_PUNCT) == 0;
    // Starting from the current text keeps the separators that the loop skips: with fixed dots,
    // "12" given over "12.34 " yields "12.   ".
    out.assign(now);
    for (size_t i = 0; i < width; ++i) {
        const bool given = i < text.size();
        const char c = given ? text[i] : ' ';
        if (fixed_dots && now[i] == '.') {
            if (given && c != '.') return "the \".\" at character " + std::to_string(i + 1) + " stays where it is";
            continue;
        }
        // A blank, or a character already in that place, passes even if the keys would not allow
        // it.
        if (c == now[i] || c == ' ') {
            out[i] = c;
            continue;
        }
        // The result is stored instead of c, as it may differ from it; 0 means the key is not
        // accepted. The cast keeps codes above 127 from turning negative.
        const int typed = typed_character(static_cast<unsigned char>(c), mask, extra);
        if (typed == 0) return not_typable(c, prompt);
        out[i] = static_cast<char>(typed);
    }
    return std::nullopt;
}

namespace {

Entry enter_text_value(const FieldDef& field, std::string_view text, KeyMask mask, const char* extra,
                       const char* prompt) {
    std::string typed;
    if (auto reason = typed_text(field, text, mask, extra, prompt, typed)) return refused(*reason);
    TextValue& value = field.param->text();
    // Compared after padding, so "AB" entered over "AB  " counts as no change.
    if (typed == value.text()) return stored(false);
    value.assign(typed);
    return stored(true);
}

}  // namespace

Entry enter_code_text(const FieldDef& field, int, std::string_view text) {
    return enter_text_value(field, text, editor::LETTERS_AND_DIGITS, "", PROMPT_CODE);
}

Entry enter_free_text(const FieldDef& field, int, std::string_view text) {
    return enter_text_value(field, text, editor::ANY_TEXT, "", PROMPT_FREE);
}

Entry enter_filename(const FieldDef& field, int, std::string_view text) {
    return enter_text_value(field, text, editor::LETTERS_AND_DIGITS, FILENAME_EXTRA, PROMPT_FILENAME);
}

}  // namespace entry

}  // namespace quillon
