#include "files/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>

#include "platform/dos_files.h"

namespace quillon {

namespace {

// Makes the directory entry of a rename durable; a failure here leaves a complete file
// under one of the two names, so it is not reported.
void sync_directory_of(const char* path) {
    char dir[PATH_MAX];
    std::snprintf(dir, sizeof dir, "%s", path);
    char* slash = std::strrchr(dir, '/');
    if (slash == nullptr)
        std::snprintf(dir, sizeof dir, ".");
    else if (slash == dir)
        slash[1] = '\0';
    else
        *slash = '\0';
    const int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

}  // namespace

ReplacementFile::ReplacementFile(const char* target) {
    if (std::snprintf(target_, sizeof target_, "%s", target) >= static_cast<int>(sizeof target_)) {
        errno = ENAMETOOLONG;
        return;
    }
    // Saving through a symbolic link replaces the file it names, not the link.
    struct stat st {};
    if (lstat(target_, &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(target, resolved) != nullptr) std::snprintf(target_, sizeof target_, "%s", resolved);
    }
    const bool exists = stat(target_, &st) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        errno = EISDIR;
        return;
    }
    if (exists && access(target_, W_OK) != 0) {
        if (is_device_error(errno)) critical_error_flag() = -1;
        return;
    }

    file_ = dos_create_beside(target_, std::span<char>(temp_));
    if (file_ == nullptr) return;
    // The new file gets the old one's mode and owner, or what creating it would give.
    if (exists) {
        fchmod(fileno(file_), st.st_mode & 07777);
        if (fchown(fileno(file_), st.st_uid, st.st_gid) != 0) errno = 0;  // not ours to give away
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(fileno(file_), 0666 & ~mask);
    }
}

ReplacementFile::~ReplacementFile() { discard(); }

void ReplacementFile::discard() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
    unlink(temp_);
}

bool ReplacementFile::commit() {
    if (file_ == nullptr) return false;
    const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0 && fsync(fileno(file_)) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!written || !closed || std::rename(temp_, target_) != 0) {
        unlink(temp_);
        return false;
    }
    sync_directory_of(target_);
    return true;
}

}  // namespace quillon
