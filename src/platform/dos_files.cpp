#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace quillon {

namespace {

int16_t critical_error = 0;

std::FILE* note_failure(std::FILE* f) {
    if (f == nullptr && is_device_error(errno)) critical_error = -1;
    return f;
}

}  // namespace

int16_t& critical_error_flag() { return critical_error; }

bool is_device_error(int err) {
    switch (err) {
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case EROFS:
        return true;
    default:
        return false;
    }
}

std::FILE* dos_open(const char* name, DosOpenMode mode) {
    if (mode == DOS_CREATE) return note_failure(std::fopen(name, "wb"));
    // Not blocking in the open, so that a pipe without a writer cannot hang the program.
    // Only a regular file is read (a symbolic link leads to what it names): a pipe or a
    // device could keep the reader waiting for good, and a directory is no file.
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return note_failure(nullptr);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return nullptr;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, "rb");
    if (f == nullptr) close(fd);
    return note_failure(f);
}

std::FILE* dos_create_beside(const char* target, std::span<char> path) {
    // "<dir>/.<name>.XXXXXX": hidden, and in the same directory so that a rename can
    // later put it in the target's place in one step.
    const char* slash = std::strrchr(target, '/');
    const size_t dir_len = slash != nullptr ? static_cast<size_t>(slash - target) + 1 : 0;
    const char* base = target + dir_len;
    const size_t needed = dir_len + 1 + std::strlen(base) + 8;
    if (needed > path.size()) {
        errno = ENAMETOOLONG;
        return nullptr;
    }
    std::memcpy(path.data(), target, dir_len);
    std::snprintf(path.data() + dir_len, path.size() - dir_len, ".%s.XXXXXX", base);
    const int fd = mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return note_failure(nullptr);
    std::FILE* f = fdopen(fd, "wb");
    if (f == nullptr) {
        const int err = errno;
        close(fd);
        unlink(path.data());
        errno = err;
    }
    return note_failure(f);
}

}  // namespace quillon
