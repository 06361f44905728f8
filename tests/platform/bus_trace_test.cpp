// Bus traces: a real port's register under trace (here the simulated radio standing in for
// the port, so that the wires are known) decodes in sigrok-cli to what the devices saw,
// even where a device holds a line the driver has let go; the dump's time only goes
// forward; an I2C adapter's transfers come out one text line each.
#include "platform/bus_trace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sim/sim_radio.h"
#include "radio/link/bus_driver.h"
#include "support/files.h"
#include "support/harness.h"
#include "support/scripted_i2c.h"
#include "support/sigrok.h"
#include "support/sim_radio_fixture.h"

namespace quillon {
namespace {

using test::file_text;

std::vector<std::string> trace_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

class BusTraceTest : public test::ProgramTest {
protected:
    // A simulated radio behind a traced port, as --trace puts one over the printer ports.
    void trace_port(const char* sim_options) {
        SimConfig config;
        char error[200];
        ASSERT_TRUE(parse_sim_options(sim_options, config, error, sizeof error)) << error;
        ASSERT_TRUE(radio_.open(config, error, sizeof error)) << error;
        radio_.load_eeprom(test::test_pattern(512));
        radio_.set_trace(true);
        ASSERT_TRUE(vcd_.open(path_.string(), error, sizeof error)) << error;
        traced_.emplace(radio_, vcd_);
        Platform p = platform();
        p.control_port = &*traced_;
        install_platform(p);
    }
    void finish() {
        traced_->flush();
        vcd_.close();
        Platform p = platform();
        p.control_port = nullptr;
        install_platform(p);
    }

    test::TempDir dir_{false};
    std::filesystem::path path_ = dir_ / "bus.vcd";
    SimRadio radio_;
    VcdTrace vcd_;
    std::optional<TracedPort> traced_;
};

TEST_F(BusTraceTest, ATracedPortDecodesToWhatTheDevicesSaw) {
    // Held clocks and refused addresses are where a trace of the driver's writes alone
    // would draw clock pulses and acknowledges the wires never had.
    for (const char* options : {"hq523", "hq523,stretch=40", "hq523,nak=0xa0:2", "hq523,stretch=5,nak=0x60:1"}) {
        trace_port(options);
        const uint8_t pointer[] = {0xA0, 0x10};
        const uint8_t byte[] = {0xA0, 0x22, 0x5A};
        const uint8_t command[] = {0x60, 0x17};
        uint8_t read[16];
        bus_write(pointer, 2);
        bus_write(pointer, 2);
        bus_write(pointer, 2);
        bus_read(0xA0, 16, read);
        bus_write(byte, 3);
        bus_write(command, 2);
        finish();
        const test::Decoded d = test::decode_with_sigrok(path_.string());
        ASSERT_TRUE(d.ran) << d.why;
        EXPECT_EQ(d.lines, trace_lines(radio_.bus_trace())) << options;
        radio_.clear_trace();
    }
}

TEST_F(BusTraceTest, TimeOnlyGoesForwardWhenTheClockStandsStill) {
    trace_port("hq523");
    const uint8_t pointer[] = {0xA0, 0x00};
    bus_write(pointer, 2);
    clock_.advance(5);
    bus_write(pointer, 2);
    finish();
    const std::string text = file_text(path_);
    EXPECT_NE(text.find("$timescale 1us $end"), std::string::npos);
    EXPECT_NE(text.find("$var wire 1 ! SCL $end"), std::string::npos);
    EXPECT_NE(text.find("$var wire 1 \" SDA $end"), std::string::npos);
    long long last = -1, jump = 0;
    int stamps = 0;
    for (const std::string& l : trace_lines(text)) {
        if (l.empty() || l[0] != '#') continue;
        const long long t = std::stoll(l.substr(1));
        EXPECT_GT(t, last) << l;
        jump = std::max(jump, t - last);
        last = t;
        ++stamps;
    }
    EXPECT_GT(stamps, 60);
    EXPECT_GE(jump, 4000) << "the 5 ms of the clock stand in the dump";
}

TEST_F(BusTraceTest, ATraceThatCannotBeWrittenSaysSo) {
    VcdTrace full;
    char error[200];
    ASSERT_TRUE(full.open("/dev/full", error, sizeof error)) << error;
    full.lines(false, true, false, true);
    full.lines(true, true, true, true);  // the bus at rest: the dump goes to the file
    full.close();
    EXPECT_FALSE(full.ok());

    // A named pipe nobody reads is refused at once, never waited on.
    const std::filesystem::path fifo = dir_ / "bus.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    VcdTrace piped;
    EXPECT_FALSE(piped.open(fifo.string(), error, sizeof error));
    EXPECT_EQ(std::string(error), "cannot write the trace " + fifo.string() + ": No such device or address");
}

TEST_F(BusTraceTest, ATraceBeingWrittenIsLeftAloneByASecondOpen) {
    VcdTrace first;
    char error[200];
    ASSERT_TRUE(first.open(path_.string(), error, sizeof error)) << error;
    first.lines(false, true, false, true);
    first.lines(true, true, true, true);
    VcdTrace second;
    EXPECT_FALSE(second.open(path_.string(), error, sizeof error));
    EXPECT_EQ(std::string(error), "cannot write the trace " + path_.string() + ": being written by another program");
    first.lines(false, true, false, true);
    first.lines(true, true, true, true);
    first.close();
    const std::string recorded = file_text(path_);
    EXPECT_EQ(recorded.rfind("$version", 0), 0u);
    EXPECT_EQ(recorded.find('\0'), std::string::npos) << "nothing cut out of the first recording";

    // Once the first has finished, a new trace replaces the old one.
    ASSERT_TRUE(second.open(path_.string(), error, sizeof error)) << error;
    second.close();
    EXPECT_LT(file_text(path_).size(), recorded.size());
}

TEST_F(BusTraceTest, AnAdaptersTransfersAreOneLineEach) {
    VirtualClock& clock = clock_;
    test::TempDir& dir = dir_;
    const std::filesystem::path path = dir / "i2c.txt";
    std::FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    test::ScriptedI2c adapter;
    adapter.decide = [](const test::I2cTransfer& t, uint8_t* answer) {
        if (t.address == 0x30) return ENXIO;
        if (answer != nullptr) answer[0] = 0x35, answer[1] = 0x30;
        return 0;
    };
    TracedAdapter traced(adapter, out);
    clock.advance(1000);
    const uint8_t bytes[] = {0x00, 0x5A};
    uint8_t answer[2];
    EXPECT_EQ(traced.write(0x50, bytes, 2), 0);
    clock.advance(1234);
    EXPECT_EQ(traced.write(0x30, bytes, 1), ENXIO);
    EXPECT_EQ(traced.read(0x30, answer, 2), ENXIO);
    clock.advance(2);
    EXPECT_EQ(traced.read(0x50, answer, 2), 0);
    std::fclose(out);
    EXPECT_EQ(trace_lines(file_text(path)), (std::vector<std::string>{
                                             "0.000000 write A0: 00 5A -> ok",
                                             "1.234000 write 60: 00 -> failed: No such device or address",
                                             "1.234000 read 61: -> failed: No such device or address",
                                             "1.236000 read A1: 35 30 -> ok",
                                         }));
}

}  // namespace
}  // namespace quillon
