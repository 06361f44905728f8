#include "radio/upload_radio.h"

#include <algorithm>

#include "pages/pages.h"
#include "params/choice_lists.h"
#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "params/save_lists.h"
#include "planning/applied_order.h"
#include "planning/conversion.h"
#include "planning/field_rules.h"
#include "planning/order_code.h"
#include "planning/package_tests.h"
#include "planning/synth_planning.h"
#include "planning/synth_tables.h"
#include "radio/audit_log.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "radio/radio_backup.h"
#include "radio/radio_messages.h"
#include "radio/reach_radio.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

// An identified radio is stored as its "Radio Type" item.
static_assert(RADIO_UNKNOWN == RADIO_TYPE_UNKNOWN && RADIO_HQ520 == RADIO_TYPE_HQ520 &&
              RADIO_HQ521 == RADIO_TYPE_HQ521 && RADIO_HQ523 == RADIO_TYPE_HQ523);

namespace {

namespace E = enhanced;

constexpr char UPLOADING[] = "Uploading data from radio";
constexpr char INTERPRETING[] = "Interpreting radio data";
constexpr char INVALID_ENHANCED[] =
    "Radio customisation has been corrupted or is invalid for an Enhanced set.  No data uploaded.  Press any "
    "key to continue";
constexpr char INVALID_STANDARD[] =
    "Radio customisation has been corrupted or is invalid for a Standard set.  No data uploaded.  Press any "
    "key to continue";

// The encoding put the receiver's intermediate frequency into the receive channels; the
// side of the oscillator follows the receive band letter.
void remove_receive_if() {
    const char band = order_code_at(OC_RX_BAND);
    const bool oscillator_below = band == 'A' || band == 'K';
    for (uint32_t& f : E::rx_frequencies().freq_table().freqs)
        if (f != 0) f = oscillator_below ? f + RECEIVE_IF : f - RECEIVE_IF;
}

// The order code's rule, run as the Channel Data page's order-code field runs it.
void apply_uploaded_order_code() {
    const FieldDef* field = find_field(PAGE_CHANNEL_DATA, E::order_code());
    if (field != nullptr) run_after_edit(*field);
}

}  // namespace

RadioResult upload_identified_radio(RadioId v, AuditEntry& audit) {
    // Until a step says otherwise: cut short at a message (QUIT).
    audit.end(RadioResult::DECLINED, "Ended before it finished");
    radio_text::show_prompt_now(UPLOADING);
    EepromImage& image = eeprom_image();
    // A block 1 that answers and then cannot be read fails the upload: its selcall data
    // would otherwise come from whatever the image held before.
    RadioContent content;
    if (!read_radio_content(content)) {
        error_box(radio_text::LOAD_FAILED);
        audit.end(RadioResult::READ_FAILED, radio_text::LOAD_FAILED);
        return RadioResult::READ_FAILED;
    }
    const bool block1 = content.has_block1();
    std::copy(content.bytes.begin(), content.bytes.begin() + content.size, image.begin());
    audit.serial = serial_of(image);
    audit.image.assign(image.begin(), image.begin() + (block1 ? EEPROM_IMAGE_SIZE : EEPROM_BLOCK_SIZE));
    const RadioResult result = interpret_radio_image(v, block1);
    if (result == RadioResult::INVALID)
        audit.end(result, v > RADIO_HQ520 ? INVALID_ENHANCED : INVALID_STANDARD);
    else
        audit.end(result, "Upload completed");
    return result;
}

RadioResult upload_from_radio() {
    AuditRecord record;
    record.entry.operation = "upload";
    RadioId v;
    if (const RadioResult reached = reach_radio(RadioNeed::KNOWN_TYPE, v, record.entry); reached != RadioResult::DONE)
        return reached;
    return upload_identified_radio(v, record.entry);
}

RadioResult interpret_radio_image(RadioId v, bool block1) {
    EepromImage& image = eeprom_image();
    E::eeprom_size().flag().value = block1 ? FLAG_SET : 0;

    const bool enhanced_set = v > RADIO_HQ520;
    if (!image_valid_for_set(image, enhanced_set ? LAYOUT_ENHANCED : LAYOUT_STANDARD)) {
        warning_box(enhanced_set ? INVALID_ENHANCED : INVALID_STANDARD);
        return RadioResult::INVALID;
    }

    radio_text::show_prompt_now(INTERPRETING);
    decode_radio_values(v);
    return RadioResult::DONE;
}

void decode_radio_values(RadioId v) {
    EepromImage& image = eeprom_image();
    const ParamDef& order_code = E::order_code();
    if (v > RADIO_HQ520) {
        decode_image(image, enhanced_save_list());
        convert_to_standard(0);
    } else {
        // The first pass brings the package the second pass decodes under.
        decode_image(image, standard_save_list());
        rebuild_order_code(order_code);
        decode_image(image, standard_save_list());
        convert_to_enhanced();
    }
    rebuild_order_code(order_code);
    remove_receive_if();
    rebuild_order_code(order_code);
    warn_of_frequencies_in_no_band();
    // The radio's package and bands count as applied: their defaults then fill only what
    // the radio does not hold, and never replace what it does.
    record_applied_order_from_code();
    remember_tone_systems();
    apply_uploaded_order_code();
}

PageDef upload_data_command(PageDef page) {
    if (upload_from_radio() != RadioResult::DONE) return page;
    close_window(page.number);
    draw_page(page);
    if ((page.number == PAGE_SELCALL_SEQUENCES || page.number == PAGE_SELCALL_SYSTEM) && !PackageHasSelcall())
        return page_def(PAGE_CHANNEL_DATA);
    return page;
}

}  // namespace quillon
