// UPLOAD DATA: reads the radio's EEPROM into the image, checks that it holds a valid
// customisation for the kind of set the radio is, decodes it into the parameter values,
// rebuilds the order code from what the radio holds and applies it, the radio's package
// and bands counting as applied: the values decoded stand.
#pragma once

#include "pages/page_types.h"
#include "radio/audit_log.h"
#include "radio/link/eeprom_link.h"

namespace quillon {

enum class UploadResult {
    UPLOADED,
    NO_RADIO,      // no radio answered
    TYPE_UNKNOWN,  // a radio, but of undetermined type
    READ_FAILED,   // block 0 could not be read
    INVALID,       // no valid customisation for the kind of set: no value changed
};

// The upload with its messages, up to the values taken from the radio; no page drawn.
// The audit line is written when it ends, or, with job_entry, left there for the job to
// finish and write (once it has saved the data, with the file it was given and its status).
UploadResult upload_from_radio(AuditEntry* job_entry = nullptr);
// The part of it after the EEPROM was read into the image, for a radio of type v (with
// block 1 when block1): the validity test, decoding, the order code rebuilt and applied.
// UPLOADED or INVALID (warning shown, no value changed).
UploadResult interpret_radio_image(RadioId v, bool block1);

// The decoding of an upload alone, from the image into the values, for a radio of type v
// whose image holds a valid customisation: no message, no page drawn. Rows the radio does
// not hold keep their values unless the order code's rule gives them its defaults.
void decode_radio_values(RadioId v);

// The operation of command 11. Returns the same page, or Channel Data when the upload
// leaves a selcall page without selcall.
PageDef upload_data_command(PageDef page);

}  // namespace quillon
