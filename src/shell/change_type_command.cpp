/*
 * Flips the stored radio type, converts the data to match, then blanks and redraws the page it was
 * given.
 */
#include "shell/change_type_command.h"

#include "pages/pages.h"
#include "params/choice_lists.h"
#include "params/enhanced_table.h"
#include "planning/conversion.h"
#include "screen/windows.h"
#include "shell/page_machine.h"

namespace quillon {

PageDef change_type_command(PageDef page) {
    auto& radio = enhanced::radio_type().choice();
    // Any type other than HQ521, not just HQ520, becomes HQ521 in the else branch.
    if (radio.index == RADIO_TYPE_HQ521) {
        radio.set_index(RADIO_TYPE_HQ520);
        convert_to_standard(1);
    } else {
        radio.set_index(RADIO_TYPE_HQ521);
        convert_to_enhanced();
        selcall_to_enhanced();
    }
    clear_window(page.number);
    draw_page(page);
    return page;
}

}  // namespace quillon
