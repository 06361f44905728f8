// The entry operation of each editor (fields/field_entry.h), beside the editor it types
// into, and what they share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "fields/field_entry.h"
#include "params/texts.h"
#include "screen/keys.h"

namespace quillon::entry {

inline Entry refused(std::string reason) { return {EntryResult::REFUSED, std::move(reason)}; }
inline Entry stored(bool changed) { return {changed ? EntryResult::ENTERED : EntryResult::UNCHANGED, {}}; }

// Equal but for case and spaces at either end.
bool same_words(std::string_view a, std::string_view b);
// "\"x\" cannot be typed here: Enter digits 0-9".
std::string not_typable(char c, const char* prompt);

// The template an editor's edit_line would hold after digits were typed into `shown`, the
// template it starts from: the characters as the keys store them, right-aligned over
// zeros. out is left empty when the text is what the field shows (nothing is typed, and a
// digit the keys could not give stands). Empty text, a character the mask and extra do
// not take, or more than fits: the reason.
std::optional<std::string> typed_digits(std::string_view text, std::string_view shown, KeyMask mask,
                                        const char* extra, const char* prompt, std::string& out);

// Single values (fields/value_editors.cpp).
Entry enter_number(const FieldDef& field, int index, std::string_view text);
Entry enter_choice(const FieldDef& field, int index, std::string_view text);
Entry enter_tx_inhibit(const FieldDef& field, int index, std::string_view text);
Entry enter_call_alerts(const FieldDef& field, int index, std::string_view text);
Entry enter_flag(const FieldDef& field, int index, std::string_view text);
Entry enter_rx_lockout(const FieldDef& field, int index, std::string_view text);

// Texts (fields/text_editors.cpp): the whole width, overwritten from the first place.
Entry enter_code_text(const FieldDef& field, int index, std::string_view text);
Entry enter_free_text(const FieldDef& field, int index, std::string_view text);
Entry enter_filename(const FieldDef& field, int index, std::string_view text);
// A text of the field's width as it stands once text is typed over it: a changed
// character must be one the mask and extra take (a space can always be had with Delete);
// a "." the template holds where the mask takes no punctuation stays where it is.
std::optional<std::string> typed_text(const FieldDef& field, std::string_view text, KeyMask mask, const char* extra,
                                      const char* prompt, std::string& out);

// Selcall and status digits (fields/selcall_editors.cpp).
Entry enter_selcall(const FieldDef& field, int index, std::string_view text);
Entry enter_status_digits(const FieldDef& field, int index, std::string_view text);
Entry enter_status_byte(const FieldDef& field, int index, std::string_view text);

// Channel columns (fields/channel_editors.cpp); index is the channel.
Entry enter_frequency(const FieldDef& field, int index, std::string_view text);
Entry enter_tone(const FieldDef& field, int index, std::string_view text);
Entry enter_channel_number(const FieldDef& field, int index, std::string_view text);
Entry enter_channel_digits(const FieldDef& field, int index, std::string_view text);
Entry enter_channel_flag(const FieldDef& field, int index, std::string_view text);

// Custom tone tables (fields/tone_table_editors.cpp); index is the indication. A decode
// entry is "Tone X Count YY", as the tables are listed.
Entry enter_encode_tone(const FieldDef& field, int index, std::string_view text);
Entry enter_decode_tone(const FieldDef& field, int index, std::string_view text);

}  // namespace quillon::entry
