/*
 * Calls the reset functions of the program's parts one after another, once the pages have been
 * handed their layouts and command lists. It takes no arguments and can run many times in one
 * process: tests call it between the cases of a loop.
 */
#include "shell/state.h"

#include "fields/channel_window.h"
#include "fields/page_layouts.h"
#include "pages/pages.h"
#include "params/param_state.h"
#include "planning/applied_order.h"
#include "planning/field_rules.h"
#include "print/printer.h"
#include "radio/audit_log.h"
#include "radio/codec/eeprom_image.h"
#include "radio/eeprom_page.h"
#include "radio/link/bus_driver.h"
#include "screen/input.h"
#include "screen/windows.h"
#include "shell/commands.h"
#include "shell/file_commands.h"
#include "shell/page_machine.h"

namespace quillon {

void reset_program_state() {
    // The pages floor gets its tables from the layers above it; start-up and every test
    // fixture come through here.
    install_page_layouts();
    install_page_command_lists();
    reset_windows();
    reset_input();
    reset_printing();
    reset_params();
    reset_current_page();
    reset_page_machine();
    reset_applied_order();
    reset_field_rules();
    reset_bus_driver();
    reset_channel_window();
    reset_file_commands();
    reset_eeprom_image();
    // The codec is given its way of showing a warning as a callback, so its messages come up in a
    // warning box.
    set_codec_warning([](const char* text) { warning_box(text); });
    reset_eeprom_page();
    reset_audit_data_file();
}

}  // namespace quillon
