#include "radio/radio_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "radio/link/eeprom_link.h"

namespace quillon {

namespace {

std::string backup_dir;

// mkdir -p: each missing directory on the way is made.
bool make_directories(const std::string& dir) {
    for (size_t at = dir.find('/', 1);; at = dir.find('/', at + 1)) {
        const std::string part = dir.substr(0, at);
        if (!part.empty() && ::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (at == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(dir.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool write_all(int fd, const uint8_t* bytes, size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

// True when the file holds exactly these bytes.
bool holds(const char* name, const uint8_t* bytes, size_t count) {
    const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t file[EEPROM_IMAGE_SIZE + 1];
    size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, file + got, sizeof file - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
        if (got == sizeof file) break;
    }
    ::close(fd);
    return got == count && std::memcmp(file, bytes, count) == 0;
}

}  // namespace

bool read_radio_content(RadioContent& content, bool block1_found) {
    content.size = 0;
    if (eeprom_read_block(content.bytes.data(), EEPROM_BLOCK0) != BlockRead::READ) return false;
    switch (eeprom_read_block(content.bytes.data() + EEPROM_BLOCK_SIZE, EEPROM_BLOCK1)) {
    case BlockRead::READ:
        content.size = EEPROM_IMAGE_SIZE;
        return true;
    case BlockRead::ABSENT:
        if (block1_found) return false;
        content.size = EEPROM_BLOCK_SIZE;
        report_no_transfer(EEPROM_BLOCK_SIZE, TRANSFER_READ);
        return true;
    case BlockRead::FAILED:
        break;
    }
    return false;
}

void backup_file_name(const RadioContent& content, const DateTime& when, char* out, size_t size) {
    std::snprintf(out, size, "radio-%s-%04d%02d%02d-%02d%02d%02d.bin", serial_text(serial_of(content.bytes)).c_str(),
                  when.year, when.month, when.day, when.hour, when.minute, when.second);
}

namespace {

enum class Saved { WRITTEN, TAKEN, FAILED };

// TAKEN: a file of that name holds other bytes.
Saved save_backup(const RadioContent& content, const char* name) {
    const auto count = static_cast<size_t>(content.size);
    if (count == 0) return Saved::FAILED;
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno != EEXIST) return Saved::FAILED;
        return holds(name, content.bytes.data(), count) ? Saved::WRITTEN : Saved::TAKEN;
    }
    bool ok = write_all(fd, content.bytes.data(), count);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(name);  // ours: created by the open above
    return ok ? Saved::WRITTEN : Saved::FAILED;
}

}  // namespace

bool save_radio_backup(const RadioContent& content, const char* name) {
    return save_backup(content, name) == Saved::WRITTEN;
}

bool set_backup_directory(const std::string& dir, char* error, size_t size) {
    if (!dir.empty() && !make_directories(dir)) {
        std::snprintf(error, size, "--backup-dir: cannot make the directory %s: %s", dir.c_str(),
                      errno != 0 ? std::strerror(errno) : "not a directory");
        return false;
    }
    backup_dir = dir;
    return true;
}

const std::string& backup_directory() { return backup_dir; }

bool back_up_radio(RadioContent& content, std::string& path, bool block1_found) {
    path.clear();
    if (!read_radio_content(content, block1_found)) return false;
    char name[64];
    backup_file_name(content, clock().local_time(), name, sizeof name);
    const std::string base =
        (backup_dir.empty() ? std::string(name) : backup_dir + (backup_dir.back() == '/' ? "" : "/") + name);
    // The directory may have gone since the start (a removable disk, a clean-up).
    if (!backup_dir.empty() && !make_directories(backup_dir)) return false;
    // Two backups of one serial number in one second (two benches on one directory, jobs
    // on a clock that does not sleep) both stand: the later takes the next free number.
    const std::string stem = base.substr(0, base.size() - 4);  // less ".bin"
    for (int n = 1; n <= 99; ++n) {
        path = n == 1 ? base : stem + "-" + std::to_string(n) + ".bin";
        const Saved saved = save_backup(content, path.c_str());
        if (saved != Saved::TAKEN) return saved == Saved::WRITTEN;
    }
    return false;
}

}  // namespace quillon
