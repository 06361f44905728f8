// The edit operations of the fields, and the conversions of what was typed. Each editor
// shows its prompt, edits the value in place and returns the key that ended the edit (0:
// none, the runner keeps the direction it was moving in).
#pragma once

#include <cstdint>
#include <span>

#include "pages/page_types.h"

namespace quillon {

// Leading spaces, then decimal digits up to the first other character; 65536 or more
// gives 0.
uint16_t parse_decimal(const char* text);
// Leading spaces, then hexadecimal digits (0-9, A-F) up to the first other character.
uint16_t parse_hex(const char* text);
// A "%9.5lf" megahertz template in hertz: the whole megahertz, the separator, then every
// further character as a decimal digit (a non-digit counts as 0), times ten.
uint32_t mhz_to_hz(const char* text);

// The "TX inhibit" choice that the space bar offers after index a - 1, by the package digit.
int next_tx_inhibit(int a);

// Selcall texts: spaces closed up and brackets paired; the rest of the width blank.
void tidy_selcall(std::span<char> text);

// Single values.
int edit_number(const FieldDef& field);
int edit_choice(const FieldDef& field);
int edit_tx_inhibit(const FieldDef& field);
int edit_call_alerts(const FieldDef& field);
int edit_flag(const FieldDef& field);
int edit_rx_lockout(const FieldDef& field);
int edit_code_text(const FieldDef& field);
int edit_free_text(const FieldDef& field);
int edit_filename(const FieldDef& field);
int no_edit(const FieldDef& field);

// Selcall identities and sequences, status digits.
int edit_selcall(const FieldDef& field);
int edit_status_digits(const FieldDef& field);
int edit_status_byte(const FieldDef& field);

// Channel columns: these stay in the field while the cursor moves between channels.
int edit_freq_column(const FieldDef& field);
int edit_tone_column(const FieldDef& field);
int edit_channel_number(const FieldDef& field);
int edit_channel_digits(const FieldDef& field);
int edit_flag_column(const FieldDef& field);

// The custom tone tables.
int edit_encode_tones(const FieldDef& field);
int edit_decode_tones(const FieldDef& field);

}  // namespace quillon
