// CHANGE TYPE: switches the radio type between an HQ520 and an HQ521 and converts the
// data to the other kind of set. Bound to no key.
#pragma once

#include "pages/page_types.h"

namespace quillon {

PageDef change_type_command(PageDef page);

}  // namespace quillon
