// One program per radio port: an exclusive flock, taken before the first bus access and
// held until the port is closed or the process ends (the kernel lets go of it then, even
// after a crash). Another program that wants the port learns who holds it.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon {

class PortLock {
public:
    enum class Result { TAKEN, IN_USE, FAILED };

    PortLock() = default;
    ~PortLock() { release(); }
    PortLock(const PortLock&) = delete;
    PortLock& operator=(const PortLock&) = delete;

    // Locks the file at path. With create, a lock file: made when missing, never through
    // a link, used only when it is a regular file of this user's with one name, and then
    // carrying the holder's pid for the curious; without, an existing file
    // (a simulated radio's image) is locked as it is. On IN_USE, holder_pid is the other program's pid, or 0 when it cannot
    // be found out; on FAILED, error says why.
    Result take(const std::string& path, bool create, pid_t& holder_pid, char* error, size_t size);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

// The lock file's name for a port, safe as one file name whatever the port's text holds:
// "quillon-" then the text with '/' as '-' and anything but letters, digits, '-', '_' and
// '.' as '_'; a text that had to be changed further or cut short gets a hash of the whole
// so that two ports never share a lock file.
std::string port_lock_name(std::string_view port);

// Where lock files go: /run/lock when it can be written, else $XDG_RUNTIME_DIR, else a
// directory of the user's own under the temporary directory (created, 0700). Arguments
// stand in for the system's in tests; empty when none can be used.
std::string lock_directory(const char* run_lock = "/run/lock", const char* xdg_runtime_dir = nullptr,
                           const char* tmp_dir = nullptr);

// The pid holding an flock on the file (device, inode) as /proc/locks lists it; 0 when
// none is listed.
pid_t flock_holder(std::string_view proc_locks, dev_t device, ino_t inode);

// "Radio port in use by another program (pid N)".
void port_in_use_message(pid_t holder_pid, char* out, size_t size);

}  // namespace quillon
