/*
 * Reaches the printer ports' control registers through a replaceable set of system calls, and
 * reads from the kernel's text files where the ports are. DirectPortIo::open() settles on one way
 * in for its whole list of registers, ioperm first and /dev/port second, and records it in
 * access_; read() and write() then pick their call by that field. Until open() has succeeded,
 * reads give 0xFF and writes do nothing.
 */
#include "platform/port_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/parallel_port.h"

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define QUILLON_HAVE_PORT_IO 1
#endif

namespace quillon {

#ifdef QUILLON_HAVE_PORT_IO
int PortIoCalls::ioperm(unsigned long from, unsigned long count, int on) {
    return ::ioperm(from, count, on);
}
uint8_t PortIoCalls::inb(uint16_t port) { return ::inb(port); }
void PortIoCalls::outb(uint8_t value, uint16_t port) { ::outb(value, port); }
#else
// Failing here sends DirectPortIo::open() on to /dev/port, so the inb and outb stubs below are not
// reached through it.
int PortIoCalls::ioperm(unsigned long, unsigned long, int) {
    errno = ENOSYS;
    return -1;
}
uint8_t PortIoCalls::inb(uint16_t) { return 0xFF; }
void PortIoCalls::outb(uint8_t, uint16_t) {}
#endif

int PortIoCalls::open(const char* path, int flags) { return ::open(path, flags); }
ssize_t PortIoCalls::pread(int fd, void* buffer, size_t count, off_t offset) {
    return ::pread(fd, buffer, count, offset);
}
ssize_t PortIoCalls::pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    return ::pwrite(fd, buffer, count, offset);
}
int PortIoCalls::close(int fd) { return ::close(fd); }

PortIoCalls& system_port_io_calls() {
    static PortIoCalls calls;
    return calls;
}

bool DirectPortIo::reached(uint16_t addr) const {
    for (uint16_t port : controls_)
        if (port == addr) return true;
    return false;
}

DirectPortIo::~DirectPortIo() { close(); }

// Gives back whatever access_ and fd_ say is held and resets both, so calling it again does no
// harm. The destructor comes through here, so the object behind calls_ must outlive this one.
void DirectPortIo::close() {
    if (access_ == Access::IOPERM)
        for (uint16_t port : controls_) calls_.ioperm(port, 1, 0);
    if (fd_ >= 0) calls_.close(fd_);
    fd_ = -1;
    access_ = Access::NONE;
}

bool DirectPortIo::open(char* error, size_t size) {
    close();
    int ioperm_errno = 0;
    size_t granted = 0;
    for (; granted < controls_.size(); ++granted) {
        if (calls_.ioperm(controls_[granted], 1, 1) != 0) {
            // Kept at once, because the calls that follow can overwrite errno before the message
            // is built.
            ioperm_errno = errno;
            break;
        }
    }
    if (granted == controls_.size()) {
        access_ = Access::IOPERM;
        return true;
    }
    // One refusal rules out ioperm for the whole list. With three registers and the third refused,
    // granted is 2, and the first two are given back before /dev/port is tried.
    for (size_t i = 0; i < granted; ++i) calls_.ioperm(controls_[i], 1, 0);

    fd_ = calls_.open("/dev/port", O_RDWR | O_CLOEXEC);
    if (fd_ >= 0) {
        access_ = Access::DEV_PORT;
        return true;
    }
    std::snprintf(error, size,
                  "no access to the printer ports (ioperm: %s; /dev/port: %s); "
                  "needs root or CAP_SYS_RAWIO, and no kernel lockdown",
                  std::strerror(ioperm_errno), std::strerror(errno));
    return false;
}

const char* DirectPortIo::access_name() const {
    switch (access_) {
    case Access::IOPERM: return "direct port I/O";
    case Access::DEV_PORT: return "/dev/port";
    case Access::NONE: break;
    }
    return "no access";
}

void DirectPortIo::write(uint16_t addr, uint8_t value) {
    if (!reached(addr)) return;
    if (access_ == Access::IOPERM) {
        calls_.outb(value, addr);
    } else if (access_ == Access::DEV_PORT) {
        // A failed write shows up on the next read of the lines.
        (void)calls_.pwrite(fd_, &value, 1, addr);
    }
}

uint8_t DirectPortIo::read(uint16_t addr) {
    if (!reached(addr)) return 0xFF;
    if (access_ == Access::IOPERM) return calls_.inb(addr);
    uint8_t value = 0xFF;
    // In /dev/port the file offset is the port number, so the register at 0x37A is the one byte at
    // offset 0x37A. A failed or empty read gives 0xFF, the same as an address that is not reached.
    if (access_ != Access::DEV_PORT || calls_.pread(fd_, &value, 1, addr) != 1) return 0xFF;
    return value;
}

bool kernel_lists_parallel_port(const char* ioports) {
    std::FILE* file = std::fopen(ioports, "re");
    if (file == nullptr) return false;
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file) != nullptr)
        found = std::strstr(line, "parport") != nullptr;
    std::fclose(file);
    return found;
}

std::vector<uint16_t> kernel_parallel_port_bases(const char* parport_dir) {
    std::vector<std::pair<unsigned long, uint16_t>> found;  // (N of parportN, base)
    DIR* dir = ::opendir(parport_dir);
    if (dir == nullptr) return {};
    while (const dirent* entry = ::readdir(dir)) {
        // parportN only: "default" holds the driver's settings, not a port.
        const char* name = entry->d_name;
        if (std::strncmp(name, "parport", 7) != 0 || name[7] < '0' || name[7] > '9') continue;
        char* end = nullptr;
        const unsigned long number = std::strtoul(name + 7, &end, 10);
        // The digits must run to the end of the name: parport1 passes, parport1a does not.
        if (*end != '\0') continue;
        char path[PATH_MAX];
        std::snprintf(path, sizeof path, "%s/%s/base-addr", parport_dir, name);
        std::FILE* file = std::fopen(path, "re");
        if (file == nullptr) continue;
        // "888\t1912": the base and the ECP registers' base, in decimal.
        char text[64] = "";
        const bool read = std::fgets(text, sizeof text, file) != nullptr;
        std::fclose(file);
        if (!read) continue;
        errno = 0;
        const unsigned long base = std::strtoul(text, &end, 10);
        // strtoul stops at the tab, so only the first number counts. The upper limit is 0xFFFF - 2
        // = 0xFFFD, which keeps base + LPT_CONTROL_OFFSET within 16 bits: 888 (0x378) leads to
        // 0x37A.
        if (end == text || errno != 0 || base == 0 || base > 0xFFFF - LPT_CONTROL_OFFSET) continue;
        found.emplace_back(number, static_cast<uint16_t>(base));
    }
    ::closedir(dir);
    // readdir gives no fixed order. The pairs sort by N as a number, so parport2 comes before
    // parport10, which a sort by name would reverse.
    std::sort(found.begin(), found.end());
    std::vector<uint16_t> bases;
    for (const auto& [number, base] : found) bases.push_back(base);
    return bases;
}

}  // namespace quillon
