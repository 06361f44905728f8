#include "cli/job_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "params/enhanced_table.h"
#include "platform/dos_names.h"
#include "platform/exit_status.h"
#include "platform/sha256.h"
#include "radio/audit_log.h"
#include "shell/file_commands.h"

namespace quillon {

namespace {

constexpr char MSG_NOT_FOUND[] = "Data file not found";

bool ends_with_qdp(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return tail == ".QDP";
}

bool has_drive(const std::string& name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// The audit log names the data file's content: which plan a radio was programmed from.
void note_data_file_hash(const char* path) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return;
    std::vector<uint8_t> bytes;
    uint8_t buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (!failed) set_audit_data_file_sha256(sha256_hex(bytes).data());
}

}  // namespace

bool job_path(const std::string& name, char (&path)[PATH_MAX], LineDisplay& line) {
    if (has_drive(name)) {
        if (dos_existing_path(name.c_str(), path)) return true;
        line.error(name + ": drive " + name.substr(0, 2) + " is not mapped (--drive " + name.substr(0, 1) + "=DIR)");
        return false;
    }
    if (name.size() >= sizeof path) {
        line.error(name + ": " + std::strerror(ENAMETOOLONG));
        return false;
    }
    std::memcpy(path, name.c_str(), name.size() + 1);
    return true;
}

int load_job_data_file(const std::string& name, LineDisplay& line) {
    char path[PATH_MAX];
    if (!job_path(name, path, line)) return EXIT_FILE_ERROR;
    LoadExtent extent = LoadExtent::WHOLE;
    const int16_t result = ends_with_qdp(name) ? load_standard_format(path, &extent) : load_current_format(path, &extent);
    // The screens show what a cut file held and warn; a job would go on with start values
    // where the file stopped, and program or convert them as the customisation.
    if (result == -1 && extent != LoadExtent::WHOLE) {
        line.error(name + (extent == LoadExtent::CUT_SHORT ? ": the data file is cut short" : ": the data file holds no data") +
                   "; a job takes only a whole one");
        return EXIT_FILE_ERROR;
    }
    if (result == -1) {
        note_data_file_hash(path);
        return EXIT_DONE;
    }
    if (result == 1) line.error(name + ": " + MSG_NOT_FOUND);
    return EXIT_FILE_ERROR;
}

void name_the_data_file(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (name.size() > 4 && (name.ends_with(".QDL") || name.ends_with(".qdl"))) name.resize(name.size() - 4);
    TextValue& filename = enhanced::filename().text();
    if (name.empty() || static_cast<int>(name.size()) > filename.capacity()) return;
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return;
    }
    filename.assign(name);
}

bool job_output_path(const std::string& name, bool replace, char (&path)[PATH_MAX], LineDisplay& line) {
    if (!job_path(name, path, line)) return false;
    std::string refusal = existing_output_refusal(path, replace);
    if (refusal.empty()) return true;
    line.error(refusal);
    return false;
}

int read_job_image_file(const std::string& name, ImageFormat format, ImageBytes& image, LineDisplay& line) {
    char path[PATH_MAX];
    if (!job_path(name, path, line)) return EXIT_FILE_ERROR;
    std::string error;
    if (read_image_file(path, format, image, error)) return EXIT_DONE;
    line.error(error);
    return EXIT_FILE_ERROR;
}

int save_job_data_file(const std::string& name, const char* path, bool force, LineDisplay& line, bool named) {
    if (!named) name_the_data_file(name);
    const bool yes = line.yes();
    const char* by = line.yes_by();
    line.set_yes(force, "--force");
    const int16_t saved = save_current_format(path);
    line.set_yes(yes, by);
    if (saved != -1) return EXIT_FILE_ERROR;
    note_data_file_hash(path);  // an upload's line names what it saved
    return EXIT_DONE;
}

ImageFormat job_image_format(const CliArgs& args, const std::string& name, LineDisplay& line) {
    const ImageFormat format = image_format_for(args, name);
    if (format == IMAGE_FORMAT_NONE) line.error(name + ": an image file ends in .bin or .hex, or give --format bin|hex");
    return format;
}

}  // namespace quillon
