#include "platform/sim/sim_radio.h"

#include <gtest/gtest.h>

#include "support/harness.h"

namespace quillon {
namespace {

constexpr uint16_t REG = 0x37A;

// The master's side driven by hand, one raw register write per line change, so the model
// is checked apart from the bus driver.
class SimLinesTest : public test::ProgramTest {
protected:
    void open(const char* options = "") {
        SimConfig config;
        char error[200];
        ASSERT_TRUE(parse_sim_options(options, config, error, sizeof error)) << error;
        ASSERT_TRUE(on_->open(config, error, sizeof error)) << error;
    }
    // Pin levels (1 = released) written through the port's inversion of bits 0, 1 and 3.
    void drive(bool scl, bool sda) {
        const uint8_t pins = static_cast<uint8_t>(0xE5 | (scl ? 0x02 : 0) | (sda ? 0x08 : 0));
        on_->write(REG, pins ^ 0x0B);
        scl_ = scl;
        sda_ = sda;
    }
    bool scl_read() { return (on_->read(REG) & 0x02) == 0; }
    bool sda_read() { return (on_->read(REG) & 0x08) == 0; }
    void start() {
        drive(true, true);
        drive(true, false);
        drive(false, false);
    }
    void send(uint8_t byte) {
        for (int bit = 7; bit >= 0; --bit) {
            drive(false, (byte >> bit & 1) != 0);
            drive(true, sda_);
            drive(false, sda_);
        }
    }
    void stop() {
        drive(false, false);
        drive(true, false);
        drive(true, true);
    }

    SimRadio radio_;
    SimRadio* on_ = &radio_;  // the radio the helpers drive
    bool scl_ = true, sda_ = true;
};

TEST_F(SimLinesTest, TheRegisterReadsTheLinesThroughTheInversion) {
    open();
    EXPECT_EQ(radio_.read(REG), 0xE4);  // idle: both lines high
    drive(false, true);
    EXPECT_EQ(radio_.read(REG), 0xE6);  // clock pulled low reads as bit 1 set
    drive(true, false);
    EXPECT_EQ(radio_.read(REG), 0xEC);
    EXPECT_EQ(radio_.read(0x27A), 0xFF);  // no radio on this port
    EXPECT_EQ(radio_.read(0x378), 0xFF);
}

TEST_F(SimLinesTest, TheLinesAreTheWiredAndOfMasterAndRadio) {
    open("stuck=sda");
    drive(true, true);
    EXPECT_TRUE(scl_read());
    EXPECT_FALSE(sda_read());  // released by the master, held by the radio
    open("stuck=scl");
    EXPECT_FALSE(scl_read());
}

TEST_F(SimLinesTest, TheEepromAcknowledgesItsAddressThroughTheNinthClock) {
    open();
    start();
    send(0xA0);
    drive(false, true);  // master lets go of data
    EXPECT_FALSE(sda_read());  // the EEPROM holds it low: acknowledge
    drive(true, true);
    EXPECT_FALSE(sda_read());
    drive(false, true);
    EXPECT_TRUE(sda_read());  // released after the ninth clock
    stop();

    start();
    send(0xB0);  // nobody's address
    drive(false, true);
    EXPECT_TRUE(sda_read());
    stop();
}

TEST_F(SimLinesTest, AStretchingDeviceHoldsTheClockForItsNumberOfReads) {
    open("stretch=3");
    start();
    send(0xA0);
    drive(false, true);
    drive(true, true);  // ninth clock
    drive(false, true);
    drive(true, true);  // the master releases the clock; the EEPROM holds it
    EXPECT_FALSE(scl_read());
    EXPECT_FALSE(scl_read());
    EXPECT_FALSE(scl_read());
    EXPECT_TRUE(scl_read());
    EXPECT_EQ(radio_.stats().stretched_reads, 3u);
}

// A poll skips the reads that cannot differ but ends where reading one by one ends:
// the same answer, the same counts and the same lines and stretch left after it.
TEST_F(SimLinesTest, APollEndsAsReadingOneByOneWould) {
    constexpr uint8_t SCL_HIGH[2] = {0x02, 0x00}, SDA_LOW[2] = {0x08, 0x08};
    const struct {
        uint32_t stretch;
        const uint8_t* wait;
        int reads;
    } cases[] = {
        {3, SCL_HIGH, 2}, {3, SCL_HIGH, 3}, {3, SCL_HIGH, 4}, {3, SCL_HIGH, 1000},
        {50000, SCL_HIGH, 0x8000}, {SIM_STRETCH_FOREVER, SCL_HIGH, 0x8000}, {0, SCL_HIGH, 5},
        {3, SDA_LOW, 0x8000},  // nobody pulls data: the whole poll, the stretch running out in it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stretch " << c.stretch << " mask " << int(c.wait[0]) << " reads " << c.reads);
        struct Outcome {
            bool answer;
            uint64_t reads, stretched;
            uint8_t after;
        } outcome[2];
        for (int way = 0; way < 2; ++way) {
            SimRadio radio;
            on_ = &radio;
            open();
            radio.faults().stretch_reads = c.stretch;
            start();
            send(0xA0);
            drive(false, true);
            drive(true, true);  // ninth clock
            drive(false, true);
            drive(true, true);  // released by the master, held by the EEPROM
            const bool answer = way == 0 ? radio.ControlPort::poll(REG, c.wait[0], c.wait[1], c.reads)
                                         : radio.poll(REG, c.wait[0], c.wait[1], c.reads);
            const uint64_t reads = radio.stats().reads;
            // What is left of the stretch shows in the reads one by one after it.
            radio.ControlPort::poll(REG, SCL_HIGH[0], SCL_HIGH[1], 0x10000);
            outcome[way] = {answer, reads, radio.stats().stretched_reads, radio.read(REG)};
            on_ = &radio_;
        }
        EXPECT_EQ(outcome[1].answer, outcome[0].answer);
        EXPECT_EQ(outcome[1].reads, outcome[0].reads);
        EXPECT_EQ(outcome[1].stretched, outcome[0].stretched);
        EXPECT_EQ(outcome[1].after, outcome[0].after);
    }
}

TEST_F(SimLinesTest, TheControllerAnswersOnlyAfterItsHandshake) {
    open("hq521");
    const auto command = [&](uint8_t byte) {
        start();
        send(0x60);
        drive(false, true);
        drive(true, true);
        drive(false, true);
        send(byte);
        drive(false, true);
        const bool acked = !sda_read();
        drive(true, true);
        drive(false, false);
        stop();
        return acked;
    };
    EXPECT_TRUE(command(0x17));
    EXPECT_TRUE(command(0x14));  // out of order: starts over
    EXPECT_FALSE(radio_.identity_ready());
    EXPECT_TRUE(command(0x17));
    EXPECT_TRUE(command(0x18));
    EXPECT_TRUE(command(0x14));
    EXPECT_TRUE(radio_.identity_ready());
}

}  // namespace
}  // namespace quillon
