/*
 * Checks how bus_write and bus_read turn into transfers when an I2C adapter carries the bus
 * instead of the control-register lines. The fixture installs a scripted adapter before each test;
 * it logs the transfers and, where a test sets decide, takes their result and read data from it.
 * The tests compare that log and the returned BusWord with the same status format the line-level
 * driver gives.
 */
#include "radio/link/i2c_transfers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "support/harness.h"
#include "support/scripted_i2c.h"

namespace quillon {
namespace {

using test::I2cTransfer;
using test::ScriptedI2c;

class I2cTransfersTest : public test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        adapter_.install();
    }
    ScriptedI2c adapter_;
};

TEST_F(I2cTransfersTest, AWriteIsOneTransferToTheSevenBitAddressOfTheDeviceByte) {
    // 0xA2 shifted right by one is 0x51, and the device byte leaves the payload: three bytes in,
    // two transferred.
    const uint8_t bytes[3] = {0xA2, 0x05, 0x3C};
    const BusWord word = bus_write(bytes, 3);
    EXPECT_EQ(static_cast<uint16_t>(word), 0x00E4);
    ASSERT_EQ(adapter_.transfers.size(), 1u);
    EXPECT_EQ(adapter_.transfers[0].address, 0x51);
    EXPECT_FALSE(adapter_.transfers[0].read);
    EXPECT_EQ(adapter_.transfers[0].bytes, (std::vector<uint8_t>{0x05, 0x3C}));
    // The address byte alone is a presence probe: a transfer without payload.
    bus_write(bytes, 1);
    EXPECT_TRUE(adapter_.transfers[1].bytes.empty());
}

TEST_F(I2cTransfersTest, AReadFetchesTheCountIntoTheBufferInOrder) {
    adapter_.decide = [](const I2cTransfer& t, uint8_t* answer) {
        for (size_t i = 0; i < t.bytes.size(); ++i) answer[i] = static_cast<uint8_t>(i + 1);
        return 0;
    };
    uint8_t got[3] = {};
    EXPECT_GE(bus_read(0xA1, 3, got), 0);  // the read bit of the device byte is dropped
    EXPECT_EQ(adapter_.transfers[0].address, 0x50);
    EXPECT_TRUE(adapter_.transfers[0].read);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 3), (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(I2cTransfersTest, CountZeroMeans256Bytes) {
    std::vector<uint8_t> bytes(256, 0x11);
    bytes[0] = 0xA0;
    // The 256 bytes include the device byte, so 255 remain as payload; a read's buffer holds data
    // alone and gets all 256.
    bus_write(bytes.data(), 0);
    EXPECT_EQ(adapter_.transfers[0].bytes.size(), 255u);
    std::vector<uint8_t> got(256);
    bus_read(0xA0, 256, got.data());
    EXPECT_EQ(adapter_.transfers[1].bytes.size(), 256u);
}

TEST_F(I2cTransfersTest, AdapterFaultCodesBecomeBusStatusCodes) {
    struct Case {
        int error;
        BusStatus status;
    };
    // Codes without a bus status of their own, such as EOPNOTSUPP and ENODEV, come out as a
    // missing acknowledge.
    for (const Case& c : {Case{0, BUS_OK}, Case{ENXIO, BUS_NO_ACK}, Case{EIO, BUS_NO_ACK}, Case{EREMOTEIO, BUS_NO_ACK},
                          Case{ETIMEDOUT, BUS_CLOCK_STUCK}, Case{EAGAIN, BUS_BUSY}, Case{EBUSY, BUS_BUSY},
                          Case{EOPNOTSUPP, BUS_NO_ACK}, Case{ENODEV, BUS_NO_ACK}}) {
        SCOPED_TRACE(c.error);
        adapter_.decide = [&](const I2cTransfer&, uint8_t*) { return c.error; };
        const uint8_t probe[2] = {0xA0, 0x00};
        const BusWord write = bus_write(probe, 2);
        uint8_t byte;
        const BusWord read = bus_read(0xA0, 1, &byte);
        EXPECT_EQ(bus_status(write), c.status);
        EXPECT_EQ(bus_status(read), c.status);
        // Callers test only the sign of the word, so it must be negative for every failure.
        EXPECT_EQ(write < 0, c.status != BUS_OK);
    }
}

}  // namespace
}  // namespace quillon
