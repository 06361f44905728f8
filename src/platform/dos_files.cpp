#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

std::FILE* dos_create_in(int dir, const char* base, std::span<char> name) {
    // Hidden, and in the target's own directory so that a rename can later put it in the
    // target's place in one step.
    static constexpr char LETTERS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int SUFFIX = 6;
    if (std::strlen(base) + 2 + SUFFIX + 1 > name.size()) {
        errno = ENAMETOOLONG;
        return nullptr;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[SUFFIX];
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return note_failure(nullptr);
        char suffix[SUFFIX + 1];
        for (int i = 0; i < SUFFIX; ++i) suffix[i] = LETTERS[random[i] % (sizeof LETTERS - 1)];
        suffix[SUFFIX] = '\0';
        std::snprintf(name.data(), name.size(), ".%s.%s", base, suffix);
        const int fd = openat(dir, name.data(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return note_failure(nullptr);
        std::FILE* f = fdopen(fd, "wb");
        if (f == nullptr) {
            const int err = errno;
            close(fd);
            unlinkat(dir, name.data(), 0);
            errno = err;
        }
        return note_failure(f);
    }
    errno = EEXIST;
    return nullptr;
}

}  // namespace quillon
