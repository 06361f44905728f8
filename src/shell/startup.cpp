#include "shell/startup.h"

#include <string>

#include "files/initial_data.h"
#include "pages/pages.h"
#include "planning/field_rules.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "platform/version.h"
#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "radio/radio_write.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/windows.h"
#include "shell/page_machine.h"
#include "shell/state.h"

namespace quillon {

namespace {

constexpr size_t TITLE_WIDTH = 58;  // inside the title window's frame

void write_centred(int row, std::string_view text) {
    if (!text.empty()) write_at(WIN_TITLE, (static_cast<int>(TITLE_WIDTH) - static_cast<int>(text.size())) / 2 + 1, row, text);
}

}  // namespace

void show_title_screen() {
    set_colour(COLOUR_FRAME);
    open_window(WIN_TITLE, FRAME_DOUBLE, 1, 60, 1, 20, "");
    set_colour(COLOUR_PROMPT);
    write_at(WIN_TITLE, 17, 4, "HQ520 Quillon");
    write_at(WIN_TITLE, 26, 6, std::string("Version ") + PROGRAM_VERSION);
    set_colour(COLOUR_TEXT);
    write_at(WIN_TITLE, 6, 17, "Corvane Telecom - Private Mobile Radio");
    // Which radio link is in use, so nobody takes the simulator for a radio; one that
    // names many ports takes the line above too, cut before its access or between words.
    std::string_view link = radio_link_title();
    if (link.size() > TITLE_WIDTH) {
        size_t cut = link.rfind(" (", TITLE_WIDTH);
        if (cut == std::string_view::npos || cut == 0) cut = link.rfind(' ', TITLE_WIDTH);
        if (cut == std::string_view::npos || cut == 0) cut = TITLE_WIDTH;
        write_centred(13, link.substr(0, cut));
        link = link.substr(link[cut] == ' ' ? cut + 1 : cut);
    }
    write_centred(14, link.substr(0, TITLE_WIDTH));
    write_centred(15, write_mode_title());
    show_prompt("Press space bar to continue");
    read_key(KM_SPACE, "");
    close_window(WIN_TITLE);
}

void page_loop(PageDef page) {
    PageId last_drawn = PAGE_END;
    while (page.number != PAGE_END) {
        if (page.number != last_drawn) {
            clear_window(last_drawn);
            draw_page(page);
            draw_command_bar(page.commands);
            current_field() = 1;
            last_drawn = page.number;
        }
        const int result = run_page(page);
        page = dispatch_command(result, page);
    }
}

int run_program() {
    // DOS needed a critical-error handler and binary file mode here; on this platform the
    // file layer sets the critical-error flag itself and every file is binary.
    cursor_save();
    cursor_on();
    display().clear_screen();
    reset_program_state();
    open_side_boxes();
    try {
        load_initial_data();  // its messages stand in the message box before the title screen
        remember_tone_systems();
        show_title_screen();
        apply_order_code();  // no page is drawn yet: it changes values only
        // The first bus access takes the port; another program on it is said at once.
        if (char message[160]; claim_radio_port(message, sizeof message)) find_radio_port();
        else error_box(message);
        page_loop(page_def(PAGE_CHANNEL_DATA));
    } catch (const QuitConfirmed&) {
        // Ctrl-C answered Y: the program ends as after QUIT.
    }
    cursor_restore();
    display().clear_screen();
    return 0;
}

}  // namespace quillon
