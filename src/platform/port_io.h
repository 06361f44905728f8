// The printer ports' control registers reached for real: direct port I/O (ioperm, inb,
// outb) where the kernel grants it, else one pread/pwrite of /dev/port per access.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/control_port.h"
#include "platform/parallel_port.h"

namespace quillon {

// The system calls port access needs, apart so that tests can stand in for the kernel.
// Each returns what the call returns and sets errno the same way; ioperm fails with
// ENOSYS where the machine has no port I/O.
class PortIoCalls {
public:
    virtual ~PortIoCalls() = default;
    virtual int ioperm(unsigned long from, unsigned long count, int on);
    virtual uint8_t inb(uint16_t port);
    virtual void outb(uint8_t value, uint16_t port);
    virtual int open(const char* path, int flags);
    virtual ssize_t pread(int fd, void* buffer, size_t count, off_t offset);
    virtual ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset);
    virtual int close(int fd);
};

PortIoCalls& system_port_io_calls();

class DirectPortIo : public ControlPort {
public:
    enum class Access { NONE, IOPERM, DEV_PORT };

    // controls: the control registers (base + 2) reached, at most MAX_RADIO_PORTS.
    explicit DirectPortIo(PortIoCalls& calls = system_port_io_calls(), std::span<const uint16_t> controls = RADIO_PORTS)
        : calls_(calls), controls_(controls.begin(), controls.end()) {}
    ~DirectPortIo() override;
    DirectPortIo(const DirectPortIo&) = delete;
    DirectPortIo& operator=(const DirectPortIo&) = delete;

    // Gains access to the control registers; false with a one-line reason (what was
    // refused, and what is needed) in error when neither way is open.
    bool open(char* error, size_t size);
    Access access() const { return access_; }
    const char* access_name() const;
    std::span<const uint16_t> controls() const { return controls_; }

    // Only the control registers given are reached; any other address reads 0xFF, as
    // where no port answers, and takes no writes.
    void write(uint16_t addr, uint8_t value) override;
    uint8_t read(uint16_t addr) override;

private:
    void close();
    bool reached(uint16_t addr) const;

    PortIoCalls& calls_;
    std::vector<uint16_t> controls_;
    Access access_ = Access::NONE;
    int fd_ = -1;
};

// True when the kernel lists a parallel port among its I/O regions (a "parport" line in
// /proc/ioports, or the file given).
bool kernel_lists_parallel_port(const char* ioports = "/proc/ioports");

// The base addresses of the parallel ports the kernel's parport driver lists
// (parport_dir/parportN/base-addr, in the order of N), as they stand; those it does not
// list, or that hold no I/O address, are left out.
std::vector<uint16_t> kernel_parallel_port_bases(const char* parport_dir = "/proc/sys/dev/parport");

}  // namespace quillon
