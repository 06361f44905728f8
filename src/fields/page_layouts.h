// The field lists of the pages.
#pragma once

#include "shell/page_types.h"

namespace quillon {

struct FieldList {
    const FieldDef* fields;  // ended by an empty entry
    int16_t count;
};

// The fields of a page; an empty list for a number that is no page.
FieldList page_fields(PageId page);

// The first field of the page that shows the parameter, or null.
const FieldDef* find_field(PageId page, const ParamDef& param);

// Draws the field again through its display operation, when it has one and applies.
void redraw_field(const FieldDef& field);
// The same for the field of the page that shows the parameter, if there is one.
void redraw_field(PageId page, const ParamDef& param);

}  // namespace quillon
