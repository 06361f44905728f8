// The field lists of the pages.
#pragma once

#include "pages/page_types.h"

namespace quillon {

// The fields of a page; an empty list for a number that is no page.
FieldList page_fields(PageId page);

// Hands the field lists, the title's kind label and the Channel Data columns to the pages
// floor, which cannot include them.
void install_page_layouts();

}  // namespace quillon
