// UPLOAD DATA: reads the radio's EEPROM into the image, checks that it holds a valid
// customisation for the kind of set the radio is, decodes it into the parameter values,
// rebuilds the order code from what the radio holds and applies it, the radio's package
// and bands counting as applied: the values decoded stand.
#pragma once

#include "pages/page_types.h"

namespace quillon {

// The operation of command 11. Returns the same page, or Channel Data when the upload
// leaves a selcall page without selcall.
PageDef upload_data_command(PageDef page);

}  // namespace quillon
