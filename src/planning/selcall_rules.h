// Selcall identities and sequences: the checks after an edit, and the rules that keep the
// status digits, decode lengths, message-digit flag, "Encode sequence used" bits and the
// acknowledge and PTT flags in step with them.
#pragma once

#include <cstdint>

namespace quillon {

struct ParamDef;
struct FieldDef;

// Validate operations: -1 accepts, 0 refuses after an error box.
int16_t check_standard_selcall(const ParamDef& def);  // the seven Standard identities and sequences
int16_t check_enhanced_selcall(const ParamDef& def);  // the four Enhanced identities and six sequences

// After-edit operations of the fields that show these rows.
void standard_selcall_changed(const FieldDef& field);
void enhanced_identity_changed(const FieldDef& field);
void enhanced_sequence_changed(const FieldDef& field);
void status_digits_changed(const FieldDef& field);  // Standard "Status digits", Enhanced "Status length"

// What enhanced_sequence_changed does, for one Enhanced sequence row or for all six:
// the text cut to 19 characters besides its brackets, its "Encode sequence used" bit,
// and its field redrawn while the Selcall Sequences page is on screen.
void normalise_enhanced_sequence(const ParamDef& sequence);
void normalise_enhanced_sequences();

// How often c occurs in the row's text.
int count_char(const ParamDef& def, char c);
// Writes the status 'V's of a Standard "Send sequence" or "Remote reset acknowledge"
// behind its leading tone digits, as many as "Status digits" says.
void append_status_digits(const ParamDef& sequence);
// -1 when any of the four Enhanced identities holds a message digit 'M', else 0.
int16_t message_digits_present();

}  // namespace quillon
