#include "cli/job_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "files/data_file.h"
#include "params/enhanced_table.h"
#include "platform/dos_names.h"
#include "platform/exit_status.h"
#include "platform/sha256.h"
#include "radio/audit_log.h"
#include "shell/file_commands.h"

namespace quillon {

namespace {

constexpr char MSG_NOT_FOUND[] = "Data file not found";
constexpr char STANDARD_INPUT[] = "standard input";

// Data files are a few kilobytes, an image's Intel HEX less; anything far larger is none.
constexpr size_t DATA_FILE_MAX = 1 << 20;
constexpr size_t IMAGE_FILE_MAX = 64 * 1024;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the name ends in the extension (".QDP"), in any case.
bool has_extension(std::string_view name, std::string_view extension) {
    if (name.size() <= extension.size()) return false;
    const std::string_view tail = name.substr(name.size() - extension.size());
    for (size_t i = 0; i < tail.size(); ++i)
        if (upper(tail[i]) != extension[i]) return false;
    return true;
}

bool has_drive(const std::string& name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

bool exists(const char* path) {
    struct stat st {};
    return stat(path, &st) == 0;
}

// The name of an input in messages.
std::string shown(const std::string& name) { return is_standard_stream(name) ? STANDARD_INPUT : name; }

// The audit log names the data file's content: which plan a radio was programmed from.
void note_data_file_hash(std::string_view bytes) {
    const std::span<const uint8_t> content(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    set_audit_data_file_sha256(sha256_hex(content).data());
}

// An existing file of the name, found as the File Page finds one: as given, else through
// its drive letter, its backslashes and any case of its parts.
bool existing_input_path(const std::string& name, char (&path)[PATH_MAX]) {
    if (!has_drive(name) && name.size() < sizeof path && exists(name.c_str())) {
        std::memcpy(path, name.c_str(), name.size() + 1);
        return true;
    }
    return dos_existing_path(name.c_str(), path) && exists(path);
}

// The whole content of an open descriptor, up to limit bytes; false with errno set (EFBIG
// for more).
bool read_all(int fd, size_t limit, std::string& bytes) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > limit) {
            errno = EFBIG;
            return false;
        }
    }
}

// The file as an input: a regular file, or a pipe waited for as cat waits for it. Not
// blocking in the first open, so that a device cannot keep the job waiting.
int open_input(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        ::close(fd);
        return -1;
    }
    if (S_ISREG(st.st_mode)) {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    const bool terminal = isatty(fd) != 0;
    ::close(fd);
    if (S_ISFIFO(st.st_mode)) return ::open(path, O_RDONLY | O_CLOEXEC);
    errno = S_ISDIR(st.st_mode) ? EISDIR : terminal ? ENOTTY : EINVAL;
    return -1;
}

std::string input_error(const std::string& name, int error) {
    switch (error) {
    case ENOTTY: return shown(name) + ": a terminal, not a file: give a file, or pipe one in";
    case EINVAL: return shown(name) + ": not a regular file or a pipe";
    case EFBIG: return shown(name) + ": too large for a file of this kind";
    default: return shown(name) + ": " + std::strerror(error);
    }
}

// The data file a name gives, found as the File Page finds it: as given, in any case,
// then with ".QDL" added, then ".QDP".
bool find_data_file(const std::string& name, char (&path)[PATH_MAX], LineDisplay& line) {
    if (has_drive(name) && !dos_path(name.c_str(), path)) {
        line.error(name + ": drive " + name.substr(0, 2) + " is not mapped (--drive " + name.substr(0, 1) + "=DIR)");
        return false;
    }
    if (existing_input_path(name, path)) return true;
    if (!has_extension(name, ".QDL") && !has_extension(name, ".QDP"))
        for (const char* extension : {".QDL", ".QDP"})
            if (existing_input_path(name + extension, path)) return true;
    line.error(name + ": " + MSG_NOT_FOUND);
    return false;
}

// Loads a data file's content, of the format its name says, else its version word.
int load_data_content(const std::string& name, const char* path, const std::string& bytes, LineDisplay& line) {
    const std::span<const uint8_t> head(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size() < 2 ? bytes.size() : 2);
    const bool standard_format = has_extension(path, ".QDP") ||
                                 (!has_extension(path, ".QDL") && data_file_version(head) == DATA_VERSION_STANDARD);
    // fmemopen takes no empty buffer on every system: an empty file is read from a byte
    // it is not given.
    static char none = 0;
    std::FILE* f = fmemopen(bytes.empty() ? &none : const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (f == nullptr) {
        line.error(shown(name) + ": " + std::strerror(errno));
        return EXIT_FILE_ERROR;
    }
    const std::string named = shown(name);
    LoadExtent extent = LoadExtent::WHOLE;
    const int16_t result = standard_format ? load_standard_format(f, named.c_str(), &extent)
                                           : load_current_format(f, named.c_str(), &extent);
    std::fclose(f);
    // The screens show what a cut file held and warn; a job would go on with start values
    // where the file stopped, and program or convert them as the customisation.
    if (result == -1 && extent != LoadExtent::WHOLE) {
        line.error(named + (extent == LoadExtent::CUT_SHORT ? ": the data file is cut short" : ": the data file holds no data") +
                   "; a job takes only a whole one");
        return EXIT_FILE_ERROR;
    }
    if (result != -1) return EXIT_FILE_ERROR;
    note_data_file_hash(bytes);
    return EXIT_DONE;
}

// Writes the bytes to standard output; false with the reason shown.
bool write_standard_output(std::string_view bytes, LineDisplay& line) {
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0) return true;
    line.error(std::string("standard output: ") + std::strerror(errno != 0 ? errno : EIO));
    return false;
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

bool job_input_path(const std::string& name, char (&path)[PATH_MAX], LineDisplay& line) {
    if (is_standard_stream(name)) {
        std::strcpy(path, "-");
        return true;
    }
    if (existing_input_path(name, path)) return true;
    return job_path(name, path, line);  // not there: its open says so
}

bool is_stream_input(const char* path) {
    if (is_standard_stream(path)) return true;
    struct stat st {};
    return stat(path, &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

bool read_job_input(const std::string& name, const char* path, size_t limit, std::string& bytes, LineDisplay& line) {
    bytes.clear();
    if (is_standard_stream(name)) {
        if (isatty(STDIN_FILENO) != 0) {
            line.error(input_error(name, ENOTTY));
            return false;
        }
        if (read_all(STDIN_FILENO, limit, bytes)) return true;
        line.error(input_error(name, errno));
        return false;
    }
    const int fd = open_input(path);
    if (fd < 0) {
        line.error(input_error(name, errno));
        return false;
    }
    const bool read = read_all(fd, limit, bytes);
    const int error = errno;
    ::close(fd);
    if (!read) line.error(input_error(name, error));
    return read;
}

int load_job_data_file(const std::string& name, LineDisplay& line) {
    char path[PATH_MAX] = "-";
    if (!is_standard_stream(name) && !find_data_file(name, path, line)) return EXIT_FILE_ERROR;
    std::string bytes;
    if (!read_job_input(name, path, DATA_FILE_MAX, bytes, line)) return EXIT_FILE_ERROR;
    return load_data_content(name, path, bytes, line);
}

int load_job_operand(const std::string& name, ImageFormat format, ImageBytes& image, bool& is_image, LineDisplay& line) {
    is_image = false;
    char path[PATH_MAX] = "-";
    if (!is_standard_stream(name)) {
        // A name that is no image file's is a data file's, found as the File Page finds it.
        const bool found = format == IMAGE_FORMAT_NONE ? find_data_file(name, path, line) : job_input_path(name, path, line);
        if (!found) return EXIT_FILE_ERROR;
    }
    std::string bytes;
    if (!read_job_input(name, path, DATA_FILE_MAX, bytes, line)) return EXIT_FILE_ERROR;
    // A stream has no extension to tell: its content does.
    if (format == IMAGE_FORMAT_NONE && is_stream_input(path)) format = image_format_of_content(bytes);
    if (format == IMAGE_FORMAT_NONE) return load_data_content(name, path, bytes, line);
    std::string reason;
    if (!parse_image_content(bytes, format, image, reason)) {
        line.error(shown(name) + ": " + reason);
        return EXIT_FILE_ERROR;
    }
    is_image = true;
    return EXIT_DONE;
}

bool job_input_image_format(const CliArgs& args, const std::string& name, ImageFormat& format, LineDisplay& line) {
    format = image_format_for(args, name);
    if (format != IMAGE_FORMAT_NONE || is_stream_input(name.c_str())) return true;
    line.error(name + ": an image file ends in .bin or .hex, or give --format bin|hex");
    return false;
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

bool job_output_path(const std::string& name, bool replace, char (&path)[PATH_MAX], LineDisplay& line, bool text) {
    if (is_standard_stream(name)) {
        std::strcpy(path, "-");
        // Bytes on a terminal are no file and can upset it.
        if (text || isatty(STDOUT_FILENO) == 0) return true;
        line.error("standard output is a terminal: the file is binary; send it through a pipe or name a file");
        return false;
    }
    if (!job_path(name, path, line)) return false;
    std::string refusal = existing_output_refusal(path, replace);
    if (refusal.empty()) return true;
    line.error(refusal);
    return false;
}

int read_job_image_file(const std::string& name, ImageFormat format, ImageBytes& image, LineDisplay& line) {
    char path[PATH_MAX];
    if (!job_input_path(name, path, line)) return EXIT_FILE_ERROR;
    std::string bytes;
    if (!read_job_input(name, path, IMAGE_FILE_MAX, bytes, line)) return EXIT_FILE_ERROR;
    std::string reason;
    if (format == IMAGE_FORMAT_NONE && image_format_of_content(bytes) == IMAGE_FORMAT_NONE)
        reason = "neither Intel HEX nor the 256 or 512 bytes of an image";
    else if (parse_image_content(bytes, format, image, reason))
        return EXIT_DONE;
    line.error(shown(name) + ": " + reason);
    return EXIT_FILE_ERROR;
}

bool write_job_image_file(const char* path, ImageFormat format, const uint8_t* bytes, int size, bool replace,
                          LineDisplay& line) {
    if (is_standard_stream(path)) return write_standard_output(image_file_content(format, bytes, size), line);
    std::string error;
    if (write_image_file(path, format, bytes, size, replace, error)) return true;
    line.error(error);
    return false;
}

int save_job_data_file(const std::string& name, const char* path, bool force, LineDisplay& line, bool named) {
    if (is_standard_stream(path)) {
        char* buffer = nullptr;
        size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        if (out == nullptr) {
            line.error(std::string("standard output: ") + std::strerror(errno));
            return EXIT_FILE_ERROR;
        }
        const int16_t saved = save_current_format(out);
        std::fclose(out);
        const std::string bytes(buffer, size);
        std::free(buffer);
        if (saved != -1 || !write_standard_output(bytes, line)) return EXIT_FILE_ERROR;
        note_data_file_hash(bytes);
        return EXIT_DONE;
    }
    if (!named) name_the_data_file(name);
    const bool yes = line.yes();
    const char* by = line.yes_by();
    line.set_yes(force, "--force");
    const int16_t saved = save_current_format(path);
    line.set_yes(yes, by);
    if (saved != -1) return EXIT_FILE_ERROR;
    // An upload's line names what it saved.
    std::string bytes;
    if (const int fd = ::open(path, O_RDONLY | O_CLOEXEC); fd >= 0) {
        if (read_all(fd, DATA_FILE_MAX, bytes)) note_data_file_hash(bytes);
        ::close(fd);
    }
    return EXIT_DONE;
}

ImageFormat job_image_format(const CliArgs& args, const std::string& name, LineDisplay& line) {
    const ImageFormat format = image_format_for(args, name);
    if (format != IMAGE_FORMAT_NONE) return format;
    if (is_standard_stream(name))
        line.error("standard output: give --format bin or --format hex");
    else
        line.error(name + ": an image file ends in .bin or .hex, or give --format bin|hex");
    return format;
}

}  // namespace quillon
