#include "radio/radio_images.h"

#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/order_code.h"
#include "planning/package_tests.h"
#include "radio/program_radio.h"
#include "radio/radio_messages.h"
#include "radio/upload_radio.h"
#include "screen/windows.h"

namespace quillon {

namespace {

namespace E = enhanced;
namespace S = standard;

constexpr char NOT_CONFIRMED[] = "Not confirmed: nothing written";

RadioResult refused(const char* message, AuditEntry& audit) {
    error_box(message);
    audit.end(RadioResult::REFUSED, message);
    return RadioResult::REFUSED;
}

// Refused for data of the other kind of set, as programming refuses it.
const char* other_kind_message(RadioId v) {
    return v == RADIO_HQ520 ? radio_text::STANDARD_SET_ENHANCED_DATA : radio_text::ENHANCED_SET_STANDARD_DATA;
}

bool block_is_blank(const uint8_t* bytes) {
    for (int i = 0; i < EEPROM_BLOCK_SIZE; ++i)
        if (bytes[i] != 0xFF) return false;
    return true;
}

// An image's block 1 holds something a radio without block 1 cannot take: a blank block
// 1 is what such a radio reads back.
bool needs_block1(const ImageBytes& image) {
    return image.size == EEPROM_IMAGE_SIZE && !block_is_blank(image.bytes.data() + EEPROM_BLOCK_SIZE);
}

// The values an image holds, decoded as an upload decodes them, so that what the
// customisation covers (how many channels, which selcall data) follows the image.
void decode_for_coverage(const ImageBytes& image, ImageLayout layout) {
    EepromImage bytes = image.bytes;
    if (layout == LAYOUT_ENHANCED) {
        decode_image(bytes, enhanced_save_list());
        return;
    }
    decode_image(bytes, standard_save_list());
    rebuild_order_code(E::order_code());
    decode_image(bytes, standard_save_list());
}

// The whole radio read: false with "Loading from radio failed" shown and in the entry.
bool read_or_say(RadioContent& content, AuditEntry& audit) {
    if (read_radio_content(content)) return true;
    error_box(radio_text::LOAD_FAILED);
    audit.end(RadioResult::READ_FAILED, radio_text::LOAD_FAILED);
    return false;
}

void note_content(const RadioContent& content, AuditEntry& audit) {
    audit.serial = serial_of(content.bytes);
    audit.image.assign(content.bytes.begin(), content.bytes.begin() + content.size);
}

}  // namespace

ImageLayout layout_of(RadioId v) { return v == RADIO_HQ520 ? LAYOUT_STANDARD : LAYOUT_ENHANCED; }

RadioResult write_image_into_radio(const ImageBytes& image, const std::string& name, RadioId v,
                                   ImageWriteReport& report, AuditEntry& audit, bool dry_run) {
    // An image for the other kind is refused as programming refuses data of the other kind.
    // One with no enabled customisation at all (the backup of a blank or disabled radio) is
    // written as it stands and leaves the radio as disabled as it was.
    EepromImage bytes = image.bytes;
    const ImageLayout layout = layout_of(v);
    const ImageLayout other = layout == LAYOUT_STANDARD ? LAYOUT_ENHANCED : LAYOUT_STANDARD;
    if (!image_valid_for_set(bytes, layout) && image_valid_for_set(bytes, other)) return refused(other_kind_message(v), audit);
    int size = image.size;
    const bool radio_has_block1 = eeprom_block_present(EEPROM_BLOCK1);
    if (size == EEPROM_IMAGE_SIZE && !radio_has_block1) {
        if (needs_block1(image)) return refused(radio_text::MEMORY_TOO_SMALL, audit);
        size = EEPROM_BLOCK_SIZE;
    }

    const std::string question = "Write " + name + " into the radio, replacing what it holds.  Press 'Y' to start programming";
    if (dry_run) {
        radio_text::show_prompt_now(question.c_str());
        audit.end(RadioResult::DONE, DRY_RUN_PASSED);
        return RadioResult::DONE;
    }
    if (warning_box(question) != 'Y') {
        audit.end(RadioResult::DECLINED, NOT_CONFIRMED);
        return RadioResult::DECLINED;
    }

    radio_text::show_prompt_now(radio_text::PROGRAMMING);
    const bool standard_set = layout == LAYOUT_STANDARD;
    const ParamDef& row = standard_set ? S::customisation() : E::customisation();
    const int address = standard_set ? STANDARD_CUSTOMISATION_BYTE : ENHANCED_CUSTOMISATION_BYTE;
    CommitByte commit{address, customisation_code(row, address, bytes.data(), CUSTOMISATION_DISABLED),
                      bytes[static_cast<size_t>(address)]};
    write_radio_image(bytes.data(), size, commit, report.write, {nullptr, radio_has_block1, write_mode()});
    decode_for_coverage(image, layout);  // the rows that name the differences follow the image
    report.list = image_save_list(layout);
    note_radio_write(audit, report.write, bytes.data(), size, commit, report.list);
    if (report.write.result != RadioWriteResult::WRITTEN) {
        const char* message = write_failure_message(report.write.result);
        error_box(message);
        audit.end(result_of(report.write.result), message);
        return result_of(report.write.result);
    }
    audit.end(RadioResult::DONE, radio_text::COMPLETED);
    return RadioResult::DONE;
}

RadioResult decode_image_file(const ImageBytes& file) {
    EepromImage& image = eeprom_image();
    image = file.bytes;
    RadioId v = file.size == EEPROM_IMAGE_SIZE ? RADIO_HQ523 : RADIO_HQ520;
    if (image_valid_for_set(image, LAYOUT_ENHANCED))
        v = RADIO_HQ523;
    else if (image_valid_for_set(image, LAYOUT_STANDARD))
        v = RADIO_HQ520;
    E::radio_type().choice().set_index(v);
    return interpret_radio_image(v, file.size == EEPROM_IMAGE_SIZE);
}

RadioResult read_whole_radio(RadioContent& content, AuditEntry& audit) {
    if (!read_or_say(content, audit)) return RadioResult::READ_FAILED;
    note_content(content, audit);
    audit.end(RadioResult::DONE, "Read from the radio");
    return RadioResult::DONE;
}

RadioResult compare_radio(const ImageBytes* image, RadioId v, ValueComparison& values, RadioComparison& report,
                          AuditEntry& audit) {
    const ImageLayout layout = layout_of(v);
    EepromImage expected{};
    // The values the pages show for what the radio should hold; none for an image without
    // a customisation of the radio's kind, which is compared byte by byte alone.
    bool values_expected = false;
    if (image != nullptr) {
        if (EepromImage bytes = image->bytes; image_valid_for_set(bytes, layout)) {
            eeprom_image() = image->bytes;
            decode_radio_values(v);
            values.take_expected();
            values_expected = true;
        }
        decode_for_coverage(*image, layout);
        report.list = image_save_list(layout);
        expected = image->bytes;
    } else {
        // Data of the other kind would never be written into this radio.
        if (v == RADIO_HQ520 ? IsEnhancedPackage() : IsStandardPackage()) return refused(other_kind_message(v), audit);
        report.list = encode_committed_program_image(v);
        expected = eeprom_image();
        values.take_expected();
        values_expected = true;
    }
    const ByteMasks covered = covered_bits(report.list);

    RadioContent radio;
    if (!read_or_say(radio, audit)) return RadioResult::READ_FAILED;
    int last = radio.size - 1;
    if (image != nullptr && image->size < radio.size) last = image->size - 1;
    // What programming or the write job would refuse for a radio without block 1 is
    // refused here too; otherwise block 1 is not there to compare, as neither would write it.
    if (!radio.has_block1() && (image == nullptr ? package_needs_block1() : needs_block1(*image)))
        return refused(radio_text::MEMORY_TOO_SMALL, audit);
    note_content(radio, audit);
    compare_images(expected.data(), radio.bytes.data(), SERIAL_NUMBER_BYTES, last, &covered, report.bytes);
    note_differences(audit, report.list, report.bytes);
    // A value programming could not keep never passes for its bytes being alike.
    if (values_expected) {
        if (image_valid_for_set(radio.bytes, layout))
            report.values_differ =
                values.radio_differs(v, std::span(radio.bytes).first(static_cast<size_t>(radio.size)), expected);
        else
            report.no_values = true;
    }
    const bool differ = report.bytes.count > 0 || report.values_differ || report.no_values;
    audit.end(differ ? RadioResult::DIFFERENT : RadioResult::DONE, differ ? "Differences found" : "No difference");
    return differ ? RadioResult::DIFFERENT : RadioResult::DONE;
}

}  // namespace quillon
