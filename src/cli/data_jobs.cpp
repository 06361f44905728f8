#include "cli/data_jobs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/channel_csv.h"
#include "cli/chirp_csv.h"
#include "cli/cli_commands.h"
#include "cli/data_diff.h"
#include "cli/image_file.h"
#include "cli/job_files.h"
#include "cli/page_json.h"
#include "cli/page_text.h"
#include "cli/set_values.h"
#include "fields/field_entry.h"
#include "files/initial_data.h"
#include "files/replace_file.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "platform/exit_status.h"
#include "radio/codec/eeprom_image.h"
#include "radio/radio_images.h"
#include "shell/file_commands.h"

namespace quillon {

namespace {

namespace E = enhanced;

// A channel table is a few kilobytes; anything far larger is not one.
constexpr size_t CSV_SIZE_MAX = 1 << 20;

// The customisation an image holds, decoded as an upload from a radio holding it would
// decode it.
int decode_image_operand(const std::string& name, const ImageBytes& file, LineDisplay& line) {
    if (decode_image_file(file) != RadioResult::DONE) {
        line.error((is_standard_stream(name) ? "standard input" : name) + ": the image holds no valid customisation");
        return EXIT_REFUSED;
    }
    return EXIT_DONE;
}

// A data file or, by its extension or a stream's content, an image file.
int load_operand(const std::string& name, LineDisplay& line) {
    ImageBytes image;
    bool is_image = false;
    if (const int status = load_job_operand(name, image_format_of(name), image, is_image, line); status != EXIT_DONE)
        return status;
    return is_image ? decode_image_operand(name, image, line) : EXIT_DONE;
}

// A channel table: a file, a pipe or standard input.
bool read_text_file(const std::string& name, std::string& text, LineDisplay& line) {
    char path[PATH_MAX];
    return job_input_path(name, path, line) && read_job_input(name, path, CSV_SIZE_MAX, text, line);
}

// The result on standard output; a failed write (a full disk behind a redirection) is
// the job's failure, not a success.
bool write_result(const std::string& text, LineDisplay& line) {
    errno = 0;
    const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
    if (!ok) line.error(std::string("standard output: ") + std::strerror(errno != 0 ? errno : EIO));
    return ok;
}

bool write_text_file(const std::string& name, const std::string& text, bool replace, LineDisplay& line) {
    char path[PATH_MAX];
    if (!job_output_path(name, replace, path, line, true)) return false;
    if (is_standard_stream(path)) return write_result(text, line);
    ReplacementFile out(path);
    if (out.stream() == nullptr) {
        line.error(name + ": " + out.failure());
        return false;
    }
    errno = 0;
    const bool ok = std::fwrite(text.data(), 1, text.size(), out.stream()) == text.size();
    if (!ok || !out.commit()) {
        line.error(name + ": " + (ok ? out.failure() : std::strerror(errno != 0 ? errno : EIO)));
        return false;
    }
    return true;
}

std::string located(const std::string& file, const CsvMessage& m) {
    return file + ":" + std::to_string(m.line) + ":" + std::to_string(m.column) + ": " + m.text;
}

// The order code as typed into the Channel Data page's field (the field's entry: the '.'
// stay where they are, letters come out in upper case), then the field left as the page
// runner leaves it: its check and its after-edit rule (the package's defaults, a
// conversion, the test-data offer).
int type_order_code(const std::string& given, LineDisplay& line) {
    const ParamDef& row = E::order_code();
    const FieldDef* field = find_field(PAGE_CHANNEL_DATA, row);
    const std::string_view now = row.text().text();
    Entry entry{EntryResult::REFUSED, {}};
    if (field != nullptr && given.size() == now.size()) entry = enter_field_value(*field, 0, given);
    if (entry.result == EntryResult::REFUSED) {
        char example[32];
        std::snprintf(example, sizeof example, "%.*s", static_cast<int>(now.size()), now.data());
        line.error("--order-code '" + given + "': an order code is " + std::to_string(now.size()) +
                   " letters and digits with '.' where the page has them, such as " + example);
        return EXIT_USAGE;
    }
    if (entry.result == EntryResult::ENTERED && !leave_field(*field)) {
        if (line.question_refused()) return EXIT_REFUSED;
        line.error("--order-code '" + given + "': refused by the order code's check");
        return EXIT_REFUSED;
    }
    return line.question_refused() ? EXIT_REFUSED : EXIT_DONE;
}

}  // namespace

int run_new_job(const CliArgs& args, LineDisplay& line) {
    // Start-up has run: an INIT.HQI that was there but could not be read as a whole has
    // said why, and a file of half its values is no start.
    if (!line.last_error().empty()) {
        line.error(std::string(INITIAL_DATA_FILE) + ": not read; nothing written");
        return EXIT_FILE_ERROR;
    }
    const std::string& out = *args.output;
    char path[PATH_MAX];
    if (!job_output_path(out, args.force, path, line)) return EXIT_FILE_ERROR;
    if (args.order_code) {
        const int status = type_order_code(*args.order_code, line);
        if (status != EXIT_DONE) {
            line.error(out + ": not written");
            return status;
        }
    }
    return save_job_data_file(out, path, args.force, line);
}

int run_show_job(const CliArgs& args, LineDisplay& line) {
    if (const int status = load_operand(args.operands[0], line); status != EXIT_DONE) return status;
    const std::string text = args.json ? customisation_json(json_members()) : customisation_text();
    return write_result(text, line) ? EXIT_DONE : EXIT_FILE_ERROR;
}

int run_diff_job(const CliArgs& args, LineDisplay& line) {
    if (const int status = load_operand(args.operands[0], line); status != EXIT_DONE) return status;
    const std::vector<ShownValue> first = shown_values();
    const std::vector<JsonMember> first_members = json_members();
    start_program_state();
    if (const int status = load_operand(args.operands[1], line); status != EXIT_DONE) return status;
    const std::vector<ValueDifference> differences = compare_shown(first, shown_values());
    const std::string text =
        args.json ? difference_json(first_members, json_members()) : difference_text(differences);
    if (!write_result(text, line)) return EXIT_FILE_ERROR;
    return differences.empty() ? EXIT_DONE : EXIT_DIFFERENT;
}

int run_set_job(const CliArgs& args, LineDisplay& line) {
    const std::string& out = *args.output;
    char path[PATH_MAX];
    if (!job_output_path(out, args.force, path, line)) return EXIT_FILE_ERROR;
    std::vector<Assignment> assignments;
    const std::vector<std::string> given(args.operands.begin() + 1, args.operands.end());
    int status = read_assignments(given, assignments, line);
    if (status == EXIT_DONE) status = load_job_data_file(args.operands[0], line);
    if (status == EXIT_DONE) status = apply_assignments(assignments, args.yes, line);
    if (status == EXIT_REFUSED) line.error(out + ": not written");
    if (status != EXIT_DONE) return status;
    // The file is named as saved from the file page, unless a "Filename" was given.
    const FieldDef* filename = find_field(PAGE_FILE, E::filename());
    const bool named = filename != nullptr && assigns(assignments, *filename);
    return save_job_data_file(out, path, args.force, line, named);
}

int run_export_job(const CliArgs& args, LineDisplay& line) {
    if (args.output) {
        char path[PATH_MAX];
        if (!job_output_path(*args.output, args.force, path, line, true)) return EXIT_FILE_ERROR;
    }
    if (const int status = load_operand(args.operands[0], line); status != EXIT_DONE) return status;
    std::string csv;
    const auto refusal = args.csv_format == CSV_FORMAT_CHIRP ? chirp_channel_csv(csv) : channel_table_csv(csv);
    if (refusal) {
        line.error(args.operands[0] + ": channel " + std::to_string(refusal->channel) + ": " + refusal->message);
        return EXIT_REFUSED;
    }
    if (!args.output) return write_result(csv, line) ? EXIT_DONE : EXIT_FILE_ERROR;
    return write_text_file(*args.output, csv, args.force, line) ? EXIT_DONE : EXIT_FILE_ERROR;
}

int run_import_job(const CliArgs& args, LineDisplay& line) {
    const std::string& out = *args.output;
    char path[PATH_MAX];
    if (!job_output_path(out, args.force, path, line)) return EXIT_FILE_ERROR;
    if (const int status = load_job_data_file(args.operands[0], line); status != EXIT_DONE) return status;
    const std::string& csv_name = *args.channels;
    std::string csv;
    if (!read_text_file(csv_name, csv, line)) return EXIT_FILE_ERROR;

    const CsvImport result = import_channel_csv(csv, args.yes);
    for (const CsvMessage& m : result.warnings) {
        if (m.error || (!args.yes && is_yes_question(m.text)))
            line.error(located(csv_name, m));
        else
            line.note(located(csv_name, m));
    }
    if (result.refusal) {
        line.error(located(csv_name, *result.refusal));
        line.error(out + ": not written");
        return EXIT_REFUSED;
    }
    if (result.question_declined) {
        line.error("question not answered: --yes answers it 'Y'");
        line.error(out + ": not written");
        return EXIT_REFUSED;
    }
    return save_job_data_file(out, path, args.force, line);
}

}  // namespace quillon
