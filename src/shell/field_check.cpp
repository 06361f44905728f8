/*
 * Lets validate judge an edited field's parameter, testing for null before dereferencing it.
 */
#include "shell/field_check.h"

#include "params/param_def.h"
#include "planning/param_checks.h"

namespace quillon {

bool field_value_accepted(const FieldDef& field) {
    return field.param == nullptr || validate(*field.param) != 0;
}

}  // namespace quillon
