/*
 * Opens an I2C bus device and runs single transfers on it through replaceable system calls. The
 * descriptor is the state that ties the calls together: it stays set only when the adapter can
 * make plain transfers, and reads and writes share one helper that returns ENODEV without it.
 * Opening reports failure as text, transfers as errno values.
 */
#include "platform/i2c_dev.h"

#include <fcntl.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quillon {

int I2cDevCalls::open(const char* path, int flags) { return ::open(path, flags); }
int I2cDevCalls::ioctl(int fd, unsigned long request, void* arg) { return ::ioctl(fd, request, arg); }
int I2cDevCalls::close(int fd) { return ::close(fd); }

I2cDevCalls& system_i2c_dev_calls() {
    static I2cDevCalls calls;
    return calls;
}

I2cDev::~I2cDev() {
    if (fd_ >= 0) calls_.close(fd_);
}

bool I2cDev::open(const char* path, char* error, size_t size) {
    if (fd_ >= 0) calls_.close(fd_);
    fd_ = calls_.open(path, O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        std::snprintf(error, size, "cannot open %s: %s", path, std::strerror(errno));
        return false;
    }
    unsigned long funcs = 0;
    if (calls_.ioctl(fd_, I2C_FUNCS, &funcs) < 0) {
        std::snprintf(error, size, "%s is not an I2C adapter: %s", path, std::strerror(errno));
    } else if ((funcs & I2C_FUNC_I2C) == 0) {
        std::snprintf(error, size, "%s cannot make plain I2C transfers (SMBus only)", path);
    } else {
        return true;
    }
    // Closed only after the message is built, because close may change the errno the text is made
    // from. The -1 keeps the destructor from closing the descriptor a second time.
    calls_.close(fd_);
    fd_ = -1;
    return false;
}

int I2cDev::write(uint8_t address, const uint8_t* bytes, uint16_t count) {
    // The kernel wants a writable buffer even for a write; a transaction is at most 255
    // payload bytes.
    uint8_t buffer[256];
    if (count > sizeof buffer) return EINVAL;
    if (count > 0) std::memcpy(buffer, bytes, count);
    return transfer(address, 0, buffer, count);
}

int I2cDev::read(uint8_t address, uint8_t* bytes, uint16_t count) {
    return transfer(address, I2C_M_RD, bytes, count);
}

int I2cDev::transfer(uint8_t address, uint16_t flags, uint8_t* bytes, uint16_t count) {
    if (fd_ < 0) return ENODEV;
    i2c_msg message{};
    message.addr = address;
    message.flags = flags;
    message.len = count;
    message.buf = bytes;
    i2c_rdwr_ioctl_data data{};
    data.msgs = &message;
    data.nmsgs = 1;
    int result;
    // A signal can interrupt the ioctl, so the same message is then sent again. Success gives the
    // number of messages done, not 0, so only a negative result is an error.
    do {
        result = calls_.ioctl(fd_, I2C_RDWR, &data);
    } while (result < 0 && errno == EINTR);
    return result < 0 ? errno : 0;
}

}  // namespace quillon
