/*
 * Checks how an option string becomes a SimConfig, and how SimFaults decides which addresses go
 * unacknowledged. Strings that must be accepted go through parse_ok, which hands back the filled
 * config; those that must be refused call the parser directly and look for its message. Some
 * values depend on others: the memory size follows the model unless eeprom= sets it, the page
 * follows that size unless page= does, and flip= must lie inside the memory.
 */
#include "platform/sim/sim_options.h"

#include <gtest/gtest.h>

#include <csignal>

#include <string>

namespace quillon {
namespace {

SimConfig parse_ok(const char* text) {
    SimConfig config;
    char error[200] = "";
    // EXPECT and not ASSERT, since a fatal assertion needs a function returning void. After a
    // failure the caller still gets the config and its own checks run too.
    EXPECT_TRUE(parse_sim_options(text, config, error, sizeof error)) << text << ": " << error;
    return config;
}

TEST(SimOptions, DefaultsAreAnHq523With512BytesOnTheFirstPort) {
    const SimConfig c = parse_ok("");
    EXPECT_EQ(c.model, SimModel::HQ523);
    EXPECT_EQ(c.eeprom_bytes(), 512);
    EXPECT_EQ(c.port_base, 0x378);
    EXPECT_EQ(c.twr_ms, 3);
    EXPECT_FALSE(c.virtual_clock);
    EXPECT_TRUE(c.image_path.empty());
    EXPECT_EQ(c.faults.nak_count, 0u);
    EXPECT_FALSE(c.faults.stuck_scl || c.faults.stuck_sda || c.faults.no_id);
    // Minus one means no limit, since 0 is a real setting: the radio would then take no data byte
    // at all.
    EXPECT_EQ(c.faults.dropout, -1);
    EXPECT_EQ(c.faults.flip_address, -1);
    EXPECT_EQ(parse_ok("hq520").eeprom_bytes(), 256);
    EXPECT_EQ(parse_ok("hq521").eeprom_bytes(), 512);
    // The write page of the part of that size: a 24C04 takes 16 bytes, a 24C02 8.
    EXPECT_EQ(c.page_bytes(), 16);
    EXPECT_EQ(parse_ok("hq520").page_bytes(), 8);
    EXPECT_EQ(parse_ok("hq520,eeprom=512").page_bytes(), 16);
    EXPECT_EQ(parse_ok("eeprom=256").page_bytes(), 8);
}

TEST(SimOptions, EveryOptionSetsItsField) {
    // Here eeprom=512 overrides the 256 bytes of an hq520, and flip=300 is accepted only because
    // of that.
    const SimConfig c =
        parse_ok("hq520,eeprom=512,image=radio.bin,port=0x3bc,twr=7,page=4,clock=virtual,nak=0xA2:3,stuck=sda,noid,dropout=100,flip=300,"
                 "signal=HUP:120,stretch=40");
    EXPECT_EQ(c.model, SimModel::HQ520);
    EXPECT_EQ(c.eeprom_bytes(), 512);
    EXPECT_EQ(c.image_path, "radio.bin");
    EXPECT_EQ(c.port_base, 0x3BC);
    EXPECT_EQ(c.twr_ms, 7);
    EXPECT_EQ(c.page_bytes(), 4);
    EXPECT_TRUE(c.virtual_clock);
    EXPECT_EQ(c.faults.nak_address, 0xA2);
    EXPECT_EQ(c.faults.nak_count, 3u);
    EXPECT_TRUE(c.faults.stuck_sda);
    EXPECT_FALSE(c.faults.stuck_scl);
    EXPECT_TRUE(c.faults.no_id);
    EXPECT_EQ(c.faults.dropout, 100);
    EXPECT_EQ(c.faults.flip_address, 300);
    EXPECT_EQ(c.faults.stretch_reads, 40u);
    EXPECT_EQ(c.faults.stop_signal, SIGHUP);
    EXPECT_EQ(c.faults.signal_after, 120);
    // Signal names are taken with or without the SIG prefix, and a count of 0 is allowed.
    EXPECT_EQ(parse_ok("signal=SIGTERM:0").faults.stop_signal, SIGTERM);
    EXPECT_EQ(parse_ok("port=0X278").port_base, 0x278);
    // 161 is decimal for 0xA1, so the address may be written in either base; clearing its lowest
    // bit gives 0xA0.
    EXPECT_EQ(parse_ok("nak=161:1").faults.nak_address, 0xA0);  // the read bit does not count
    EXPECT_TRUE(parse_ok("stuck=scl").faults.stuck_scl);
    // When an option is given twice, the last one holds.
    EXPECT_FALSE(parse_ok("clock=virtual,clock=real").virtual_clock);
}

TEST(SimOptions, BadOptionsAreRefusedNamingTheOption) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Several cases sit just past a limit: flip=512 is one above the highest address, 511, and
    // 0x1A0 does not fit in a byte. Others, such as 3ms and virtual2, begin with a good value, so
    // the whole text has to match. The last passes the general range but not the 256 bytes of its
    // own model.
    for (const Case& c : {
             Case{"hq524", "unknown option 'hq524'"},
             Case{"eeprom=1024", "eeprom=1024: expected 256 or 512"},
             Case{"eeprom", "option 'eeprom' needs a value"},
             Case{"noid=1", "option 'noid' takes no value"},
             Case{"image=", "image=: expected a file name"},
             Case{"port=0x37a", "port=0x37a: expected 0x378, 0x278 or 0x3bc"},
             Case{"port=lpt1", "port=lpt1: expected"},
             Case{"twr=-1", "twr=-1: expected milliseconds"},
             Case{"twr=3ms", "twr=3ms: expected milliseconds"},
             Case{"page=3", "page=3: expected 1, 2, 4, 8 or 16 bytes"},
             Case{"page=32", "page=32: expected 1, 2, 4, 8 or 16 bytes"},
             Case{"page=0", "page=0: expected"},
             Case{"clock=virtual2", "clock=virtual2: expected virtual or real"},
             Case{"clock", "option 'clock' needs a value"},
             Case{"nak=0xA0", "nak=0xA0: expected ADDR:COUNT"},
             Case{"nak=0x1A0:1", "nak=0x1A0:1: expected"},
             Case{"nak=0xA0:x", "nak=0xA0:x: expected"},
             Case{"stuck=both", "stuck=both: expected scl or sda"},
             Case{"dropout=-3", "dropout=-3: expected a number of bytes"},
             Case{"signal=KILL:0", "signal=KILL:0: expected NAME:BYTES"},
             Case{"signal=TERM", "signal=TERM: expected NAME:BYTES"},
             Case{"signal=TERM:-1", "signal=TERM:-1: expected NAME:BYTES"},
             Case{"flip=512", "flip=512: expected an EEPROM address"},
             Case{"hq520,flip=300", "flip=300: beyond the 256-byte EEPROM"},
         }) {
        SCOPED_TRACE(c.text);
        // A new config for each case, so nothing set by one refused string reaches the next.
        SimConfig config;
        char error[300] = "";
        EXPECT_FALSE(parse_sim_options(c.text, config, error, sizeof error));
        // Looks for a part of the message, so the shorter entries above leave its ending open.
        EXPECT_NE(std::string(error).find(c.message), std::string::npos) << error;
    }
}

TEST(SimOptions, NakCountsDownOnlyForItsAddress) {
    SimFaults f;
    f.nak_address = 0xA0;
    f.nak_count = 2;
    // Another address is acknowledged and does not use up the count, so both refusals are still
    // left for 0xA0.
    EXPECT_FALSE(f.refuses(0x60));
    // 0xA1 is 0xA0 with the read bit set, so it matches and takes the first of the two refusals.
    EXPECT_TRUE(f.refuses(0xA1));
    EXPECT_TRUE(f.refuses(0xA0));
    EXPECT_FALSE(f.refuses(0xA0));
    f.dropout = 3;
    // Once received reaches dropout every address is refused, even 0x60, which the nak setting let
    // through above.
    f.received = 3;
    EXPECT_TRUE(f.refuses(0x60));
}

}  // namespace
}  // namespace quillon
