/*
 * Carries out the command line's radio jobs, and two jobs that use no radio transfer: making an
 * image file and printing. A radio job has two halves that share one RadioJob. The check function
 * settles formats and paths, loads any input and names the file for the audit; the job function
 * then works with the radio on what was left there, so the check must have returned EXIT_DONE
 * first. During a transfer a TransferProgress lives in a block of its own, so its bar is finished
 * before the results are reported.
 */
#include "cli/radio_jobs.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "cli/data_diff.h"
#include "cli/job_files.h"
#include "cli/page_text.h"
#include "cli/progress.h"
#include "cli/radio_values.h"
#include "cli/set_values.h"
#include "platform/exit_status.h"
#include "print/print_data.h"
#include "radio/codec/image_compare.h"
#include "radio/program_radio.h"
#include "radio/radio_images.h"
#include "radio/radio_messages.h"
#include "radio/radio_write.h"
#include "radio/upload_radio.h"

namespace quillon {

namespace {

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
    // The line saying that there are no values counts as one difference: 3 byte differences, no
    // value differences and that line make "4 differences".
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

// The values of a compare as the pages show them, and told apart as diff tells them.
class ShownValueComparison final : public ValueComparison {
public:
    // Keeps the expected side as text, taken from the customisation held at the moment of the
    // call. radio_differs compares against this copy, so it has to be called afterwards.
    void take_expected() override { expected_ = shown_values(); }
    bool radio_differs(RadioId v, std::span<const uint8_t> radio, const EepromImage& expected_image) override {
        // Each call replaces the list of the one before; an empty list is what counts as equal.
        differences = radio_value_differences(v, radio, expected_image, expected_);
        return !differences.empty();
    }

