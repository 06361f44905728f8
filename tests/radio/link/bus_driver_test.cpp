#include "radio/link/bus_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/state.h"
#include "support/sim_radio_fixture.h"

namespace quillon {
namespace {

using test::SimRadioTest;

constexpr int POLL = 0x8000;

// The line levels the trace went through, as "SCL SDA" pairs ("11 10 00 ..."), starting
// from the idle bus.
std::string line_levels(const std::vector<LineSample>& trace) {
    std::string out = "11";
    bool scl = true, sda = true;
    for (const LineSample& s : trace) {
        if (s.scl == scl && s.sda == sda) continue;
        scl = s.scl;
        sda = s.sda;
        out += ' ';
        out += scl ? '1' : '0';
        out += sda ? '1' : '0';
    }
    return out;
}

// Passes everything to the radio and runs an action once the master has made a given
// number of writes: a fault that strikes in the middle of a transaction.
class TriggerPort : public ControlPort {
public:
    TriggerPort(ControlPort& radio, int after_writes, std::function<void()> action)
        : radio_(radio), after_(after_writes), action_(std::move(action)) {}
    void write(uint16_t addr, uint8_t value) override {
        radio_.write(addr, value);
        if (++writes_ == after_) action_();
    }
    uint8_t read(uint16_t addr) override { return radio_.read(addr); }

private:
    ControlPort& radio_;
    int after_;
    std::function<void()> action_;
    int writes_ = 0;
};

// A control register whose lines always read high, whatever the master drives.
class LinesHighPort : public ControlPort {
public:
    void write(uint16_t, uint8_t) override {}
    uint8_t read(uint16_t) override { return 0xE4; }
};

class BusDriverTest : public SimRadioTest {
protected:
    void use_port(ControlPort& port) {
        Platform p = platform();
        p.control_port = &port;
        install_platform(p);
    }
    bool lines_released() const { return (bus_control_shadow() & 0x0A) == 0x0A; }
};

TEST_F(BusDriverTest, StatusWordOfSuccessIsNonNegativeWithTheIdlePortValueBelow) {
    install_sim();
    const uint8_t probe[2] = {0xA0, 0x00};
    const BusWord word = bus_write(probe, 2);
    EXPECT_GE(word, 0);
    EXPECT_EQ(bus_status(word), BUS_OK);
    EXPECT_EQ(static_cast<uint16_t>(word) & 0xFF, 0xE4);
    uint8_t byte = 0;
    const BusWord read = bus_read(0xA0, 1, &byte);
    EXPECT_GE(read, 0);
    EXPECT_EQ(static_cast<uint16_t>(read), 0x00E4);
    for (BusStatus failure : {BUS_NO_ACK, BUS_CLOCK_STUCK, BUS_STOP_CLOCK_STUCK, BUS_BUSY, BUS_DATA_STUCK}) {
        EXPECT_LT(bus_word(failure, 0xE4), 0) << int(failure);
        EXPECT_EQ(bus_status(bus_word(failure, 0xE4)), failure);
    }
}

TEST_F(BusDriverTest, WriteFollowsTheEdgeOrderOfTheProtocolOnTheLines) {
    install_sim();
    const uint8_t address[1] = {0xA0};
    ASSERT_EQ(bus_status(bus_write(address, 1)), BUS_OK);
    // Start; 1010 0000 with data changing only while the clock is low; the device holds
    // data low through the ninth clock; the master lowers both; stop.
    EXPECT_EQ(line_levels(sim().line_trace()),
              "11 10 00"
              " 01 11 01 00 10 00 01 11 01 00 10 00"
              " 10 00 10 00 10 00 10 00"
              " 10 00"
              " 10 11");
    EXPECT_EQ(bus_trace(), "S A0+ P\n");
    EXPECT_TRUE(sim().scl() && sim().sda());
}

TEST_F(BusDriverTest, DataChangesOnlyWhileTheClockIsLowExceptForStartAndStop) {
    install_sim("eeprom=512");
    sim().load_eeprom(test::test_pattern(512));
    const uint8_t write[4] = {0xA2, 0x10, 0x5A, 0xC3};
    ASSERT_GE(bus_write(write, 4), 0);
    clock_.advance(10);
    const uint8_t set[2] = {0xA2, 0x10};
    ASSERT_GE(bus_write(set, 2), 0);
    uint8_t got[3] = {};
    ASSERT_GE(bus_read(0xA2, 3, got), 0);

    int starts = 0, stops = 0;
    const auto& trace = sim().line_trace();
    for (size_t i = 1; i < trace.size(); ++i) {
        const LineSample& a = trace[i - 1];
        const LineSample& b = trace[i];
        if (a.sda == b.sda || !a.scl || !b.scl) continue;
        (b.sda ? stops : starts) += 1;
    }
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(stops, 3);
    char read_line[32];
    std::snprintf(read_line, sizeof read_line, "S A3+ 5A+ C3+ %02X- P", sim().eeprom()[0x112]);
    EXPECT_EQ(bus_lines(), (std::vector<std::string>{"S A2+ 10+ 5A+ C3+ P", "S A2+ 10+ P", read_line}));
    EXPECT_EQ(got[2], sim().eeprom()[0x112]);
    EXPECT_EQ(got[0], 0x5A);
    EXPECT_EQ(got[1], 0xC3);
}

TEST_F(BusDriverTest, WithNothingAnsweringTheWriteStopsAfterTheAddressAndReleasesTheLines) {
    install_sim("dropout=0");
    const uint8_t probe[2] = {0xA0, 0x00};
    EXPECT_EQ(bus_status(bus_write(probe, 2)), BUS_NO_ACK);
    EXPECT_EQ(bus_trace(), "S A0-\n");  // no acknowledge slot was clocked with data low: no stop on the wire
    EXPECT_TRUE(sim().scl() && sim().sda());
    EXPECT_TRUE(lines_released());
    uint8_t byte;
    EXPECT_EQ(bus_status(bus_read(0xA0, 1, &byte)), BUS_NO_ACK);
    EXPECT_TRUE(sim().scl() && sim().sda());
}

TEST_F(BusDriverTest, ALineLowBeforeTheTransactionIsBusyAndNoLineIsPulled) {
    for (const char* options : {"stuck=scl", "stuck=sda"}) {
        SCOPED_TRACE(options);
        install_sim(options);
        const uint8_t probe[2] = {0xA0, 0x00};
        EXPECT_EQ(bus_status(bus_write(probe, 2)), BUS_BUSY);
        uint8_t byte;
        EXPECT_EQ(bus_status(bus_read(0xA0, 1, &byte)), BUS_BUSY);
        EXPECT_EQ(sim().stats().master_pulls, 0u);
        EXPECT_EQ(sim().stats().reads, 2u * POLL);
        EXPECT_TRUE(lines_released());
    }
}

TEST_F(BusDriverTest, AControlRegisterReading0xFFLooksBusy) {
    install_sim();  // the radio hangs on 0x378; nothing answers at 0x27A
    bus_set_port(0x027A);
    const uint8_t probe[2] = {0xA0, 0x00};
    EXPECT_EQ(bus_status(bus_write(probe, 2)), BUS_BUSY);
    uint8_t byte;
    EXPECT_EQ(bus_status(bus_read(0xA0, 1, &byte)), BUS_BUSY);
    EXPECT_EQ(sim().stats().writes, 0u);
    // With no port installed at all the bus behaves the same.
    Platform p = platform();
    p.control_port = nullptr;
    install_platform(p);
    EXPECT_EQ(bus_status(bus_write(probe, 2)), BUS_BUSY);
}

TEST_F(BusDriverTest, AClockHeldForEverAfterReleaseEndsInStopClockStuckWithinTheBounds) {
    install_sim();
    sim().faults().stretch_reads = SIM_STRETCH_FOREVER;  // from the first acknowledge on
    const uint8_t bytes[2] = {0xA0, 0x00};
    EXPECT_EQ(bus_status(bus_write(bytes, 2)), BUS_STOP_CLOCK_STUCK);
    // 40 polls for the next data bit, then 40 more for the stop.
    EXPECT_EQ(sim().stats().stretched_reads, 80u * POLL);
    EXPECT_TRUE(lines_released());

    install_sim();
    sim().faults().stretch_reads = SIM_STRETCH_FOREVER;
    uint8_t byte;
    EXPECT_EQ(bus_status(bus_read(0xA0, 1, &byte)), BUS_STOP_CLOCK_STUCK);
    EXPECT_EQ(sim().stats().stretched_reads, 2u * POLL);  // one poll each in the read
    EXPECT_TRUE(lines_released());
}

TEST_F(BusDriverTest, AStretchedClockIsWaitedForUpToTheBoundsOfEachRoutine) {
    // Longer than one poll, shorter than forty: the write waits, the read gives up on the
    // data clock but its stop gets through.
    install_sim("stretch=50000");
    const uint8_t bytes[3] = {0xA0, 0x07, 0x42};
    EXPECT_EQ(bus_status(bus_write(bytes, 3)), BUS_OK);
    clock_.advance(10);
    EXPECT_EQ(sim().eeprom()[7], 0x42);
    uint8_t byte;
    EXPECT_EQ(bus_status(bus_read(0xA0, 1, &byte)), BUS_CLOCK_STUCK);
    EXPECT_TRUE(lines_released());
}

TEST_F(BusDriverTest, DataThatDoesNotFollowTheMasterIsDataStuckWithoutAStop) {
    install_sim();
    // Data held low once the start is made (write 3 of bus_write, 2 of bus_read): the
    // first address bit, a 1, cannot be sent.
    TriggerPort on_write(sim(), 3, [&] { sim().faults().stuck_sda = true; });
    use_port(on_write);
    const uint8_t probe[2] = {0xA0, 0x00};
    EXPECT_EQ(bus_status(bus_write(probe, 2)), BUS_DATA_STUCK);
    EXPECT_TRUE(lines_released());
    EXPECT_EQ(bus_trace().find(" P"), std::string::npos);

    install_sim();
    TriggerPort on_read(sim(), 2, [&] { sim().faults().stuck_sda = true; });
    use_port(on_read);
    uint8_t byte;
    EXPECT_EQ(bus_status(bus_read(0xA0, 1, &byte)), BUS_DATA_STUCK);
    EXPECT_TRUE(lines_released());

    // bus_read also sees a data line that stays high when pulled low (address bit 6).
    LinesHighPort high;
    use_port(high);
    EXPECT_EQ(bus_status(bus_read(0xA0, 1, &byte)), BUS_DATA_STUCK);
    // bus_write does not read a 0 back; it finds the missing acknowledge.
    EXPECT_EQ(bus_status(bus_write(probe, 2)), BUS_NO_ACK);
}

TEST_F(BusDriverTest, CountsUseTheLowEightBitsAndZeroMeans256) {
    struct Case {
        int count;
        int bytes;
    };
    for (const Case& c : {Case{0, 256}, Case{256, 256}, Case{257, 1}, Case{3, 3}}) {
        SCOPED_TRACE(c.count);
        install_sim("eeprom=512");
        std::vector<uint8_t> tx(257, 0x11);
        tx[0] = 0xA0;
        tx[1] = 0x00;
        ASSERT_GE(bus_write(tx.data(), c.count), 0);
        clock_.advance(10);
        // device + word address + data: the EEPROM takes the data bytes, nothing further
        // (they wrap round its write page, so their count says it).
        const int data = c.bytes - 2;
        EXPECT_EQ(sim().faults().received, data < 0 ? 0 : data);
        if (data > 0) {
            EXPECT_EQ(sim().eeprom()[0], 0x11);
        }

        const uint8_t set[2] = {0xA0, 0x00};
        ASSERT_GE(bus_write(set, 2), 0);
        std::vector<uint8_t> rx(257, 0);
        ASSERT_GE(bus_read(0xA0, c.count, rx.data()), 0);
        EXPECT_EQ(sim().eeprom_pointer(), c.bytes);
        EXPECT_EQ(rx[static_cast<size_t>(c.bytes)], 0);  // nothing stored past the count
    }
}

TEST_F(BusDriverTest, ReadStoresBytesInBusOrderMostSignificantBitFirst) {
    install_sim();
    const std::vector<uint8_t> content = {0x80, 0x01, 0x5A, 0x00, 0xFF, 0x3C};
    sim().load_eeprom(content);
    const uint8_t set[2] = {0xA0, 0x00};
    ASSERT_GE(bus_write(set, 2), 0);
    uint8_t got[6] = {};
    ASSERT_EQ(bus_status(bus_read(0xA0, 6, got)), BUS_OK);
    EXPECT_EQ(std::vector<uint8_t>(got, got + 6), content);
    EXPECT_EQ(bus_lines().back(), "S A1+ 80+ 01+ 5A+ 00+ FF+ 3C- P");
}

TEST_F(BusDriverTest, ProgramStateResetPutsThePortAndShadowBack) {
    bus_set_port(0x03BE);
    EXPECT_EQ(bus_port(), 0x03BE);
    reset_program_state();
    EXPECT_EQ(bus_port(), 0x037A);
    EXPECT_EQ(bus_control_shadow(), 0xEF);
}

}  // namespace
}  // namespace quillon
