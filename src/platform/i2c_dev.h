// The Linux i2c-dev interface (/dev/i2c-N) as an I2cAdapter: every transfer is one
// I2C_RDWR ioctl of one message.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/i2c_adapter.h"

namespace quillon {

// The system calls i2c-dev needs, apart so that tests can stand in for the kernel.
// Each returns what the call returns and sets errno the same way.
class I2cDevCalls {
public:
    virtual ~I2cDevCalls() = default;
    virtual int open(const char* path, int flags);
    virtual int ioctl(int fd, unsigned long request, void* arg);
    virtual int close(int fd);
};

I2cDevCalls& system_i2c_dev_calls();

class I2cDev : public I2cAdapter {
public:
    explicit I2cDev(I2cDevCalls& calls = system_i2c_dev_calls()) : calls_(calls) {}
    ~I2cDev() override;
    I2cDev(const I2cDev&) = delete;
    I2cDev& operator=(const I2cDev&) = delete;

    // Opens the adapter and checks that it does plain I2C transfers; false with a
    // one-line reason in error otherwise.
    bool open(const char* path, char* error, size_t size);
    bool is_open() const { return fd_ >= 0; }

    int write(uint8_t address, const uint8_t* bytes, uint16_t count) override;
    int read(uint8_t address, uint8_t* bytes, uint16_t count) override;

private:
    int transfer(uint8_t address, uint16_t flags, uint8_t* bytes, uint16_t count);

    I2cDevCalls& calls_;
    int fd_ = -1;
};

}  // namespace quillon