    // Public because verify_job prints the list once compare_radio has returned.
    std::vector<ValueDifference> differences;

private:
    std::vector<ShownValue> expected_;
};

void note_backup(const std::string& backup, LineDisplay& line) {
    line.note("what the radio held is kept in " + backup);
}

// The jobs that write say first when the fast mode is on.
void name_the_write_mode(LineDisplay& line) {
    const std::string_view mode = write_mode_title();
    if (!mode.empty()) line.note(mode);
}

}  // namespace

int check_read_job(RadioJob& job) {
    const std::string& out = *job.args.output;
    // The format is settled before the path, as the path check is told whether the file will be
    // hex. Both stay in the job for read_job. The output argument is dereferenced untested, so it
    // must be present.
    job.format = job_image_format(job.args, out, job.line);
    if (job.format == IMAGE_FORMAT_NONE) return EXIT_USAGE;
    if (!job_output_path(out, job.args.force, job.output, job.line, job.format == IMAGE_FORMAT_HEX)) return EXIT_FILE_ERROR;
    job.audit.file = out;
    return EXIT_DONE;
}

RadioResult read_job(RadioJob& job) {
    RadioContent content;
    {
        TransferProgress progress(job.line, "reading");
        // The early return leaves the block as well, so the progress display is closed and the
        // previous observer restored on failure too.
        if (const RadioResult r = read_whole_radio(content, job.audit); r != RadioResult::DONE) return r;
    }
    if (!write_job_image_file(job.output, job.format, content.bytes.data(), content.size, job.args.force, job.line)) {
        // The radio was read, but the job as a whole failed: the audit ends as FILE_FAILED, with
        // the message the line display reported last.
        job.audit.end(RadioResult::FILE_FAILED, job.line.last_error());
        return RadioResult::FILE_FAILED;
    }
    job.line.note(std::to_string(content.size) + " bytes read");
    return RadioResult::DONE;
}

int check_write_job(RadioJob& job) {
    const std::string& name = job.args.operands[0];
    // Fills job.format, which the reading below needs, and turns wrong usage away before the image
    // file is read.
    if (!job_input_image_format(job.args, name, job.format, job.line)) return EXIT_USAGE;
    name_the_write_mode(job.line);
    if (const int status = read_job_image_file(name, job.format, job.image, job.line); status != EXIT_DONE) return status;
    // Set only after a successful read, so that the flag stands for an image that is really in
    // job.image.
    job.has_image = true;
    job.audit.file = name;
    return EXIT_DONE;
}

// A dry run makes the same call with a final true and returns early, with no progress display, no
// list of differences and no backup note. A real write lists the differing bytes on VERIFY_FAILED,
// and reaches the closing notes only on DONE.
RadioResult write_job(RadioJob& job) {
    ImageWriteReport report;
    RadioResult result;
    if (job.args.dry_run) {
        result = write_image_into_radio(job.image, job.args.operands[0], job.radio, report, job.audit, true);
        if (result == RadioResult::DONE) job.line.note(DRY_RUN_PASSED);
        return result;
    }
    {
        TransferProgress progress(job.line, "writing");
        result = write_image_into_radio(job.image, job.args.operands[0], job.radio, report, job.audit);
    }
    if (result == RadioResult::VERIFY_FAILED) show_differences(report.list, report.write.differences, job.line);
    if (result != RadioResult::DONE) return result;
    note_backup(report.write.backup_name, job.line);
    job.line.note(radio_text::COMPLETED);
    return result;
}

int check_program_job(RadioJob& job) {
    name_the_write_mode(job.line);
    if (const int status = load_job_data_file(job.args.operands[0], job.line); status != EXIT_DONE) return status;
    // The --set values change the customisation that the data file has just filled, so the file
    // must be loaded first.
    if (const int status = apply_set_options(job.args.sets, job.args.yes, job.line); status != EXIT_DONE) return status;
    job.audit.file = job.args.operands[0];
    return EXIT_DONE;
}

// The outcome comes back in report.result, not as a return value. As in write_job, the final true
// makes it a dry run, which returns before the progress display is set up.
RadioResult program_job(RadioJob& job) {
    ProgramReport report;
    if (job.args.dry_run) {
        program_identified_radio(job.radio, report, job.audit, false, true);
        if (report.result == RadioResult::DONE) job.line.note(DRY_RUN_PASSED);
        return report.result;
    }
    {
        TransferProgress progress(job.line, "programming");
        program_identified_radio(job.radio, report, job.audit, false);
    }
    if (report.result == RadioResult::DONE) note_backup(report.write.backup_name, job.line);
    if (report.result == RadioResult::VERIFY_FAILED) show_differences(report.list, report.write.differences, job.line);
    return report.result;
}

int check_upload_job(RadioJob& job) {
    // Settles the output path before the radio is touched, so an unusable path costs no transfer.
    // upload_job later saves to job.output.
    if (!job_output_path(*job.args.output, job.args.force, job.output, job.line)) return EXIT_FILE_ERROR;
    job.audit.file = *job.args.output;
    return EXIT_DONE;
}

RadioResult upload_job(RadioJob& job) {
    RadioResult result;
    {
        TransferProgress progress(job.line, "uploading");
        result = upload_identified_radio(job.radio, job.audit);
    }
    // A failed upload returns here, before the save, so this job writes no data file from it.
    if (result != RadioResult::DONE) return result;
    if (save_job_data_file(*job.args.output, job.output, job.args.force, job.line) != EXIT_DONE) {
        // As in read_job, a file that cannot be saved turns a finished transfer into a failed job,
        // and the audit is ended with the line display's last message.
        job.audit.end(RadioResult::FILE_FAILED, job.line.last_error());
        return RadioResult::FILE_FAILED;
    }
    return result;
}

int check_verify_job(RadioJob& job) {
    const std::string& name = job.args.operands[0];
    // IMAGE_FORMAT_NONE is no error here: the operand may be a data file, or standard input, whose
    // name tells nothing about its content.
    job.format = image_format_for(job.args, name);
    if (job.format != IMAGE_FORMAT_NONE && !job.args.sets.empty()) {
        job.line.error("--set goes with a data file, not with the image file " + name);
        return EXIT_USAGE;
    }
    if (const int status = load_job_operand(name, job.format, job.image, job.has_image, job.line); status != EXIT_DONE)
        return status;
    // Standard input shows what it is only when loaded, so --set is tested a second time here. An
    // image recognised by its name was already refused above, before loading.
    if (job.has_image && !job.args.sets.empty()) {
        job.line.error("--set goes with a data file, not with the image on standard input");
        return EXIT_USAGE;
    }
    // Without an image, the comparison is with the loaded customisation, and the --set values are
    // put into it first.
    if (!job.has_image) {
        if (const int set = apply_set_options(job.args.sets, job.args.yes, job.line); set != EXIT_DONE) return set;
    }
    job.audit.file = name;
    return EXIT_DONE;
}

RadioResult verify_job(RadioJob& job) {
    ShownValueComparison values;
    RadioComparison report;
    RadioResult result;
    {
        TransferProgress progress(job.line, "reading");
        // A null image tells compare_radio that there is no image file to compare with. `values`
        // and `report` are filled during the call and read only after it.
        result = compare_radio(job.has_image ? &job.image : nullptr, job.radio, values, report, job.audit);
    }
    // DIFFERENT is a completed comparison and is reported like DONE; other results return without
    // a report. With nothing to list, the report reads "0 differences".
    if (result != RadioResult::DONE && result != RadioResult::DIFFERENT) return result;
    const char* no_values = nullptr;
    if (report.no_values)
        no_values = job.radio == RADIO_HQ520 ? "the radio holds no valid Standard customisation: no value to compare"
                                             : "the radio holds no valid Enhanced customisation: no value to compare";
    report_differences(report.list, report.bytes, values.differences, no_values, stdout);
    return result;
}

// Works in the order output path, base image, data file, --set values, image, so wrong arguments
// end the job before the costlier steps. The output file is written only when all of them have
// succeeded.
int run_image_job(const CliArgs& args, LineDisplay& line) {
    const std::string& out = *args.output;
    const ImageFormat format = job_image_format(args, out, line);
    if (format == IMAGE_FORMAT_NONE) return EXIT_USAGE;
    char path[PATH_MAX];
    if (!job_output_path(out, args.force, path, line, format == IMAGE_FORMAT_HEX)) return EXIT_FILE_ERROR;
    ImageBytes base;
    if (args.base) {
        const ImageFormat base_format = image_format_of(*args.base);  // NONE for a stream: its content says
        // A named base without a known ending is refused, while a stream passes with
        // IMAGE_FORMAT_NONE and is recognised when it is read.
        if (base_format == IMAGE_FORMAT_NONE && !is_stream_input(args.base->c_str())) {
            line.error(*args.base + ": an image file ends in .bin or .hex");
            return EXIT_USAGE;
        }
        if (const int status = read_job_image_file(*args.base, base_format, base, line); status != EXIT_DONE)
            return status;
    }
    if (const int status = load_job_data_file(args.operands[0], line); status != EXIT_DONE) return status;
    if (const int status = apply_set_options(args.sets, args.yes, line); status != EXIT_DONE) return status;
    ImageBytes image;
    std::string error;
    // The base is optional, and null stands for none. On failure the reason comes back in `error`,
    // and the job ends as EXIT_REFUSED rather than as a file error.
    if (!program_image_for(args.base ? &base : nullptr, image, error)) {
        line.error(error);
        return EXIT_REFUSED;
    }
    if (!write_job_image_file(path, format, image.bytes.data(), image.size, args.force, line)) return EXIT_FILE_ERROR;
    return EXIT_DONE;
}

int run_print_job(const CliArgs& args, LineDisplay& line) {
    if (const int status = load_job_data_file(args.operands[0], line); status != EXIT_DONE) return status;
    if (const int status = apply_set_options(args.sets, args.yes, line); status != EXIT_DONE) return status;
    if (print_data()) return EXIT_DONE;
    // Adds the general message only when no error has been reported yet, so a more exact one stays
    // the last error and a failed print never ends without a word.
    if (line.last_error().empty()) line.error("the report did not reach the printer in full");
    return EXIT_FILE_ERROR;
}

}  // namespace quillon
