// PROGRAM RADIO on a radio whose EEPROM answers but whose type cannot be determined. A
// radio whose customisation is not enabled may fail to answer the identification, so the
// run offers to make it whole or enabled again; it never writes without a question that
// says what and why, and it leaves alone a radio that holds an enabled customisation in
// either layout (writing the other layout's byte would corrupt it, and cannot help it).
#pragma once

#include "radio/audit_log.h"
#include "radio/program_radio.h"

namespace quillon {

// Reads the radio, then:
// - an enabled customisation in either layout (byte 7's top bits or byte 34 at " Enabled"):
//   the type message, nothing written;
// - else, where the backup directory holds a backup of this serial number with an enabled
//   customisation: offers to put the newest back, written as the write job writes an image;
// - else: offers to write " Enabled" into the customisation byte of the layout the product
//   pair (byte 4) names, both where it names neither, and says plainly that the radio holds a
//   half-written customisation to be programmed again.
// The radio is backed up before any byte is written; the audit entry receives what was
// written.
void program_undetermined_radio(ProgramReport& report, AuditEntry& audit);

}  // namespace quillon
