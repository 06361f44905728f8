/*
 * Turns the parameter rows the pages edit into an EEPROM image and writes it into a connected
 * radio. program_radio reaches the radio and opens the audit entry, program_identified_radio sets
 * the default ending and sees that the entry is closed, and program_steps makes the checks, asks
 * the question and writes. The rows and the image from eeprom_image() are shared state, and
 * encoding takes the rows as they stand, so conversion and the Customisation item have to be
 * settled before it. program_image_for builds the committed image without a connected radio.
 */
#include "radio/program_radio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "params/standard_table.h"
#include "params/texts.h"
#include "planning/conversion.h"
#include "planning/package_tests.h"
#include "planning/synth_planning.h"
#include "platform/display.h"
#include "platform/platform.h"
#include "radio/audit_log.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/bus_driver.h"
#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "radio/radio_backup.h"
#include "radio/radio_messages.h"
#include "radio/reach_radio.h"
#include "radio/radio_write.h"
#include "radio/undetermined_radio.h"
#include "screen/keys.h"
#include "screen/windows.h"

namespace quillon {

namespace {

namespace E = enhanced;
namespace S = standard;

constexpr char PREPARING[] = "Preparing data for download";

constexpr char SEVERAL_REFERENCES[] =
    "Channel frequencies require multiple reference frequencies which are not supported by this radio";

constexpr int COMPLETED_PAUSE_MS = 2000;

void sound_bell() { display().bell(); }

// The endings after programming began: the prompt taken away, the bell, the message.
void fail(const char* message) {
    show_prompt(radio_text::NO_PROMPT);
    sound_bell();
    error_box(message);
}

// Channels 1 to "No of channels" do not all use the same reference step.
bool channels_need_several_references() {
    int n = E::no_of_channels().number().value;
    // Keeps a larger count in the row from indexing past the channels' references.
    if (n > CHANNEL_COUNT) n = CHANNEL_COUNT;
    const auto& refs = E::channel_ref_freq().choice_table().indexes;
    // Equal neighbours all along mean that all are equal, so pairs are enough: references 1, 1, 2
    // on three channels differ at the second pair. A count of 0 or 1 has no pair and gives false.
    for (int i = 0; i + 1 < n; ++i)
        if (refs[i] != refs[i + 1]) return true;
    return false;
}

// The question, naming the crystals the set needs.
std::string programming_question() {
    const std::string_view tcxo = E::tcxo_frequency().choice().chosen().text;
    const char* oscillator = E::second_oscillator_inject().flag().is_set() ? "21.855MHz" : "20.945MHz";
    char question[256];
    // The TCXO text goes in with its length, since a string_view need not end in a null; snprintf
    // cuts a longer question off at 255 characters.
    std::snprintf(question, sizeof question, "%s %.*s %s %s %s", "This set requires a",
                  static_cast<int>(tcxo.size()), tcxo.data(), "TCXO and", oscillator,
                  "2nd oscillator crystal.  Press 'Y' to start programming");
    return question;
}

void program_steps(RadioId v, ProgramReport& report, bool pause_when_completed, AuditEntry& audit, bool dry_run);

}  // namespace

// The selcall package keeps its data in block 1.
bool package_needs_block1() { return package_digit() == '9'; }

// Changes a row as well as the image: characters 3 to 5 of the product ID, counted from 0, are
// overwritten with characters 5 to 7 of the order code. That copy has to precede encode_image, or
// the image would carry the old number.
SaveList encode_program_image(RadioId v) {
    const SaveList list = image_save_list(v == RADIO_HQ520 ? LAYOUT_STANDARD : LAYOUT_ENHANCED);
    // The product ID carries the package number, in the image too: an upload rebuilds the
    // package from it.
    std::memcpy(E::product_id_code().text().data() + 3, E::order_code().text().text().data() + 5, 3);
    encode_image(eeprom_image(), list);
    return list;
}

// Only the rows change here. The byte in the shared image stays as it was until the next encoding,
// or until it is patched as at the end of program_steps.
void set_customisation_item(int index) {
    if (IsStandardPackage()) S::customisation().choice().set_index(index);
    // The pages show the working row, which then says what the radio holds.
    E::customisation().choice().set_index(index);
}

// Unlike program_steps, which encodes the item Disabled and hands the enabled byte over
// separately, this encodes it Enabled at once.
SaveList encode_committed_program_image(RadioId v) {
    if (v == RADIO_HQ520) convert_to_standard(0);
    set_customisation_item(CUSTOMISATION_ENABLED);
    return encode_program_image(v);
}

bool program_image_for(const ImageBytes* base, ImageBytes& out, std::string& refusal) {
    // The choice index is cast straight to a RadioId, so the order of the "Radio Type" items and
    // the enum's values have to agree.
    const RadioId v = IsStandardPackage() ? RADIO_HQ520 : static_cast<RadioId>(E::radio_type().choice().index);
    if (char held[160]; !channel_words_hold(v != RADIO_HQ520, held, sizeof held)) {
        refusal = held;
        return false;
    }
    // A radio without block 1 is programmed in block 0 alone, if at all.
    if (base != nullptr && base->size == EEPROM_BLOCK_SIZE && v != RADIO_HQ520 && package_needs_block1()) {
        refusal = radio_text::MEMORY_TOO_SMALL;
        return false;
    }
    EepromImage& image = eeprom_image();
    // Laid down before the encoding, so that the bits no value covers come from the base; done
    // afterwards it would wipe out the encoded values.
    image = base != nullptr ? base->bytes : EepromImage{};
    const ByteMasks covered = covered_bits(encode_committed_program_image(v));
    int size = base != nullptr ? base->size : EEPROM_BLOCK_SIZE;
    // With a base the loop does not run. Without one the size starts at 256, and a single covered
    // bit in block 1, say in byte 300, makes it 512.
    for (int i = EEPROM_BLOCK_SIZE; i < EEPROM_IMAGE_SIZE && base == nullptr; ++i)
        if (covered[static_cast<size_t>(i)] != 0) size = EEPROM_IMAGE_SIZE;
    // Programming never writes the serial number: the base's stays.
    if (base != nullptr) std::copy(base->bytes.begin(), base->bytes.begin() + SERIAL_NUMBER_BYTES, image.begin());
    out = {image, size};
    return true;
}

void program_identified_radio(RadioId v, ProgramReport& report, AuditEntry& audit, bool pause_when_completed,
                              bool dry_run) {
    report = ProgramReport{};
    report.radio = v;
    // Until a step says otherwise: cut short at a question (QUIT), before any write.
    report.message = "Ended before it finished";
    report.result = RadioResult::DECLINED;
    // The destructor runs at whichever return program_steps takes, and reads the report through
    // its reference only then, so the audit entry gets the final result and message instead of the
    // defaults set above.
    struct Ending {
        const ProgramReport& report;
        AuditEntry& audit;
        ~Ending() { audit.end(report.result, report.message); }
    } ending{report, audit};
    program_steps(v, report, pause_when_completed, audit, dry_run);
}

void program_radio(ProgramReport& report, bool pause_when_completed) {
    AuditRecord record;
    record.entry.operation = "program";
    record.entry.file = std::string(trimmed(E::filename().text().text()));  // as the File Page names the data
    RadioId v;
    if (const RadioResult reached = reach_radio(RadioNeed::ANY_TYPE, v, record.entry); reached != RadioResult::DONE) {
        report = ProgramReport{};
        report.result = reached;
        report.radio = v;
        // The text is copied into the report first, because the record is local and ends with this
        // function, while report.message is a bare pointer the caller reads later.
        report.message_text = record.entry.result;
        report.message = report.message_text.c_str();
        return;
    }
    program_identified_radio(v, report, record.entry, pause_when_completed);
}

namespace {

void program_steps(RadioId v, ProgramReport& report, bool pause_when_completed, AuditEntry& audit, bool dry_run) {
    if (v > RADIO_UNKNOWN && current_page() == PAGE_ENGINEERING_DATA) redraw_field(PAGE_ENGINEERING_DATA, E::radio_type());
    // Has to be tested before the next branch, which would go on to the reads and writes a dry run
    // must not make.
    if (v == RADIO_UNKNOWN && dry_run) {
        error_box(radio_text::TYPE_UNKNOWN);
        report.result = RadioResult::TYPE_UNKNOWN;
        report.message = radio_text::TYPE_UNKNOWN;
        return;
    }
    if (v == RADIO_UNKNOWN) return program_undetermined_radio(report, audit);

    bool block1_found = false;
    // Keeps the pointer and does not copy the text, so a message must live as long as the report:
    // a constant, or the report's own message_text.
    auto refuse = [&](const char* message) {
        error_box(message);
        report.result = RadioResult::REFUSED;
        report.message = message;
    };
    // The kind of data is checked before convert_to_standard, so a refusal here leaves the rows
    // unconverted.
    if (v == RADIO_HQ520) {
        if (IsEnhancedPackage()) return refuse(radio_text::STANDARD_SET_ENHANCED_DATA);
        convert_to_standard(0);
    } else {
        if (IsStandardPackage()) return refuse(radio_text::ENHANCED_SET_STANDARD_DATA);
        if (package_needs_block1()) {
            if (!eeprom_block_present(EEPROM_BLOCK1)) return refuse(radio_text::MEMORY_TOO_SMALL);
            block1_found = true;
        }
    }
    if (v != RADIO_HQ523 && channels_need_several_references()) return refuse(SEVERAL_REFERENCES);
    // A frequency its word cannot give back would be programmed as another one.
    if (char held[160]; !channel_words_hold(v != RADIO_HQ520, held, sizeof held)) {
        // The buffer ends with this block, so its text moves into the report before refuse keeps a
        // pointer to it.
        report.message_text = held;
        return refuse(report.message_text.c_str());
    }

    const bool standard_set = v == RADIO_HQ520;
    // Must come before the encoding: the image then carries the disabled byte, which the commit
    // below picks up as its first state.
    set_customisation_item(CUSTOMISATION_DISABLED);
    radio_text::show_prompt_now(PREPARING);
    EepromImage& image = eeprom_image();
    report.list = encode_program_image(v);
    if (dry_run) {
        radio_text::show_prompt_now(programming_question().c_str());
        report.result = RadioResult::DONE;
        report.message = DRY_RUN_PASSED;
        return;
    }
    if (warning_box(programming_question()) != 'Y') {
        report.result = RadioResult::DECLINED;
        report.message = "Not confirmed: nothing written";
        return;
    }

    radio_text::show_prompt_now(radio_text::PROGRAMMING);
    const ParamDef& commit_row = standard_set ? S::customisation() : E::customisation();
    const int commit_byte = standard_set ? STANDARD_CUSTOMISATION_BYTE : ENHANCED_CUSTOMISATION_BYTE;
    // Holds the address, the disabled byte as just encoded, and the byte the same image would have
    // with the item Enabled. The address and row have to belong to the layout that was encoded.
    CommitByte commit{commit_byte, image[static_cast<size_t>(commit_byte)],
                      customisation_code(commit_row, commit_byte, image.data(), CUSTOMISATION_ENABLED)};
    // What no value covers keeps what the radio holds there: the image is laid over its backup.
    const ByteMasks covered = covered_bits(report.list);
    write_radio_image(image.data(), EEPROM_IMAGE_SIZE, commit, report.write, {&covered, block1_found, write_mode()});
    // Noted before the result is tested, so that a failed write is recorded in the audit entry
    // too.
    note_radio_write(audit, report.write, image.data(), EEPROM_IMAGE_SIZE, commit, report.list);
    // For endings once writing has begun: fail also takes the programming prompt away, which
    // refuse would leave standing.
    auto failed = [&](RadioResult result, const char* message) {
        report.result = result;
        report.message = message;
        fail(message);
    };
    if (report.write.result != RadioWriteResult::WRITTEN)
        return failed(result_of(report.write.result), write_failure_message(report.write.result));
    // Reached only after WRITTEN. The row and the one image byte are brought into step with the
    // committed radio, without encoding everything again.
    set_customisation_item(CUSTOMISATION_ENABLED);
    image[static_cast<size_t>(commit_byte)] = commit.enabled;
    report.result = RadioResult::DONE;
    report.message = radio_text::COMPLETED;
    radio_text::show_prompt_now(radio_text::COMPLETED);
    sound_bell();
    if (pause_when_completed) delay_ms(COMPLETED_PAUSE_MS);
}

}  // namespace

// The report is dropped, since the boxes and prompts have already told the user how the run ended.
PageDef program_radio_command(PageDef page) {
    ProgramReport report;
    program_radio(report);
    return page;
}

}  // namespace quillon
