#include "shell/state.h"

#include "radio/bus_driver.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

void reset_program_state() {
    reset_windows();
    reset_input();
    reset_radio_link();
}

}  // namespace quillon
