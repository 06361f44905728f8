// The bus trace read by a real logic-analyser decoder: an UPLOAD DATA and a PROGRAM RADIO
// on the simulated radio recorded with --trace, decoded by sigrok-cli's I2C decoder, give
// the transactions, addresses and bytes the simulated radio itself saw on its wires.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radio/codec/eeprom_image.h"
#include "radio/link/radio_link.h"
#include "support/customisation.h"
#include "support/radio_commands.h"
#include "support/sigrok.h"

namespace quillon {
namespace {

size_t hex(const std::string& s, size_t at) { return std::stoul(s.substr(at, 2), nullptr, 16); }

class BusTraceDecodeTest : public test::RadioCommandTest {
protected:
    std::string trace_path() const { return (dir_ / "bus.vcd").string(); }
    void start_trace() {
        char error[300];
        ASSERT_TRUE(start_bus_trace(trace_path(), error, sizeof error)) << error;
        sim().clear_trace();
    }
    test::Decoded stop_and_decode() {
        stop_bus_trace();
        return test::decode_with_sigrok(trace_path());
    }
};

TEST_F(BusTraceDecodeTest, AnUploadDecodesToTheBytesTheRadioSent) {
    install_sim("hq523");
    load_radio(test::test_pattern(512));
    start_trace();
    run_pages(PAGE_CHANNEL_DATA, "<F2> ");
    const test::Decoded d = stop_and_decode();
    ASSERT_TRUE(d.ran) << d.why;
    EXPECT_EQ(d.lines, bus_lines());

    // The two block reads after the pointer was set to 0 carry the whole EEPROM.
    std::vector<uint8_t> read;
    for (const std::string& l : d.lines)
        if ((l.starts_with("S A1+") || l.starts_with("S A3+")) && l.size() > 200)
            for (size_t at = 6; at + 2 < l.size(); at += 4) read.push_back(static_cast<uint8_t>(hex(l, at)));
    EXPECT_EQ(read, test::test_pattern(512));
}

TEST_F(BusTraceDecodeTest, AProgrammingRunDecodesToTheBytesTheEepromTook) {
    install_sim("hq520,eeprom=256");
    load_radio(std::vector<uint8_t>(256, 0xFF));
    test::fill_standard_customisation();
    start_trace();
    run_pages(PAGE_CHANNEL_DATA, "<F1>y");
    const test::Decoded d = stop_and_decode();
    ASSERT_TRUE(d.ran) << d.why;
    EXPECT_EQ(d.lines, bus_lines());

    // Every acknowledged byte write of block 0, replayed, gives what the EEPROM holds.
    std::vector<uint8_t> replayed(256, 0xFF);
    int writes = 0;
    for (const std::string& l : d.lines) {
        if (l.size() == 15 && l.starts_with("S A0+") && l.ends_with("+ P")) {
            replayed[hex(l, 6)] = static_cast<uint8_t>(hex(l, 10));
            ++writes;
        }
    }
    EXPECT_GE(writes, 252);
    EXPECT_EQ(replayed, eeprom());
}

}  // namespace
}  // namespace quillon
