// What stops the program outside the screens (a bad option, a port that cannot be set
// up, a missing seam, a terminal that cannot start) is reported one way: a line on
// standard error, "quillon: " and the message.
#pragma once

#include <string_view>

namespace quillon {

void report_error(std::string_view message);

}  // namespace quillon
