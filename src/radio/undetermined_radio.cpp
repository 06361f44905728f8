/*
 * Tries to make a radio of undetermined type identifiable again. It reads the EEPROM, stops if
 * either layout's customisation is already enabled, and otherwise offers one repair. A restorable
 * backup with the radio's serial number is preferred, and declining it ends the run without
 * leading on to the second offer. Where there is no such backup, the enabled code is offered for
 * one or both customisation bytes. Both repairs end in TYPE_UNKNOWN even when the write succeeds,
 * since the radio must be turned off and on before another try.
 */
#include "radio/undetermined_radio.h"

#include <cstdio>
#include <string>

#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/eeprom_link.h"
#include "radio/radio_backup.h"
#include "radio/radio_messages.h"
#include "radio/radio_write.h"
#include "screen/windows.h"

namespace quillon {

namespace {

namespace E = enhanced;
namespace S = standard;

constexpr int RE_ENABLE_GAP_MS = 30;  // between the two re-enabling writes

// Ties a layout to the parameter row that encodes its customisation setting and to the address of
// the byte that holds it.
struct CustomisationByte {
    ImageLayout layout;
    const ParamDef& (*row)();
    int address;
};

// Standard must stay first: customisation_byte and the flags in re_enable use index 0 for standard
// and 1 for enhanced.
constexpr CustomisationByte CUSTOMISATION_BYTES[] = {
    {LAYOUT_STANDARD, S::customisation, STANDARD_CUSTOMISATION_BYTE},
    {LAYOUT_ENHANCED, E::customisation, ENHANCED_CUSTOMISATION_BYTE},
};

const CustomisationByte& customisation_byte(ImageLayout layout) {
    return CUSTOMISATION_BYTES[layout == LAYOUT_STANDARD ? 0 : 1];
}

// Both layouts are tested because the radio's type, which would tell which one applies, is not
// known here.
bool enabled_in_either_layout(RadioContent& content) {
    return customisation_enabled(content.bytes, LAYOUT_STANDARD) || customisation_enabled(content.bytes, LAYOUT_ENHANCED);
}

// A backup the radio can take back whole: an enabled customisation of either kind, with
// nothing in a block 1 the radio has not got.
bool restorable(const RadioContent& backup, const RadioContent& radio) {
    RadioContent b = backup;
    if (!image_valid_for_set(b.bytes, LAYOUT_STANDARD) && !image_valid_for_set(b.bytes, LAYOUT_ENHANCED)) return false;
    // A backup no larger than the radio's content fits as it is. A larger one passes only if
    // everything from EEPROM_BLOCK_SIZE on is 0xFF, because restore cuts it to the radio's size
    // and any other value there would be lost.
    if (b.size <= radio.size) return true;
    for (int i = EEPROM_BLOCK_SIZE; i < b.size; ++i)
        if (b.bytes[static_cast<size_t>(i)] != 0xFF) return false;
    return true;
}

std::string file_name_of(const std::string& path) {
    // "dir/a.img" gives "a.img"; a path without a slash comes back whole.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void fail(ProgramReport& report, RadioResult result, const char* message) {
    report.result = result;
    report.message = message;
    show_prompt(radio_text::NO_PROMPT);
    display().bell();
    error_box(message);
}

// The message is taken from the copy kept in the report, because callers pass temporary strings
// that are gone after the call.
void set_message(ProgramReport& report, RadioResult result, const std::string& text) {
    report.result = result;
    report.message_text = text;
    report.message = report.message_text.c_str();
}

// Puts the backup back as the write job puts an image back: backed up first, its
// customisation byte disabled first and as the backup has it last, read back.
void restore(const FoundBackup& found, const RadioContent& radio, ProgramReport& report, AuditEntry& audit) {
    RadioContent backup = found.content;
    // restorable has already found one of the two layouts valid, so failing the standard test
    // means enhanced.
    const ImageLayout layout = image_valid_for_set(backup.bytes, LAYOUT_STANDARD) ? LAYOUT_STANDARD : LAYOUT_ENHANCED;
    const CustomisationByte& c = customisation_byte(layout);
    // Two values for one address: the disabled code, built over the backup's own bytes, and then
    // the byte as the backup holds it. A write cut short in between leaves the customisation
    // disabled, not seemingly complete.
    CommitByte commit{c.address,
                      customisation_code(c.row(), c.address, backup.bytes.data(), CUSTOMISATION_DISABLED),
                      backup.bytes[static_cast<size_t>(c.address)]};
    const int size = backup.size <= radio.size ? backup.size : radio.size;
    radio_text::show_prompt_now(radio_text::PROGRAMMING);
    write_radio_image(backup.bytes.data(), size, commit, report.write, {nullptr, radio.has_block1()});
    audit.file = found.path;
    audit.image_file = true;  // the data file loaded was not what went in
    // Noted before the result is examined, so a failed write is in the audit entry as well.
    note_radio_write(audit, report.write, backup.bytes.data(), size, commit, image_save_list(layout));
    if (report.write.result != RadioWriteResult::WRITTEN)
        return fail(report, result_of(report.write.result), write_failure_message(report.write.result));
    set_message(report, RadioResult::TYPE_UNKNOWN,
                "Customisation put back from " + file_name_of(found.path) +
                    ". Please turn the radio off and on and try again.");
    show_prompt(radio_text::NO_PROMPT);
    error_box(report.message);
}

// " Enabled" written into the customisation byte of each layout given, over what the radio
// holds in its other bits; the radio backed up first.
void re_enable(const bool (&layouts)[2], const char* bytes_named, const RadioContent& radio, ProgramReport& report,
               AuditEntry& audit) {
    radio_text::show_prompt_now(radio_text::PROGRAMMING);
    RadioContent before;
    if (!back_up_radio(before, audit.backup, radio.has_block1())) {
        // The backup did not succeed, so the entry must not name one. The size then tells the
        // causes apart: 0 means the radio could not be read, anything else that its content was
        // read but not saved.
        audit.backup.clear();
        return before.size == 0 ? fail(report, RadioResult::READ_FAILED, radio_text::BACKUP_NOT_READ)
                                : fail(report, RadioResult::BACKUP_FAILED, radio_text::BACKUP_FAILED);
    }
    RadioContent after = before;
    bool written = true, first = true;
    for (const CustomisationByte& c : CUSTOMISATION_BYTES) {
        if (!layouts[c.layout == LAYOUT_STANDARD ? 0 : 1]) continue;
        // The wait falls only between two writes; with a single layout chosen there is none.
        if (!first) delay_ms(RE_ENABLE_GAP_MS);
        first = false;
        const auto at = static_cast<size_t>(c.address);
        after.bytes[at] = customisation_code(c.row(), c.address, before.bytes.data(), CUSTOMISATION_ENABLED);
        // First and last address are the same, so one byte is written. Once a write has failed,
        // the && skips the next one and the failure stands.
        written = written && eeprom_write_range(after.bytes.data(), c.address, c.address, EEPROM_BLOCK0);
    }
    audit.image.assign(after.bytes.begin(), after.bytes.begin() + after.size);
    if (!written) return fail(report, RadioResult::WRITE_FAILED, radio_text::WRITE_FAILED);
    set_message(report, RadioResult::TYPE_UNKNOWN,
                std::string("Enabled again in ") + bytes_named +
                    ". The radio holds a half-written customisation: program it again before use. "
                    "Turn it off and on first.");
    error_box(report.message);
}

}  // namespace

void program_undetermined_radio(ProgramReport& report, AuditEntry& audit) {
    RadioContent radio;
    if (!read_radio_content(radio)) {
        error_box(radio_text::LOAD_FAILED);
        report.result = RadioResult::READ_FAILED;
        report.message = radio_text::LOAD_FAILED;
        return;
    }
    audit.serial = serial_of(radio.bytes);
    // Entered before any question is asked, so a declined run still records what the radio held.
    audit.image.assign(radio.bytes.begin(), radio.bytes.begin() + radio.size);
    if (enabled_in_either_layout(radio)) {
        error_box(radio_text::TYPE_UNKNOWN);
        report.result = RadioResult::TYPE_UNKNOWN;
        report.message = radio_text::TYPE_UNKNOWN;
        return;
    }
    auto declined = [&] {
        report.result = RadioResult::DECLINED;
        report.message = "Not confirmed: nothing written";
    };

    FoundBackup found;
    // The filter turns down backups this radio cannot take back whole, so the one offered need not
    // be the latest on file.
    if (newest_backup_of(serial_of(radio.bytes), [&](const RadioContent& b) { return restorable(b, radio); }, found)) {
        const std::string question = "Radio type cannot be determined and its customisation is not enabled.  Put back "
                                     "its newest backup " +
                                     file_name_of(found.path) + "?  Press 'Y' to start programming";
        if (warning_box(question) != 'Y') return declined();
        return restore(found, radio, report, audit);
    }

    // The product pair is written right after the disabled customisation byte: it names
    // the layout a run cut short was writing.
    bool layouts[2] = {true, true};
    // Both flags stay true when the pair names no layout. If it names standard, layouts[1] is
    // cleared and only byte 7 is written; if it names enhanced, layouts[0] is cleared and only
    // byte 34 is.
    if (ImageLayout named = LAYOUT_STANDARD; layout_of_product_pair(radio.bytes, named))
        layouts[named == LAYOUT_STANDARD ? 1 : 0] = false;
    const char* bytes_named = layouts[0] && layouts[1] ? "byte 7 and byte 34" : layouts[0] ? "byte 7" : "byte 34";
    char question[256];
    std::snprintf(question, sizeof question,
                  "Radio type cannot be determined and no backup of it is here.  Write ' Enabled' into %s so that "
                  "it can be identified?  Press 'Y' to write",
                  bytes_named);
    if (warning_box(question) != 'Y') return declined();
    re_enable(layouts, bytes_named, radio, report, audit);
}

}  // namespace quillon
