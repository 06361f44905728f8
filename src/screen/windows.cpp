#include "screen/windows.h"
namespace quillon {
void reset_windows() {}
}  // namespace quillon
