#include "cli/radio_jobs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "cli/data_diff.h"
#include "cli/image_file.h"
#include "cli/job_files.h"
#include "cli/page_text.h"
#include "cli/progress.h"
#include "cli/radio_values.h"
#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/conversion.h"
#include "planning/order_code.h"
#include "planning/package_tests.h"
#include "planning/synth_planning.h"
#include "platform/exit_status.h"
#include "platform/stop_signals.h"
#include "print/print_data.h"
#include "radio/audit_log.h"
#include "radio/codec/eeprom_image.h"
#include "radio/codec/image_compare.h"
#include "radio/link/bus_driver.h"
#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "radio/program_radio.h"
#include "radio/radio_backup.h"
#include "radio/radio_messages.h"
#include "radio/radio_write.h"
#include "radio/upload_radio.h"
#include "screen/windows.h"
#include "shell/file_commands.h"

namespace quillon {

namespace {

namespace E = enhanced;
namespace S = standard;

// The bytes a job moves over the bus, for its progress. A write of `size` bytes reads the
// radio for the backup and reads back what it wrote; it writes the disabled customisation
// byte, the image but the serial number, and the commit.
constexpr int WHOLE_READ = EEPROM_IMAGE_SIZE;
constexpr int SERIAL_BYTES = 4;
constexpr int write_reads(int size) { return WHOLE_READ + size; }
constexpr int write_writes(int size) { return 1 + size - SERIAL_BYTES + 1; }

void name_the_link(LineDisplay& line) {
    const std::string_view link = radio_link_title();
    if (!link.empty()) line.note(link);
}

// Every difference on standard output, the bytes first, then the values as diff names
// them; then their count.
void report_differences(SaveList list, const ImageDifferences& bytes, const std::vector<ValueDifference>& values,
                        const char* no_values, std::FILE* out) {
    char text[384];
    for (int i = 0; i < bytes.count; ++i) {
        format_difference(list, bytes.list[static_cast<size_t>(i)], text, sizeof text);
        std::fprintf(out, "%s\n", text);
    }
    std::fputs(difference_lines(values).c_str(), out);
    const size_t n = static_cast<size_t>(bytes.count) + values.size() + (no_values != nullptr ? 1 : 0);
    if (no_values != nullptr) std::fprintf(out, "%s\n", no_values);
    std::fprintf(out, "%zu difference%s\n", n, n == 1 ? "" : "s");
}

// The same as lines of the line display, for a write whose read-back differed.
void show_differences(SaveList list, const ImageDifferences& d, LineDisplay& line) {
    char text[384];
    for (int i = 0; i < d.count; ++i) {
        format_difference(list, d.list[static_cast<size_t>(i)], text, sizeof text);
        line.error(text);
    }
    std::snprintf(text, sizeof text, "%d byte%s read back otherwise than written", d.count, d.count == 1 ? "" : "s");
    line.error(text);
}

// Identifies the radio as programming does; EXIT_DONE with v set, or the status.
int identify(RadioId& v) {
    radio_text::show_prompt_now(radio_text::CHECKING_RADIO);
    v = identify_radio();
    if (v == RADIO_NOT_FOUND) {
        error_box(radio_text::NO_RADIO);
        return EXIT_NO_RADIO;
    }
    if (v == RADIO_UNKNOWN) {
        error_box(radio_text::TYPE_UNKNOWN);
        return EXIT_NO_RADIO;
    }
    E::radio_type().choice().set_index(v);
    return EXIT_DONE;
}

ImageLayout layout_of(RadioId v) { return v == RADIO_HQ520 ? LAYOUT_STANDARD : LAYOUT_ENHANCED; }

bool block_is_blank(const uint8_t* bytes) {
    for (int i = 0; i < EEPROM_BLOCK_SIZE; ++i)
        if (bytes[i] != 0xFF) return false;
    return true;
}

// The values an image holds, decoded as an upload decodes them, so that what the
// customisation covers (how many channels, which selcall data) follows the image.
void decode_for_coverage(const ImageBytes& file, ImageLayout layout) {
    EepromImage bytes = file.bytes;
    if (layout == LAYOUT_ENHANCED) {
        decode_image(bytes, enhanced_save_list());
        return;
    }
    decode_image(bytes, standard_save_list());
    rebuild_order_code(E::order_code());
    decode_image(bytes, standard_save_list());
}

// The image programming would leave in a radio of type v: encoded with the customisation
// committed.
SaveList committed_program_image(RadioId v) {
    if (v == RADIO_HQ520) convert_to_standard(0);
    set_customisation_item(CUSTOMISATION_ENABLED);
    return encode_program_image(v);
}

// Reads what the radio holds, with the progress shown; false with the error shown.
bool read_with_progress(RadioContent& content, LineDisplay& line) {
    TransferProgress progress(line, "reading", WHOLE_READ, 0);
    if (read_radio_content(content)) return true;
    progress.finish();
    line.error(radio_text::LOAD_FAILED);
    return false;
}

// Every radio job first makes sure no other program is on the port.
bool port_claimed(LineDisplay& line) {
    char message[160];
    if (claim_radio_port(message, sizeof message)) return true;
    line.error(message);
    return false;
}

// The radio jobs that need the radio's type: the port claimed, the link named, the radio
// identified and its type put into the audit line.
int reach_radio(LineDisplay& line, AuditEntry& audit, RadioId& v) {
    if (!port_claimed(line)) return EXIT_NO_RADIO;
    name_the_link(line);
    const int identified = identify(v);
    audit.radio = v;
    return identified;
}

// The audit log's line for a job, written when it ends: its result in the words it ended
// with (the last error it showed, or the success given). The ending signals wait for the
// line as they wait for the radio.
int audited(const char* operation, const std::string& file, const char* success, LineDisplay& line,
            int (*job)(const CliArgs&, LineDisplay&, AuditEntry&), const CliArgs& args) {
    const RadioCommandHold hold;
    AuditEntry audit;
    audit.operation = operation;
    audit.file = file;
    int status;
    try {
        status = job(args, line, audit);
    } catch (const StopSignalled&) {
        audit_log_record(audit);  // as the signal stopped it
        throw;
    }
    if (status == EXIT_USAGE) return status;  // the command line was wrong: nothing was tried
    // An operation that ended the job (programming, an upload) has said how, in its words.
    const bool operation_said = !audit.result.empty() && audit.exit_status == status;
    audit.exit_status = status;
    if (!operation_said) audit.result = status == EXIT_DONE ? success : line.last_error();
    if (audit.result.empty()) audit.result = status == EXIT_DIFFERENT ? "Differences found" : "Not done";
    audit_log_record(audit);
    return status;
}

}  // namespace

static int read_job(const CliArgs& args, LineDisplay& line, AuditEntry& audit) {
    const std::string& out = *args.output;
    const ImageFormat format = job_image_format(args, out, line);
    if (format == IMAGE_FORMAT_NONE) return EXIT_USAGE;
    char path[PATH_MAX];
    if (!job_output_path(out, args.force, path, line)) return EXIT_FILE_ERROR;
    const RadioCommandHold hold;  // a radio is never left half-written by a signal
    if (!port_claimed(line)) return EXIT_NO_RADIO;
    name_the_link(line);
    if (!find_radio_port()) {
        line.error(radio_text::NO_RADIO);
        return EXIT_NO_RADIO;
    }
    RadioContent content;
    if (!read_with_progress(content, line)) return EXIT_NO_RADIO;
    audit.serial = serial_of(content.bytes);
    audit.image.assign(content.bytes.begin(), content.bytes.begin() + content.size);
    std::string error;
    if (!write_image_file(path, format, content.bytes.data(), content.size, args.force, error)) {
        line.error(error);
        return EXIT_FILE_ERROR;
    }
    char done[64];
    std::snprintf(done, sizeof done, "%d bytes read", content.size);
    line.note(done);
    return EXIT_DONE;
}

static int write_job(const CliArgs& args, LineDisplay& line, AuditEntry& audit) {
    const std::string& name = args.operands[0];
    const ImageFormat format = job_image_format(args, name, line);
    if (format == IMAGE_FORMAT_NONE) return EXIT_USAGE;
    ImageBytes file;
    if (const int status = read_job_image_file(name, format, file, line); status != EXIT_DONE) return status;
    const RadioCommandHold hold;  // a radio is never left half-written by a signal
    RadioId v;
    if (const int status = reach_radio(line, audit, v); status != EXIT_DONE) return status;

    // The kind of set: an image for the other kind is refused as programming refuses data
    // of the other kind. One with no enabled customisation at all (the backup of a blank or
    // disabled radio) is written as it stands and leaves the radio as disabled as it was.
    const ImageLayout layout = layout_of(v);
    const ImageLayout other = layout == LAYOUT_STANDARD ? LAYOUT_ENHANCED : LAYOUT_STANDARD;
    if (!image_valid_for_set(file.bytes, layout) && image_valid_for_set(file.bytes, other)) {
        error_box(v == RADIO_HQ520 ? radio_text::STANDARD_SET_ENHANCED_DATA : radio_text::ENHANCED_SET_STANDARD_DATA);
        return EXIT_REFUSED;
    }
    int size = file.size;
    const bool radio_has_block1 = eeprom_block_present(EEPROM_BLOCK1);
    if (size == EEPROM_IMAGE_SIZE && !radio_has_block1) {
        if (!block_is_blank(file.bytes.data() + EEPROM_BLOCK_SIZE)) {
            error_box(radio_text::MEMORY_TOO_SMALL);
            return EXIT_REFUSED;
        }
        size = EEPROM_BLOCK_SIZE;  // a blank block 1 is what such a radio reads back
    }

    char question[PATH_MAX + 160];
    std::snprintf(question, sizeof question, "Write %s into the radio, replacing what it holds.  Press 'Y' to start programming",
                  name.c_str());
    if (warning_box(question) != 'Y') return EXIT_REFUSED;

    radio_text::show_prompt_now(radio_text::PROGRAMMING);
    const bool standard_set = layout == LAYOUT_STANDARD;
    const ParamDef& row = standard_set ? S::customisation() : E::customisation();
    const int address = standard_set ? STANDARD_CUSTOMISATION_BYTE : ENHANCED_CUSTOMISATION_BYTE;
    CommitByte commit{address, customisation_code(row, address, file.bytes.data(), CUSTOMISATION_DISABLED),
                      file.bytes[static_cast<size_t>(address)]};
    RadioWriteReport report;
    {
        TransferProgress progress(line, "writing", write_reads(size), write_writes(size));
        write_radio_image(file.bytes.data(), size, commit, report, {nullptr, radio_has_block1});
    }
    decode_for_coverage(file, layout);  // the rows that name the differences follow the image
    note_radio_write(audit, report, file.bytes.data(), size, commit, image_save_list(layout));
    switch (report.result) {
    case RadioWriteResult::NOT_READ:
        line.error(radio_text::BACKUP_NOT_READ);
        return EXIT_NO_RADIO;
    case RadioWriteResult::BACKUP_FAILED:
        line.error(radio_text::BACKUP_FAILED);
        return EXIT_FILE_ERROR;
    case RadioWriteResult::DIFFERENT:
        line.error(radio_text::VERIFICATION_ERROR);
        show_differences(image_save_list(layout), report.differences, line);
        return EXIT_WRITE_FAILED;
    case RadioWriteResult::NOT_WRITTEN:
    case RadioWriteResult::NOT_COMMITTED:
        line.error(radio_text::WRITE_FAILED);
        return EXIT_WRITE_FAILED;
    case RadioWriteResult::WRITTEN:
        break;
    }
    line.note(std::string("what the radio held is kept in ") + report.backup_name);
    line.note(radio_text::COMPLETED);
    return EXIT_DONE;
}

static int program_job(const CliArgs& args, LineDisplay& line, AuditEntry& audit) {
    if (const int status = load_job_data_file(args.operands[0], line); status != EXIT_DONE) return status;
    const RadioCommandHold hold;  // a radio is never left half-written by a signal
    name_the_link(line);
    ProgramReport report;
    {
        TransferProgress progress(line, "programming", write_reads(EEPROM_IMAGE_SIZE), write_writes(EEPROM_IMAGE_SIZE));
        program_radio(report, false, &audit);
    }
    switch (report.result) {
    case ProgramResult::PROGRAMMED:
        line.note(std::string("what the radio held is kept in ") + report.write.backup_name);
        return EXIT_DONE;
    case ProgramResult::NO_RADIO:
    case ProgramResult::TYPE_UNKNOWN:
    case ProgramResult::READ_FAILED:
        return EXIT_NO_RADIO;
    case ProgramResult::REFUSED:
    case ProgramResult::DECLINED:
        return EXIT_REFUSED;
    case ProgramResult::BACKUP_FAILED:
        return EXIT_FILE_ERROR;
    case ProgramResult::VERIFY_FAILED:
        show_differences(report.list, report.write.differences, line);
        return EXIT_WRITE_FAILED;
    case ProgramResult::WRITE_FAILED:
        return EXIT_WRITE_FAILED;
    }
    return EXIT_INTERNAL;
}

static int upload_job(const CliArgs& args, LineDisplay& line, AuditEntry& audit) {
    const std::string& out = *args.output;
    char path[PATH_MAX];
    if (!job_output_path(out, args.force, path, line)) return EXIT_FILE_ERROR;
    const RadioCommandHold hold;  // a radio is never left half-written by a signal
    name_the_link(line);
    UploadResult result;
    {
        TransferProgress progress(line, "uploading", WHOLE_READ, 0);
        result = upload_from_radio(&audit);
    }
    switch (result) {
    case UploadResult::UPLOADED:
        break;
    case UploadResult::NO_RADIO:
    case UploadResult::TYPE_UNKNOWN:
    case UploadResult::READ_FAILED:
        return EXIT_NO_RADIO;
    case UploadResult::INVALID:
        return EXIT_REFUSED;
    }
    return save_job_data_file(out, path, args.force, line);
}

static int verify_job(const CliArgs& args, LineDisplay& line, AuditEntry& audit) {
    const std::string& name = args.operands[0];
    const ImageFormat format = image_format_for(args, name);
    ImageBytes file;
    if (format != IMAGE_FORMAT_NONE) {
        if (const int status = read_job_image_file(name, format, file, line); status != EXIT_DONE) return status;
    } else if (const int status = load_job_data_file(name, line); status != EXIT_DONE) {
        return status;
    }
    const RadioCommandHold hold;  // a radio is never left half-written by a signal
    RadioId v;
    if (const int status = reach_radio(line, audit, v); status != EXIT_DONE) return status;

    SaveList list;
    EepromImage expected{};
    // The values the pages show for what the radio should hold; none for an image without
    // a customisation of the radio's kind, which is compared byte by byte alone.
    std::optional<std::vector<ShownValue>> expected_values;
    if (format != IMAGE_FORMAT_NONE) {
        if (image_valid_for_set(file.bytes, layout_of(v))) {
            eeprom_image() = file.bytes;
            decode_radio_values(v);
            expected_values = shown_values();
        }
        decode_for_coverage(file, layout_of(v));
        list = image_save_list(layout_of(v));
        expected = file.bytes;
    } else {
        // Data of the other kind would never be written into this radio.
        if (v == RADIO_HQ520 && IsEnhancedPackage()) {
            error_box(radio_text::STANDARD_SET_ENHANCED_DATA);
            return EXIT_REFUSED;
        }
        if (v != RADIO_HQ520 && IsStandardPackage()) {
            error_box(radio_text::ENHANCED_SET_STANDARD_DATA);
            return EXIT_REFUSED;
        }
        list = committed_program_image(v);
        expected = eeprom_image();
        expected_values = shown_values();
    }
    const ByteMasks covered = covered_bits(list);

    RadioContent radio;
    if (!read_with_progress(radio, line)) return EXIT_NO_RADIO;
    int last = radio.size - 1;
    if (format != IMAGE_FORMAT_NONE && file.size < radio.size) last = file.size - 1;
    // What programming or write would refuse for a radio without block 1 is refused here
    // too; otherwise block 1 is not there to compare, as neither would write it.
    if (!radio.has_block1()) {
        const bool needs_block1 = format == IMAGE_FORMAT_NONE
                                      ? package_needs_block1()
                                      : file.size == EEPROM_IMAGE_SIZE && !block_is_blank(file.bytes.data() + EEPROM_BLOCK_SIZE);
        if (needs_block1) {
            error_box(radio_text::MEMORY_TOO_SMALL);
            return EXIT_REFUSED;
        }
    }
    audit.serial = serial_of(radio.bytes);
    audit.image.assign(radio.bytes.begin(), radio.bytes.begin() + radio.size);
    ImageDifferences differences;
    compare_images(expected.data(), radio.bytes.data(), SERIAL_BYTES, last, &covered, differences);
    for (int i = 0; i < differences.count; ++i) {
        const ByteDifference& d = differences.list[static_cast<size_t>(i)];
        char owner[256];
        name_difference(list, d, owner, sizeof owner);
        audit.differences.push_back({d.address, d.expected, d.found, std::string(owner) == "-" ? "" : owner});
    }
    // A value programming could not keep never passes for its bytes being alike.
    std::vector<ValueDifference> values;
    const char* no_values = nullptr;
    if (expected_values) {
        RadioContent held = radio;
        if (image_valid_for_set(held.bytes, layout_of(v)))
            values = radio_value_differences(v, std::span(radio.bytes).first(static_cast<size_t>(radio.size)),
                                             expected, *expected_values);
        else
            no_values = v == RADIO_HQ520 ? "the radio holds no valid Standard customisation: no value to compare"
                                         : "the radio holds no valid Enhanced customisation: no value to compare";
    }
    report_differences(list, differences, values, no_values, stdout);
    return differences.count == 0 && values.empty() && no_values == nullptr ? EXIT_DONE : EXIT_DIFFERENT;
}

int run_program_job(const CliArgs& args, LineDisplay& line) {
    return audited("program", args.operands[0], radio_text::COMPLETED, line, program_job, args);
}

int run_upload_job(const CliArgs& args, LineDisplay& line) {
    return audited("upload", args.output.value_or(""), "Upload completed", line, upload_job, args);
}

int run_read_job(const CliArgs& args, LineDisplay& line) {
    return audited("read", args.output.value_or(""), "Read from the radio", line, read_job, args);
}

int run_write_job(const CliArgs& args, LineDisplay& line) {
    return audited("write", args.operands[0], radio_text::COMPLETED, line, write_job, args);
}

int run_verify_job(const CliArgs& args, LineDisplay& line) {
    return audited("verify", args.operands[0], "No difference", line, verify_job, args);
}

int run_image_job(const CliArgs& args, LineDisplay& line) {
    const std::string& out = *args.output;
    const ImageFormat format = job_image_format(args, out, line);
    if (format == IMAGE_FORMAT_NONE) return EXIT_USAGE;
    char path[PATH_MAX];
    if (!job_output_path(out, args.force, path, line)) return EXIT_FILE_ERROR;
    ImageBytes base;
    if (args.base) {
        const ImageFormat base_format = image_format_for(CliArgs{}, *args.base);
        if (base_format == IMAGE_FORMAT_NONE) {
            line.error(*args.base + ": an image file ends in .bin or .hex");
            return EXIT_USAGE;
        }
        if (const int status = read_job_image_file(*args.base, base_format, base, line); status != EXIT_DONE)
            return status;
    }
    if (const int status = load_job_data_file(args.operands[0], line); status != EXIT_DONE) return status;
    // LOAD DATA has set "Radio Type" from the package: the radio this data is made for.
    const RadioId v = IsStandardPackage() ? RADIO_HQ520 : static_cast<RadioId>(E::radio_type().choice().index);
    // Refused as programming refuses it: the image would hold another frequency.
    if (char held[160]; !channel_words_hold(v != RADIO_HQ520, held, sizeof held)) {
        line.error(held);
        return EXIT_REFUSED;
    }
    // Without a radio the bits no value covers are zero, or the base's, as programming
    // keeps a radio's.
    EepromImage& image = eeprom_image();
    image = base.bytes;
    const SaveList list = committed_program_image(v);
    const ByteMasks covered = covered_bits(list);
    int size = base.size > EEPROM_BLOCK_SIZE ? base.size : EEPROM_BLOCK_SIZE;
    for (int i = EEPROM_BLOCK_SIZE; i < EEPROM_IMAGE_SIZE; ++i)
        if (covered[static_cast<size_t>(i)] != 0) size = EEPROM_IMAGE_SIZE;
    // Programming never writes the serial number: the base's stays.
    if (args.base) std::copy(base.bytes.begin(), base.bytes.begin() + SERIAL_NUMBER_BYTES, image.begin());
    std::string error;
    if (!write_image_file(path, format, image.data(), size, args.force, error)) {
        line.error(error);
        return EXIT_FILE_ERROR;
    }
    return EXIT_DONE;
}

int run_print_job(const CliArgs& args, LineDisplay& line) {
    if (const int status = load_job_data_file(args.operands[0], line); status != EXIT_DONE) return status;
    if (print_data()) return EXIT_DONE;
    if (line.last_error().empty()) line.error("the report did not reach the printer in full");
    return EXIT_FILE_ERROR;
}

}  // namespace quillon
