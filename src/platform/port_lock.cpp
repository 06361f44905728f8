#include "platform/port_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace quillon {

namespace {

constexpr size_t NAME_KEEP = 160;  // well inside a file name's 255 bytes, hash and ".lock" added

uint32_t fnv1a(std::string_view text) {
    uint32_t h = 2166136261u;
    for (const char c : text) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

bool usable_dir(const char* path) {
    struct stat st {};
    return path != nullptr && path[0] == '/' && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(path, W_OK | X_OK) == 0;
}

std::string read_text(const char* path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pid a lock file of ours carries, when the locks list does not say.
pid_t pid_in_file(int fd) {
    char text[24] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return 0;
    const long pid = std::strtol(text, nullptr, 10);
    return pid > 0 ? static_cast<pid_t>(pid) : 0;
}

}  // namespace

PortLock::Result PortLock::take(const std::string& path, bool create, pid_t& holder_pid, char* error, size_t size) {
    release();
    holder_pid = 0;
    // In the lock directories, which every user shares, no link is followed; nothing but a
    // regular file is ever used, and an existing one is opened without emptying it.
    const int base = O_CLOEXEC | O_NONBLOCK | (create ? O_NOFOLLOW : 0);
    int fd = ::open(path.c_str(), base | (create ? O_RDWR | O_CREAT : O_RDONLY), 0644);
    if (fd < 0 && create && errno == EACCES) fd = ::open(path.c_str(), base | O_RDONLY);
    if (fd < 0) {
        std::snprintf(error, size, "cannot open the lock file %s: %s", path.c_str(), std::strerror(errno));
        return Result::FAILED;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        std::snprintf(error, size, "the lock file %s is not a regular file", path.c_str());
        return Result::FAILED;
    }
    // A lock file gets the pid written into it: only one that is ours alone. Another user's
    // file, or a second name of some other file (a hard link planted in the shared
    // directory), is left as it is.
    if (create && st.st_uid != ::geteuid()) {
        ::close(fd);
        std::snprintf(error, size, "the lock file %s belongs to another user (uid %u), so it is not used", path.c_str(),
                      static_cast<unsigned>(st.st_uid));
        return Result::FAILED;
    }
    if (create && st.st_nlink != 1) {
        ::close(fd);
        std::snprintf(error, size, "the lock file %s has %lu names (hard links), so it is not used", path.c_str(),
                      static_cast<unsigned long>(st.st_nlink));
        return Result::FAILED;
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int e = errno;
        if (e == EWOULDBLOCK) {
            holder_pid = flock_holder(read_text("/proc/locks"), st.st_dev, st.st_ino);
            if (holder_pid == 0 && create) holder_pid = pid_in_file(fd);
            ::close(fd);
            return Result::IN_USE;
        }
        ::close(fd);
        std::snprintf(error, size, "cannot lock %s: %s", path.c_str(), std::strerror(e));
        return Result::FAILED;
    }
    if (create && (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR) {
        char pid[24];
        const int n = std::snprintf(pid, sizeof pid, "%ld\n", static_cast<long>(::getpid()));
        if (::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid, static_cast<size_t>(n), 0) != n) {
            // Only a note for people: the lock itself is what counts.
        }
    }
    fd_ = fd;
    return Result::TAKEN;
}

void PortLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::string port_lock_name(std::string_view port) {
    std::string name = "quillon-";
    bool altered = false;
    size_t i = 0;
    while (i < port.size() && port[i] == '/') ++i;
    for (; i < port.size(); ++i) {
        const char c = port[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        if (c == '/') {
            name += '-';
        } else if (plain) {
            name += c;
        } else {
            name += '_';
            altered = true;
        }
    }
    if (name.size() > NAME_KEEP) {
        name.resize(NAME_KEEP);
        altered = true;
    }
    if (altered) {
        char hash[16];
        std::snprintf(hash, sizeof hash, "-%08x", fnv1a(port));
        name += hash;
    }
    return name + ".lock";
}

std::string lock_directory(const char* run_lock, const char* xdg_runtime_dir, const char* tmp_dir) {
    if (usable_dir(run_lock)) return run_lock;
    if (xdg_runtime_dir == nullptr) xdg_runtime_dir = std::getenv("XDG_RUNTIME_DIR");
    if (usable_dir(xdg_runtime_dir)) return xdg_runtime_dir;
    if (tmp_dir == nullptr) tmp_dir = std::getenv("TMPDIR");
    if (!usable_dir(tmp_dir)) tmp_dir = "/tmp";
    const std::string own = std::string(tmp_dir) + "/quillon-" + std::to_string(::getuid());
    ::mkdir(own.c_str(), 0700);
    // Someone else's directory, or a link planted there, is not ours to use.
    struct stat st {};
    if (::lstat(own.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 0077) != 0)
        return {};
    return own;
}

pid_t flock_holder(std::string_view proc_locks, dev_t device, ino_t inode) {
    std::istringstream in{std::string(proc_locks)};
    std::string line;
    while (std::getline(in, line)) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; waiting locks carry "->".
        std::istringstream fields(line);
        std::string id, kind, mode, access, where;
        long pid = 0;
        if (!(fields >> id >> kind) || kind != "FLOCK") continue;
        if (!(fields >> mode >> access >> pid >> where)) continue;
        unsigned major_no = 0, minor_no = 0;
        unsigned long long ino = 0;
        if (std::sscanf(where.c_str(), "%x:%x:%llu", &major_no, &minor_no, &ino) != 3) continue;
        if (major_no == major(device) && minor_no == minor(device) && ino == inode && pid > 0)
            return static_cast<pid_t>(pid);
    }
    return 0;
}

void port_in_use_message(pid_t holder_pid, char* out, size_t size) {
    if (holder_pid > 0)
        std::snprintf(out, size, "Radio port in use by another program (pid %ld)", static_cast<long>(holder_pid));
    else
        std::snprintf(out, size, "Radio port in use by another program");
}

}  // namespace quillon
