#include "radio/link/eeprom_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <cerrno>

#include "platform/platform.h"
#include "radio/link/bus_driver.h"
#include "support/scripted_i2c.h"
#include "support/sim_radio_fixture.h"

namespace quillon {
namespace {

using test::SimRadioTest;
using test::test_pattern;

// Passes everything to the radio, noting each control-register address in the order the
// master first wrote to it.
class RecordingPort : public ControlPort {
public:
    explicit RecordingPort(ControlPort& radio) : radio_(radio) {}
    void write(uint16_t addr, uint8_t value) override {
        if (addresses.empty() || addresses.back() != addr) addresses.push_back(addr);
        radio_.write(addr, value);
    }
    uint8_t read(uint16_t addr) override { return radio_.read(addr); }
    std::vector<uint16_t> addresses;

private:
    ControlPort& radio_;
};

class EepromLinkTest : public SimRadioTest {
protected:
    RecordingPort& record_ports() {
        recorder_.emplace(sim());
        Platform p = platform();
        p.control_port = &*recorder_;
        install_platform(p);
        return *recorder_;
    }
    int count_lines(const std::string& line) {
        const auto lines = bus_lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    std::optional<RecordingPort> recorder_;
};

TEST_F(EepromLinkTest, DelayWaitsOnTheClockAndReturnsAtOnceForZeroOrLess) {
    for (int n : {0, -1, -32768}) {
        delay_ms(n);
        EXPECT_EQ(clock_.now_ms(), 0) << n;
    }
    delay_ms(7);
    EXPECT_EQ(clock_.now_ms(), 7);
}

TEST_F(EepromLinkTest, FindsTheRadioProbingThePortsInOrderAndStaysOnIt) {
    struct Case {
        const char* options;
        std::vector<uint16_t> probed;
    };
    const Case cases[] = {
        {"port=0x378", {0x037A}},
        {"port=0x278", {0x037A, 0x027A}},
        {"port=0x3bc", {0x037A, 0x027A, 0x03BE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        install_sim(c.options);
        sim().load_eeprom(test_pattern(256));
        RecordingPort& ports = record_ports();
        EXPECT_TRUE(find_radio_port());
        EXPECT_EQ(ports.addresses, c.probed);
        EXPECT_EQ(bus_port(), c.probed.back());
        // The probe left the EEPROM's pointer at 0: a read starts at byte 0.
        uint8_t first[4] = {};
        ASSERT_TRUE(eeprom_read(first, 4, EEPROM_BLOCK0));
        EXPECT_EQ(std::vector<uint8_t>(first, first + 4), std::vector<uint8_t>(test_pattern(4)));
        EXPECT_EQ(ports.addresses.back(), c.probed.back());
    }
}

TEST_F(EepromLinkTest, WithNoRadioOnAnyPortTheBusStaysOnTheLastPortTried) {
    install_sim("dropout=0");  // a radio that answers nothing
    RecordingPort& ports = record_ports();
    EXPECT_FALSE(find_radio_port());
    EXPECT_EQ(ports.addresses, (std::vector<uint16_t>{0x037A, 0x027A, 0x03BE}));
    EXPECT_EQ(bus_port(), 0x03BE);
}

TEST_F(EepromLinkTest, ARangeWithFirstAfterLastWritesNothing) {
    install_sim();
    const auto image = test_pattern(256);
    EXPECT_TRUE(eeprom_write_range(image.data(), 10, 9, EEPROM_BLOCK0));
    EXPECT_EQ(sim().stats().writes, 0u);
    EXPECT_EQ(clock_.now_ms(), 0);
}

TEST_F(EepromLinkTest, AByteThatFailsSevenTimesIsWrittenOnTheEighthAttempt) {
    install_sim("nak=0xA0:7");
    const auto image = test_pattern(256);
    EXPECT_TRUE(eeprom_write_range(image.data(), 0, 2, EEPROM_BLOCK0));
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 3, sim().eeprom().begin()));
    EXPECT_EQ(count_lines("S A0-"), 7);
    // Seven failed attempts with 10 ms after each, three bytes with 5 ms each.
    EXPECT_EQ(clock_.now_ms(), 7 * 10 + 3 * 5);
}

TEST_F(EepromLinkTest, AByteThatFailsEightTimesEndsTheRangeAndKeepsTheBytesBefore) {
    install_sim("nak=0xA0:8");
    const auto image = test_pattern(256);
    EXPECT_FALSE(eeprom_write_range(image.data(), 0, 2, EEPROM_BLOCK0));
    EXPECT_EQ(count_lines("S A0-"), 8);
    EXPECT_EQ(bus_lines().size(), 8u);  // nothing tried after the byte that failed
    EXPECT_EQ(sim().eeprom()[0], 0xFF);

    install_sim("dropout=2");
    EXPECT_FALSE(eeprom_write_range(image.data(), 0, 5, EEPROM_BLOCK0));
    EXPECT_EQ(sim().eeprom()[0], image[0]);
    EXPECT_EQ(sim().eeprom()[1], image[1]);
    EXPECT_EQ(sim().eeprom()[2], 0xFF);
}

TEST_F(EepromLinkTest, AnEepromSlowerThanTheWaitIsRetriedOnItsWriteTime) {
    install_sim("twr=12");
    const auto image = test_pattern(256);
    EXPECT_TRUE(eeprom_write_range(image.data(), 0, 9, EEPROM_BLOCK0));
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 10, sim().eeprom().begin()));
    // Every byte after the first finds the EEPROM busy once (5 ms < 12 ms < 15 ms).
    EXPECT_EQ(count_lines("S A0-"), 9);

