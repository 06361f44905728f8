#include "files/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/stop_signals.h"

namespace quillon {

namespace {

// Makes the directory entry of a rename durable; a failure here leaves a complete file
// under one of the two names, so it is not reported.
void sync_directory(int dir) {
    const int fd = openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// ".<base>.XXXXXX", the name dos_create_in gives a temporary file of that target.
bool is_temporary_name_of(std::string_view entry, std::string_view base) {
    if (entry.size() != base.size() + 8 || entry[0] != '.' || entry.substr(1, base.size()) != base ||
        entry[base.size() + 1] != '.')
        return false;
    for (const char c : entry.substr(base.size() + 2))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// A save killed before its rename leaves its temporary file. Ours are the regular files
// of that name of our own user with no second name; one that a running save holds locked
// is not left over.
void remove_leftovers_of(const FilePlace& target) {
    const int list = openat(target.dir(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (list < 0) return;
    DIR* d = fdopendir(list);
    if (d == nullptr) {
        close(list);
        return;
    }
    const std::string_view base = target.name();
    while (const dirent* e = readdir(d)) {
        if (!is_temporary_name_of(e->d_name, base)) continue;
        const int fd = openat(dirfd(d), e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        struct stat now {};
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_nlink == 1 &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dirfd(d), e->d_name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_ino == st.st_ino &&
            now.st_dev == st.st_dev)
            unlinkat(dirfd(d), e->d_name, 0);
        close(fd);
    }
    closedir(d);
}

}  // namespace

bool names_special_file(const char* name) {
    struct stat st {};
    return stat(name, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

ReplacementFile::ReplacementFile(const char* target) {
    // Saving through a symbolic link replaces the file it names, not the link: the walk
    // ends in the directory of the file the link leads to, where the rule lets it go.
    if (!find_file_place(target, place_, failure_)) return;
    struct stat st {};
    const bool exists = fstatat(place_.dir(), place_.name(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISDIR(st.st_mode)) {
        fail(EISDIR);
        return;
    }
    if (exists && !S_ISREG(st.st_mode)) {
        fail(EINVAL);  // a rename would put a plain file where a device or pipe was
        return;
    }
    if (exists && faccessat(place_.dir(), place_.name(), W_OK, 0) != 0) {
        const int error = errno;
        if (is_device_error(error)) critical_error_flag() = -1;
        fail(error);
        return;
    }

    remove_leftovers_of(place_);
    {
        // A signal that ends the program removes the file; none comes before it knows it.
        const EndingSignalsBlocked blocked;
        file_ = dos_create_in(place_.dir(), place_.name(), std::span<char>(temp_));
        if (file_ != nullptr) at_stop_ = remove_at_stop(place_.dir(), temp_);
    }
    if (file_ == nullptr) {
        fail(errno);
        return;
    }
    // Held until the rename, so that another save of the same name does not take this
    // file for a leftover.
    flock(fileno(file_), LOCK_EX | LOCK_NB);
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

void ReplacementFile::fail(int error) {
    failure_ = PathFailure{std::strerror(error)};
    errno = error;
}

void ReplacementFile::discard() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
    const EndingSignalsBlocked blocked;
    unlinkat(place_.dir(), temp_, 0);
    forget_at_stop(at_stop_);
}

bool ReplacementFile::commit() {
    if (file_ == nullptr) return false;
    errno = 0;
    const bool written = std::fflush(file_) == 0 && std::ferror(file_) == 0 && fsync(fileno(file_)) == 0;
    int error = errno;
    const int lock = dup(fileno(file_));  // keeps the lock past the close, up to the rename
    const bool closed = std::fclose(file_) == 0;
    if (written && !closed) error = errno;
    file_ = nullptr;
    bool renamed;
    {
        const EndingSignalsBlocked blocked;
        renamed = written && closed && lock >= 0 && renameat(place_.dir(), temp_, place_.dir(), place_.name()) == 0;
        if (written && closed && !renamed) error = errno;
        if (!renamed) unlinkat(place_.dir(), temp_, 0);
        forget_at_stop(at_stop_);
    }
    if (lock >= 0) close(lock);
    if (!renamed) {
        fail(error != 0 ? error : EIO);
        return false;
    }
    sync_directory(place_.dir());
    return true;
}

}  // namespace quillon
