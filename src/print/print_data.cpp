#include "print/print_data.h"

#include <string>

#include "params/save_lists.h"
#include "print/printer.h"
#include "print/printer_stream.h"
#include "print/report.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/eeprom_link.h"
#include "screen/windows.h"

namespace quillon {

bool print_data() {
    std::string reason;
    PrinterStream* out = open_printer(&reason);
    if (out == nullptr) {
        // Which sink, and why, on the lines below.
        error_box(std::string(MSG_NO_PRINTER) + "\n" + reason);
        return false;
    }
    // Encoding fills values the report shows (the decode-tone sums, default identities).
    encode_image(eeprom_image(), enhanced_save_list());
    show_prompt(PROMPT_PRINTING);
    print_report(*out);
    close_printer(*out);
    const bool delivered = !out->failed();
    // The printer shares the parallel ports with the radio's bus: find the radio again.
    find_radio_port();
    return delivered;
}

PageDef print_data_command(PageDef page) {
    print_data();
    return page;
}

}  // namespace quillon
