/*
 * Prints the message by its length, as a string_view may lack a terminating zero.
 */
#include "platform/errors.h"

#include <cstdio>

namespace quillon {

void report_error(std::string_view message) {
    std::fprintf(stderr, "quillon: %.*s\n", static_cast<int>(message.size()), message.data());
}

}  // namespace quillon
