#include "shell/state.h"

#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

void reset_program_state() {
    reset_windows();
    reset_input();
}

}  // namespace quillon
