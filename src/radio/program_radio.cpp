#include "radio/program_radio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "params/standard_table.h"
#include "planning/conversion.h"
#include "planning/package_tests.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "radio/audit_log.h"
#include "radio/bus_driver.h"
#include "radio/eeprom_image.h"
#include "radio/eeprom_link.h"
#include "radio/eeprom_map.h"
#include "radio/radio_backup.h"
#include "radio/radio_link.h"
#include "radio/radio_messages.h"
#include "screen/keys.h"
#include "screen/windows.h"

namespace quillon {

namespace {

namespace E = enhanced;
namespace S = standard;

constexpr char PREPARING[] = "Preparing data for download";
constexpr char PROGRAMMING[] = "Programming in progress";
constexpr char COMPLETED[] = "Programming completed";

constexpr char TYPE_INVALID[] = "Radio customisation may be invalid. Please turn the radio off and on and try again.";
constexpr char STANDARD_SET_ENHANCED_DATA[] =
    "Cannot program Standard set with Enhanced data. Select a Standard hardware type or package number.";
constexpr char ENHANCED_SET_STANDARD_DATA[] =
    "Cannot program Enhanced set with Standard data. Select an Enhanced hardware type or package number.";
constexpr char MEMORY_TOO_SMALL[] = "Radio memory size too small for customisation";
constexpr char SEVERAL_REFERENCES[] =
    "Channel frequencies require multiple reference frequencies which are not supported by this radio";
constexpr char VERIFICATION_ERROR[] = "Data verification error";
constexpr char WRITE_FAILED[] = "Writing to radio failed";
constexpr char BACKUP_FAILED[] = "Cannot back up the radio's present data - nothing written";

constexpr char ENDED_EARLY[] = "Ended before it finished";

constexpr int STATUS_DONE = 0;
constexpr int STATUS_REFUSED = 3;
constexpr int STATUS_NO_RADIO = 4;
constexpr int STATUS_WRITE_FAILED = 5;
constexpr int STATUS_FILE = 6;

constexpr int CUSTOMISATION_DISABLED = 0;
constexpr int CUSTOMISATION_ENABLED = 1;
// Bytes 0 to 3 hold the serial number, which programming never writes.
constexpr int FIRST_PROGRAMMED_BYTE = 4;
constexpr int LAST_BLOCK0_BYTE = EEPROM_BLOCK_SIZE - 1;

constexpr int SETTLE_MS = 10;            // around setting the pointer for the read-back
constexpr int RE_ENABLE_GAP_MS = 30;     // between the two re-enabling writes
constexpr int COMPLETED_PAUSE_MS = 2000;

void sound_bell() { display().bell(); }

// What the audit log is told of this run, recorded whatever way the run ends.
struct ProgramAudit {
    AuditEntry entry;
    ProgramAudit() {
        entry.operation = "program";
        // Left so only when the run is cut short at a question (QUIT), before any write.
        end(ENDED_EARLY, STATUS_REFUSED);
        entry.file = std::string(trimmed(E::filename().text().text()));
    }
    ~ProgramAudit() { audit_log_record(entry); }
    void end(const char* result, int status) {
        entry.result = result;
        entry.exit_status = status;
    }
    static std::string_view trimmed(std::string_view t) {
        while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
        return t;
    }
};

// Every radio command first makes sure no other program is on the port.
bool port_free(ProgramAudit& audit) {
    char message[160];
    if (claim_radio_port(message, sizeof message)) return true;
    error_box(message);
    audit.end(message, STATUS_NO_RADIO);
    return false;
}

// The endings after programming began: the prompt taken away, the bell, the message.
void fail(const char* message) {
    show_prompt(radio_text::NO_PROMPT);
    sound_bell();
    error_box(message);
}

// Channels 1 to "No of channels" do not all use the same reference step.
bool channels_need_several_references() {
    int n = E::no_of_channels().number().value;
    if (n > CHANNEL_COUNT) n = CHANNEL_COUNT;
    const auto& refs = E::channel_ref_freq().choice_table().indexes;
    for (int i = 0; i + 1 < n; ++i)
        if (refs[i] != refs[i + 1]) return true;
    return false;
}

// Sets the row's "Customisation" item, encodes it into the image and writes its byte.
bool write_customisation(const ParamDef& row, int byte, int index) {
    EepromImage& image = eeprom_image();
    row.choice().set_index(index);
    to_eeprom(row, image);
    return eeprom_write_range(image.data(), byte, byte, EEPROM_BLOCK0);
}

// The backup before anything is written; the log names it only when it was made.
bool backed_up(RadioContent& before, ProgramAudit& audit) {
    const bool saved = back_up_radio(before, audit.entry.backup);
    if (before.size > 0) audit.entry.serial = serial_of(before.bytes);
    if (saved) return true;
    audit.entry.backup.clear();
    fail(BACKUP_FAILED);
    audit.end(BACKUP_FAILED, STATUS_FILE);
    return false;
}

// A radio of undetermined type: the customisation is enabled again in both layouts, since
// nothing says which one the radio uses. The radio is backed up first, for the byte of the
// layout it does not use is overwritten too.
void re_enable_customisation(ProgramAudit& audit) {
    RadioContent before;
    if (!backed_up(before, audit)) return;
    write_customisation(S::customisation(), STANDARD_CUSTOMISATION_BYTE, CUSTOMISATION_ENABLED);
    delay_ms(RE_ENABLE_GAP_MS);
    write_customisation(E::customisation(), ENHANCED_CUSTOMISATION_BYTE, CUSTOMISATION_ENABLED);
    error_box(TYPE_INVALID);
    audit.end(TYPE_INVALID, STATUS_NO_RADIO);
}

// The question, naming the crystals the set needs; true when answered 'Y'.
bool technician_confirms() {
    const std::string_view tcxo = E::tcxo_frequency().choice().chosen().text;
    const char* oscillator = E::second_oscillator_inject().flag().is_set() ? "21.855MHz" : "20.945MHz";
    char question[256];
    std::snprintf(question, sizeof question, "%s %.*s %s %s %s", "This set requires a",
                  static_cast<int>(tcxo.size()), tcxo.data(), "TCXO and", oscillator,
                  "2nd oscillator crystal.  Press 'Y' to start programming");
    return warning_box(question) == 'Y';
}

enum class WriteResult { OK, NOT_WRITTEN, DIFFERENT };

// Every byte from first on in which the read-back differs from the image, with the
// parameter whose bits differ.
void note_differences(const uint8_t* expected, const uint8_t* found, int first, int count, int base,
                      ImageLayout layout, std::vector<AuditDifference>& out) {
    for (int i = first; i < count; ++i) {
        if (expected[i] == found[i]) continue;
        const auto bits = static_cast<uint8_t>(expected[i] ^ found[i]);
        out.push_back({base + i, expected[i], found[i], eeprom_byte_owner(layout, base + i, bits)});
    }
}

// Writes the image, reads it back and compares, block 0 always and block 1 when the radio
// has it (the selcall data live there, so a failure there is a failure of the whole).
WriteResult write_and_verify(bool has_block1, ImageLayout layout, std::vector<AuditDifference>& differences) {
    EepromImage& image = eeprom_image();
    if (!eeprom_write_range(image.data(), FIRST_PROGRAMMED_BYTE, LAST_BLOCK0_BYTE, EEPROM_BLOCK0))
        return WriteResult::NOT_WRITTEN;
    // A radio without block 1 is still programmed: only then is this result of no account.
    const bool block1_written =
        eeprom_write_range(image.data() + EEPROM_BLOCK_SIZE, 0, EEPROM_BLOCK_SIZE - 1, EEPROM_BLOCK1);
    if (has_block1 && !block1_written) return WriteResult::NOT_WRITTEN;

    uint8_t read_back[EEPROM_BLOCK_SIZE];
    static constexpr uint8_t BLOCK0_FROM_0[2] = {EEPROM_BLOCK0, 0x00};
    delay_ms(SETTLE_MS);
    bus_write(BLOCK0_FROM_0, 2);
    delay_ms(SETTLE_MS);
    if (!eeprom_read(read_back, EEPROM_BLOCK_SIZE, EEPROM_BLOCK0)) return WriteResult::NOT_WRITTEN;
    note_differences(image.data(), read_back, FIRST_PROGRAMMED_BYTE, EEPROM_BLOCK_SIZE, 0, layout, differences);
    // Block 1 is read back even after a difference in block 0, so that every byte the
    // radio holds otherwise is known.
    if (!has_block1) return differences.empty() ? WriteResult::OK : WriteResult::DIFFERENT;

    static constexpr uint8_t BLOCK1_FROM_0[2] = {EEPROM_BLOCK1, 0x00};
    if (bus_write(BLOCK1_FROM_0, 2) < 0 || !eeprom_read(read_back, EEPROM_BLOCK_SIZE, EEPROM_BLOCK1))
        return differences.empty() ? WriteResult::NOT_WRITTEN : WriteResult::DIFFERENT;
    note_differences(image.data() + EEPROM_BLOCK_SIZE, read_back, 0, EEPROM_BLOCK_SIZE, EEPROM_BLOCK_SIZE, layout,
                     differences);
    return differences.empty() ? WriteResult::OK : WriteResult::DIFFERENT;
}

}  // namespace

PageDef program_radio_command(PageDef page) {
    ProgramAudit audit;
    if (!port_free(audit)) return page;
    radio_text::show_prompt_now(radio_text::CHECKING_RADIO);
    const RadioId v = identify_radio();
    audit.entry.radio = v;
    if (v == RADIO_NOT_FOUND) {
        error_box(radio_text::NO_RADIO);
        audit.end(radio_text::NO_RADIO, STATUS_NO_RADIO);
        return page;
    }
    if (v > RADIO_UNKNOWN) {
        E::radio_type().choice().set_index(v);
        if (current_page() == PAGE_ENGINEERING_DATA) redraw_field(PAGE_ENGINEERING_DATA, E::radio_type());
    }
    if (v == RADIO_UNKNOWN) {
        re_enable_customisation(audit);
        return page;
    }
    auto refuse = [&](const char* message) {
        error_box(message);
        audit.end(message, STATUS_REFUSED);
        return page;
    };

    if (v == RADIO_HQ520) {
        if (IsEnhancedPackage()) return refuse(STANDARD_SET_ENHANCED_DATA);
        convert_to_standard(0);
    } else {
        if (IsStandardPackage()) return refuse(ENHANCED_SET_STANDARD_DATA);
        // The selcall package keeps its data in block 1.
        uint8_t probe = 0;
        if (package_digit() == '9' && bus_read(EEPROM_BLOCK1, 1, &probe) < 0) return refuse(MEMORY_TOO_SMALL);
    }
    if (v != RADIO_HQ523 && channels_need_several_references()) return refuse(SEVERAL_REFERENCES);

    const bool standard_set = v == RADIO_HQ520;
    const ParamDef& customisation = IsStandardPackage() ? S::customisation() : E::customisation();
    customisation.choice().set_index(CUSTOMISATION_DISABLED);
    radio_text::show_prompt_now(PREPARING);
    // The product ID carries the package number, in the image too: an upload rebuilds the
    // package from it.
    std::memcpy(E::product_id_code().text().data() + 3, E::order_code().text().text().data() + 5, 3);
    EepromImage& image = eeprom_image();
    encode_image(image, image_save_list(standard_set ? LAYOUT_STANDARD : LAYOUT_ENHANCED));
    if (!technician_confirms()) {
        audit.end("Not confirmed: nothing written", STATUS_REFUSED);
        return page;
    }

    radio_text::show_prompt_now(PROGRAMMING);
    RadioContent before;
    if (!backed_up(before, audit)) return page;
    audit.entry.image.assign(image.begin(), image.begin() + before.size);
    std::copy(before.bytes.begin(), before.bytes.begin() + FIRST_PROGRAMMED_BYTE, audit.entry.image.begin());
    const ParamDef& commit_row = standard_set ? S::customisation() : E::customisation();
    const int commit_byte = standard_set ? STANDARD_CUSTOMISATION_BYTE : ENHANCED_CUSTOMISATION_BYTE;
    // "Disabled" goes out alone before any other byte: a run cut off anywhere after it
    // leaves a radio that no upload takes for valid, and one cut off before it is untouched.
    if (!eeprom_write_range(image.data(), commit_byte, commit_byte, EEPROM_BLOCK0)) {
        fail(WRITE_FAILED);
        audit.end(WRITE_FAILED, STATUS_WRITE_FAILED);
        return page;
    }
    switch (write_and_verify(before.has_block1(), standard_set ? LAYOUT_STANDARD : LAYOUT_ENHANCED,
                             audit.entry.differences)) {
    case WriteResult::DIFFERENT:
        fail(VERIFICATION_ERROR);
        audit.end(VERIFICATION_ERROR, STATUS_WRITE_FAILED);
        return page;
    case WriteResult::NOT_WRITTEN:
        fail(WRITE_FAILED);
        audit.end(WRITE_FAILED, STATUS_WRITE_FAILED);
        return page;
    case WriteResult::OK:
        break;
    }

    if (!write_customisation(commit_row, commit_byte, CUSTOMISATION_ENABLED)) {
        commit_row.choice().set_index(CUSTOMISATION_DISABLED);  // the radio did not take it
        fail(WRITE_FAILED);
        audit.end(WRITE_FAILED, STATUS_WRITE_FAILED);
        return page;
    }
    // What the radio now holds: the image over its own serial number, which is never written.
    audit.entry.image[static_cast<size_t>(commit_byte)] = image[static_cast<size_t>(commit_byte)];
    radio_text::show_prompt_now(COMPLETED);
    sound_bell();
    delay_ms(COMPLETED_PAUSE_MS);
    audit.end(COMPLETED, STATUS_DONE);
    return page;
}

}  // namespace quillon
