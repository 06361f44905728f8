#include "screen/input.h"
namespace quillon {
void reset_input() {}
}  // namespace quillon
