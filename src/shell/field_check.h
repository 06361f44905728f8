// The check the page runner makes after a field was edited.
#pragma once

#include "pages/page_types.h"

namespace quillon {

// Nonzero when the field's value passes its parameter's check (or it has none).
bool field_value_accepted(const FieldDef& field);

}  // namespace quillon
