// UPLOAD DATA: reads the radio's EEPROM into the image, checks that it holds a valid
// customisation for the kind of set the radio is, decodes it into the parameter values,
// rebuilds the order code from what the radio holds and applies it, the radio's package
// and bands counting as applied: the values decoded stand.
#pragma once

#include "pages/page_types.h"
#include "radio/audit_log.h"
#include "radio/link/eeprom_link.h"
#include "radio/radio_result.h"

namespace quillon {

// The upload with its messages, up to the values taken from the radio, once the port is
// claimed and the radio identified as v; no page drawn. DONE, READ_FAILED (block 0, or a
// block 1 that answers, could not be read) or INVALID (no valid customisation for the kind
// of set: no value changed). The entry receives what was read and how it ended.
RadioResult upload_identified_radio(RadioId v, AuditEntry& audit);
// The same with the port claimed and the radio identified first, and the audit line
// recorded: NO_RADIO, TYPE_UNKNOWN, PORT_REFUSED and PORT_UNAVAILABLE too.
RadioResult upload_from_radio();
// The part of it after the EEPROM was read into the image, for a radio of type v (with
// block 1 when block1): the validity test, decoding, the order code rebuilt and applied.
// DONE or INVALID (warning shown, no value changed).
RadioResult interpret_radio_image(RadioId v, bool block1);

// The decoding of an upload alone, from the image into the values, for a radio of type v
// whose image holds a valid customisation: no message, no page drawn. Rows the radio does
// not hold keep their values unless the order code's rule gives them its defaults.
void decode_radio_values(RadioId v);

// The operation of command 11. Returns the same page, or Channel Data when the upload
// leaves a selcall page without selcall.
PageDef upload_data_command(PageDef page);

}  // namespace quillon
