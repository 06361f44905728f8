// The parameter values as a whole: back to their start, and a check that every value
// keeps the shape its record promises.
#pragma once

#include "params/param_def.h"

namespace quillon {

// Every value of both tables back to its value at start.
void reset_params();

// The first row of either table whose value breaks its record's rules (a text that lost
// its width or terminator, an index that names no item of its list), or null.
const ParamDef* first_malformed_value();

}  // namespace quillon
