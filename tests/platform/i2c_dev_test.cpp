/*
 * Runs I2cDev against a scripted kernel that it receives through the I2cDevCalls interface, so no
 * adapter is needed. A test sets the errors, function mask and answer bytes first, then opens the
 * device and makes transfers, and finally reads back what the kernel recorded. Covered are the
 * reasons for refusing a device, the shape of each transfer, the error codes returned, the repeat
 * after EINTR and the closing of the descriptor.
 */
#include "platform/i2c_dev.h"

#include <gtest/gtest.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>

#include <cerrno>
#include <string>
#include <vector>

namespace quillon {
namespace {

// The kernel's side of i2c-dev, as far as the adapter uses it.
class FakeKernel : public I2cDevCalls {
public:
    // For both error fields 0 means the call succeeds; another value becomes errno and the call
    // returns -1.
    int open_errno = 0;
    int funcs_errno = 0;
    // Plain transfers need the I2C_FUNC_I2C bit; a mask without it makes open refuse the device.
    unsigned long funcs = I2C_FUNC_I2C | I2C_FUNC_SMBUS_EMUL;
    std::vector<int> rdwr_errnos;  // one per transfer, in order; 0 when used up
    struct Message {
        uint16_t addr, flags;
        std::vector<uint8_t> bytes;
    };
    std::vector<Message> messages;
    // Bytes given to every read from the first one on; a read longer than this gets zeros for the
    // rest.
    std::vector<uint8_t> answer;
    std::string opened;
    int closed = 0;

    int open(const char* path, int) override {
        opened = path;
        if (open_errno != 0) return fail(open_errno);
        // An arbitrary descriptor; ioctl and close expect the same number back.
        return 7;
    }
    int ioctl(int fd, unsigned long request, void* arg) override {
        EXPECT_EQ(fd, 7);
        if (request == I2C_FUNCS) {
            if (funcs_errno != 0) return fail(funcs_errno);
            *static_cast<unsigned long*>(arg) = funcs;
            return 0;
        }
        EXPECT_EQ(request, static_cast<unsigned long>(I2C_RDWR));
        auto* data = static_cast<i2c_rdwr_ioctl_data*>(arg);
        EXPECT_EQ(data->nmsgs, 1u);
        i2c_msg& m = data->msgs[0];
        // The error is taken before anything is recorded, so a failed attempt uses up one entry
        // and leaves no trace in messages.
        const int error = next_errno();
        if (error != 0) return fail(error);
        if ((m.flags & I2C_M_RD) != 0)
            for (uint16_t i = 0; i < m.len; ++i) m.buf[i] = i < answer.size() ? answer[i] : 0;
        // Copied after a read has been filled in, so the record holds the answer for reads and the
        // payload for writes. The copy is needed because the buffer belongs to the caller.
        messages.push_back({m.addr, m.flags, std::vector<uint8_t>(m.buf, m.buf + m.len)});
        // I2C_RDWR returns the number of messages carried out, here one.
        return 1;
    }
    int close(int fd) override {
        EXPECT_EQ(fd, 7);
        ++closed;
        return 0;
    }

private:
    static int fail(int error) {
        errno = error;
        return -1;
    }
    int next_errno() {
        if (rdwr_errnos.empty()) return 0;
        const int e = rdwr_errnos.front();
        rdwr_errnos.erase(rdwr_errnos.begin());
        return e;
    }
};

TEST(I2cDev, RefusesWhatIsNotAnAdapterForPlainTransfersAndSaysWhy) {
    struct Case {
        int open_errno, funcs_errno;
        unsigned long funcs;
        const char* reason;
    };
    for (const Case& c : {Case{ENOENT, 0, I2C_FUNC_I2C, "cannot open /dev/i2c-9: No such file or directory"},
                          Case{EACCES, 0, I2C_FUNC_I2C, "cannot open /dev/i2c-9: Permission denied"},
                          Case{0, ENOTTY, I2C_FUNC_I2C, "/dev/i2c-9 is not an I2C adapter"},
                          Case{0, 0, I2C_FUNC_SMBUS_BYTE, "/dev/i2c-9 cannot make plain I2C transfers (SMBus only)"}}) {
        SCOPED_TRACE(c.reason);
        FakeKernel kernel;
        kernel.open_errno = c.open_errno;
        kernel.funcs_errno = c.funcs_errno;
        kernel.funcs = c.funcs;
        I2cDev dev(kernel);
        char error[200] = "";
        EXPECT_FALSE(dev.open("/dev/i2c-9", error, sizeof error));
        EXPECT_NE(std::string(error).find(c.reason), std::string::npos) << error;
        EXPECT_FALSE(dev.is_open());
        // A failed open leaves no descriptor to close. The later refusals happen with one already
        // open, and open itself must close it, since dev is still alive here.
        EXPECT_EQ(kernel.closed, c.open_errno != 0 ? 0 : 1);
    }
}

TEST(I2cDev, EachTransferIsOneRdwrMessage) {
    FakeKernel kernel;
    kernel.answer = {'5', '0'};
    {
        I2cDev dev(kernel);
        char error[200];
        ASSERT_TRUE(dev.open("/dev/i2c-1", error, sizeof error));
        const uint8_t payload[2] = {0x05, 0x3C};
        EXPECT_EQ(dev.write(0x50, payload, 2), 0);
        uint8_t got[2] = {};
        EXPECT_EQ(dev.read(0x30, got, 2), 0);
        EXPECT_EQ(got[0], '5');
        EXPECT_EQ(got[1], '0');
        ASSERT_EQ(kernel.messages.size(), 2u);
        // The address arrives as the caller gave it, without a shift or a read bit; the direction
        // is in the flags.
        EXPECT_EQ(kernel.messages[0].addr, 0x50);
        EXPECT_EQ(kernel.messages[0].flags, 0);
        EXPECT_EQ(kernel.messages[0].bytes, (std::vector<uint8_t>{0x05, 0x3C}));
        EXPECT_EQ(kernel.messages[1].addr, 0x30);
        EXPECT_EQ(kernel.messages[1].flags, I2C_M_RD);
        EXPECT_EQ(kernel.messages[1].bytes.size(), 2u);
    }
    EXPECT_EQ(kernel.closed, 1);  // closed with the adapter
}

TEST(I2cDev, GivesTheKernelsFaultCodeAndRetriesAnInterruptedTransfer) {
    FakeKernel kernel;
    I2cDev dev(kernel);
    char error[200];
    ASSERT_TRUE(dev.open("/dev/i2c-1", error, sizeof error));
    const uint8_t byte = 0;
    kernel.rdwr_errnos = {ENXIO};
    EXPECT_EQ(dev.write(0x50, &byte, 1), ENXIO);
    // Two entries make the first two attempts fail with EINTR; the third finds the list empty and
    // succeeds, all within one write call.
    kernel.rdwr_errnos = {EINTR, EINTR};
    EXPECT_EQ(dev.write(0x50, &byte, 1), 0);
    // Of four attempts in this test, one ENXIO, two EINTR and one success, the last alone was
    // recorded.
    EXPECT_EQ(kernel.messages.size(), 1u);
    // Never opened, so a write gives ENODEV.
    I2cDev closed(kernel);
    EXPECT_EQ(closed.write(0x50, &byte, 1), ENODEV);
}

}  // namespace
}  // namespace quillon
