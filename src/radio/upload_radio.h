// UPLOAD DATA: reads the radio's EEPROM into the image, checks that it holds a valid
// customisation for the kind of set the radio is, decodes it into the parameter values,
// rebuilds the order code from what the radio holds and applies it.
#pragma once

#include "radio/eeprom_link.h"
#include "shell/page_types.h"

namespace quillon {

// The operation of command 11. Returns the same page, or Channel Data when the upload
// leaves a selcall page without selcall.
PageDef upload_data_command(PageDef page);

// The part of an upload after the EEPROM was read into the image, for a radio of type v
// (with block 1 when block1): the validity test, decoding, the order code rebuilt and
// applied. False, with the warning shown and the values left as they were, when the image
// holds no valid customisation for that kind of set.
bool interpret_radio_image(RadioId v, bool block1);

}  // namespace quillon
