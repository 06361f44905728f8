// How each kind of field is shown on its page, the number and frequency texts shared with
// the editors and the report, and the redraws and blankers the field-change rules use.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pages/page_types.h"

namespace quillon {

struct ParamDef;

// The text of a number by the row's type ("%02X", "%03u", ...); "0" for a type that is no
// number type. Widths are minimum widths. Returns the text's length.
int format_number(const ParamDef& def, uint16_t value, char* out, size_t size);
// The "%9.5lf" text of a frequency in megahertz ("146.12500", "  0.00000").
int format_frequency(uint32_t hz, char* out, size_t size);

// The texts the display operations write, for those that show values elsewhere than on
// the screen. Each returns the text's length, or -1 when the field's display shows no value
// of that kind.
// A single value: number, choice, text or flag, untrimmed.
int shown_value(const FieldDef& field, char* out, size_t size);
// One channel's entry of a channel column (frequency, tone number, hexadecimal item, flag).
// Every kind goes through the one call, so every caller's buffer holds the widest, a
// frequency ("4294.96730"): SHOWN_CHANNEL_VALUE_SIZE.
inline constexpr size_t SHOWN_CHANNEL_VALUE_SIZE = 16;
int shown_channel_value(const FieldDef& field, int channel, char* out, size_t size);
// One indication's (0 to 15) count in a custom tone table, or (tone true) its tone in the
// decode table.
int shown_tone_set_entry(const FieldDef& field, int indication, bool tone, char* out, size_t size);

// Display operations, by the kind of field.
void show_number(const FieldDef& field);
void show_choice(const FieldDef& field);
void show_text(const FieldDef& field);
void show_heading(const FieldDef& field);
void show_flag(const FieldDef& field);
void show_nothing(const FieldDef& field);
void show_freq_column(const FieldDef& field);
void show_tone_column(const FieldDef& field);
void show_hex_column(const FieldDef& field);
void show_flag_column(const FieldDef& field);
void show_list_column(const FieldDef& field);
void show_encode_tones(const FieldDef& field);
void show_decode_tones(const FieldDef& field);

// The channel columns of the Channel Data page again, after the channel window moved;
// nothing while another page is on the screen.
void redraw_channel_window();

// Spaces over the field's label.
void blank_label(const FieldDef& field);
// Spaces over the ten rows of a channel column: its channel numbers when it has them, and
// two (blank_wide_column: three) characters of values.
void blank_column(const FieldDef& field);
void blank_wide_column(const FieldDef& field);

}  // namespace quillon
