// The Eeprom Page: the working image as a hexadecimal dump, one block at a time, single
// bytes edited and written straight into the radio, and the compare with what the image
// held before.
#pragma once

#include "pages/page_types.h"
#include "radio/codec/eeprom_image.h"

namespace quillon {

// The edit operation of the page's one field: the whole page. Returns the keys it does
// not handle itself (function keys other than a compare that found the radio).
int edit_eeprom_page(const FieldDef& field);

// What the image held before the last compare; all zero until the first.
const EepromImage& eeprom_compare_copy();

// The compare copy back to all zero.
void reset_eeprom_page();

}  // namespace quillon