    install_sim();  // the default write time of 3 ms is inside the 5 ms wait
    EXPECT_TRUE(eeprom_write_range(image.data(), 0, 9, EEPROM_BLOCK0));
    EXPECT_EQ(count_lines("S A0-"), 0);
}

TEST_F(EepromLinkTest, AllFiveHundredTwelveBytesWrittenReadBackThroughTheSharedPointer) {
    install_sim("hq523,eeprom=512");
    const auto image = test_pattern(512);
    ASSERT_TRUE(find_radio_port());
    ASSERT_TRUE(eeprom_write_range(image.data(), 0, 255, EEPROM_BLOCK0));
    ASSERT_TRUE(eeprom_write_range(image.data() + 256, 0, 255, EEPROM_BLOCK1));
    EXPECT_EQ(std::vector<uint8_t>(sim().eeprom().begin(), sim().eeprom().end()), image);

    ASSERT_TRUE(find_radio_port());
    std::vector<uint8_t> back(512, 0);
    ASSERT_TRUE(eeprom_read(back.data(), 256, EEPROM_BLOCK0));
    ASSERT_TRUE(eeprom_read(back.data() + 256, 0, EEPROM_BLOCK1));  // no address in between
    EXPECT_EQ(back, image);
    EXPECT_GE(clock_.now_ms(), 512 * 5);
}

TEST_F(EepromLinkTest, ASmallEepromHasNoSecondBlockAndItsPointerRollsOver) {
    install_sim("hq520");
    EXPECT_EQ(sim().eeprom().size(), 256u);
    const auto image = test_pattern(256);
    sim().load_eeprom(image);
    uint8_t byte = 0x42;
    EXPECT_FALSE(eeprom_write_range(&byte, 0, 0, EEPROM_BLOCK1));
    ASSERT_TRUE(find_radio_port());
    std::vector<uint8_t> first(256), second(256);
    ASSERT_TRUE(eeprom_read(first.data(), 256, EEPROM_BLOCK0));
    EXPECT_FALSE(eeprom_read(second.data(), 256, EEPROM_BLOCK1));
    ASSERT_TRUE(eeprom_read(second.data(), 256, EEPROM_BLOCK0));
    EXPECT_EQ(first, image);
    EXPECT_EQ(second, image);
}

TEST_F(EepromLinkTest, AFlippedByteReadsBackCorruptedWhileTheEepromHoldsItRight) {
    install_sim("flip=5");
    const auto image = test_pattern(256);
    ASSERT_TRUE(eeprom_write_range(image.data(), 0, 9, EEPROM_BLOCK0));
    ASSERT_TRUE(find_radio_port());
    uint8_t back[10] = {};
    ASSERT_TRUE(eeprom_read(back, 10, EEPROM_BLOCK0));
    EXPECT_EQ(sim().eeprom()[5], image[5]);
    EXPECT_NE(back[5], image[5]);
    EXPECT_EQ(back[4], image[4]);
    EXPECT_EQ(back[6], image[6]);
}

// A whole block is read as a byte is written: up to eight attempts, each setting the
// pointer to 0 and reading; only a block that never acknowledges is taken for absent.
TEST_F(EepromLinkTest, ABlockReadTriesAgainAndTellsAMissingBlockFromAFailedRead) {
    struct Case {
        const char* name;
        int missed_pointers;  // pointer settings unanswered before the block answers
        int failed_reads;     // reads that fail after an answered pointer setting
        int pointer_error;    // errno of an unanswered pointer setting
        BlockRead result;
    };
    const Case cases[] = {
        {"answers at once", 0, 0, ENXIO, BlockRead::READ},
        {"misses one transaction", 1, 0, ENXIO, BlockRead::READ},
        {"misses seven", 7, 0, ENXIO, BlockRead::READ},
        {"answers once, its read fails once", 0, 1, ENXIO, BlockRead::READ},
        {"never answers: no such block", 8, 0, ENXIO, BlockRead::ABSENT},
        {"answers, but no read ever succeeds", 0, 8, ENXIO, BlockRead::FAILED},
        {"a clock held low is no missing block", 8, 0, ETIMEDOUT, BlockRead::FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedI2c adapter;
        int pointers = 0, reads = 0;
        adapter.decide = [&](const test::I2cTransfer& t, uint8_t* answer) {
            if (!t.read) return ++pointers <= c.missed_pointers ? c.pointer_error : 0;
            if (++reads <= c.failed_reads) return EIO;
            for (size_t i = 0; i < t.bytes.size(); ++i) answer[i] = static_cast<uint8_t>(i ^ 0x5A);
            return 0;
        };
        Platform p = platform();
        p.control_port = nullptr;
        install_platform(p);
        adapter.install();
        const int64_t start = clock_.now_ms();
        std::vector<uint8_t> block(256, 0);
        EXPECT_EQ(eeprom_read_block(block.data(), EEPROM_BLOCK1), c.result);
        const int attempts = std::min(8, c.missed_pointers + c.failed_reads + 1);
        EXPECT_EQ(pointers, attempts);
        EXPECT_EQ(clock_.now_ms() - start, 10 * (attempts - 1));
        for (const test::I2cTransfer& t : adapter.transfers) {
            EXPECT_EQ(t.address, 0x51);
            if (!t.read) {
                EXPECT_EQ(t.bytes, std::vector<uint8_t>{0x00});
            }
        }
        if (c.result == BlockRead::READ) {
            EXPECT_EQ(block[0x42], 0x42 ^ 0x5A);
        }
        p.i2c_adapter = nullptr;
        install_platform(p);
    }
}

// A page goes as one transaction, and its write cycle ends at the first poll the EEPROM
// acknowledges: on the virtual clock, exactly its write time after the stop.
TEST_F(EepromLinkTest, APageIsOneWriteEndedAsSoonAsTheEepromAcknowledgesAgain) {
    install_sim("twr=3");
    const auto image = test_pattern(256);
    ASSERT_TRUE(eeprom_write_page(image.data(), 8, 8, EEPROM_BLOCK0));
    EXPECT_TRUE(std::equal(image.begin() + 8, image.begin() + 16, sim().eeprom().begin() + 8));
    EXPECT_EQ(sim().eeprom()[7], 0xFF);
    EXPECT_EQ(sim().eeprom()[16], 0xFF);
    const auto lines = bus_lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.front().starts_with("S A0+ 08+")) << lines.front();
    // Polls 0.1 ms apart from the stop on: the EEPROM is busy for the first 30.
    EXPECT_EQ(count_lines("S A0-"), 3000 / ACK_POLL_GAP_US);
    EXPECT_EQ(lines.back(), "S A0+ P");
    EXPECT_EQ(lines.size(), 1u + 3000 / ACK_POLL_GAP_US + 1u);
    EXPECT_EQ(clock_.now_us(), 3000);

    install_sim("twr=0");  // a part that is done at once is polled once
    ASSERT_TRUE(eeprom_write_page(image.data(), 0, 16, EEPROM_BLOCK0));
    EXPECT_EQ(bus_lines().size(), 2u);
    EXPECT_EQ(clock_.now_us(), 3000);
}

// The polls are bounded: a part slower than they wait fails as a byte that is never
// acknowledged does, and the write of its page stands as the part took it.
TEST_F(EepromLinkTest, AnEepromThatDoesNotAcknowledgeWithinThePollsFailsThePage) {
    const auto image = test_pattern(256);
    constexpr int64_t POLLED_US = int64_t{ACK_POLLS - 1} * ACK_POLL_GAP_US;  // the last poll's time
    struct Case {
        const char* options;
        bool written;
    };
    for (const Case& c : {Case{"twr=19", true}, Case{"twr=20", false}, Case{"twr=10000", false}}) {
        SCOPED_TRACE(c.options);
        install_sim(c.options);
        const int64_t start = clock_.now_us();
        EXPECT_EQ(eeprom_write_page(image.data(), 16, 8, EEPROM_BLOCK0), c.written);
        if (!c.written) {
            EXPECT_EQ(count_lines("S A0-"), ACK_POLLS);
            EXPECT_EQ(clock_.now_us() - start, POLLED_US);
        }
    }
    static_assert(POLLED_US >= 19000 && POLLED_US < 20000);
}

TEST_F(EepromLinkTest, APageThatFailsSevenTimesIsWrittenOnTheEighthAndEightFailuresEndIt) {
    const auto image = test_pattern(256);
    install_sim("twr=0,nak=0xA0:7");
    EXPECT_TRUE(eeprom_write_page(image.data(), 24, 8, EEPROM_BLOCK0));
    EXPECT_EQ(count_lines("S A0-"), 7);
    EXPECT_EQ(clock_.now_ms(), 7 * EEPROM_RETRY_MS);
    EXPECT_TRUE(std::equal(image.begin() + 24, image.begin() + 32, sim().eeprom().begin() + 24));

    install_sim("twr=0,nak=0xA0:8");
    EXPECT_FALSE(eeprom_write_page(image.data(), 24, 8, EEPROM_BLOCK0));
    EXPECT_EQ(bus_lines().size(), 8u);  // not polled: nothing was written
    EXPECT_EQ(sim().eeprom()[24], 0xFF);

    // The radio stops answering in the page: nothing of it is kept, and polling ends in
    // the failure of a byte never acknowledged.
    install_sim("twr=0,dropout=5");
    EXPECT_FALSE(eeprom_write_page(image.data(), 24, 8, EEPROM_BLOCK0));
    EXPECT_EQ(std::vector<uint8_t>(sim().eeprom().begin() + 24, sim().eeprom().begin() + 32),
              std::vector<uint8_t>(8, 0xFF));
}

TEST_F(EepromLinkTest, PollingOnAnI2cAdapterIsTheAddressAloneUntilItIsAcknowledged) {
    test::ScriptedI2c adapter;
    int polls = 0;
    adapter.decide = [&](const test::I2cTransfer& t, uint8_t*) {
        if (t.bytes.empty()) return ++polls <= 3 ? ENXIO : 0;
        return 0;
    };
    Platform p = platform();
    p.control_port = nullptr;
    install_platform(p);
    adapter.install();
    const auto image = test_pattern(256);
    EXPECT_TRUE(eeprom_write_page(image.data(), 0x40, 16, EEPROM_BLOCK1));
    ASSERT_EQ(adapter.transfers.size(), 5u);
    EXPECT_EQ(adapter.transfers[0].address, 0x51);
    EXPECT_EQ(adapter.transfers[0].bytes.size(), 17u);  // the word address and the page
    EXPECT_EQ(adapter.transfers[0].bytes[0], 0x40);
    for (size_t i = 1; i < 5; ++i) EXPECT_TRUE(adapter.transfers[i].bytes.empty());
    p.i2c_adapter = nullptr;
    install_platform(p);
}

}  // namespace
}  // namespace quillon
