/*
 * Checks identify_radio against the simulated radio on the bus lines and against a scripted I2C
 * adapter that logs each transaction. The handshake is a probe of the EEPROM, three one-byte
 * commands to the controller, a second EEPROM probe and 59 two-byte reads, the last of which
 * decides the model. A probe that is never acknowledged gives RADIO_NOT_FOUND; a radio that
 * answers it but fails a checked command or the last read gives RADIO_UNKNOWN. Waits are measured
 * on the virtual clock, so a changed delay fails these tests just as a changed byte does.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "radio/link/eeprom_link.h"
#include "support/scripted_i2c.h"
#include "support/sim_radio_fixture.h"

namespace quillon {
namespace {

using test::I2cTransfer;
using test::ScriptedI2c;
using test::SimRadioTest;

// The adapter logs addresses without the read/write bit, so the device bytes are shifted right by
// one to compare with them.
constexpr uint8_t EEPROM_7BIT = EEPROM_BLOCK0 >> 1;
constexpr uint8_t CONTROLLER_7BIT = RADIO_CONTROLLER >> 1;

class IdentifyRadioTest : public SimRadioTest {};

TEST_F(IdentifyRadioTest, EachSimulatedModelIsRecognisedOverTheLines) {
    struct Case {
        const char* options;
        RadioId id;
    };
    // The last two cases differ in the EEPROM probe: with noid it is acknowledged and only the
    // model stays unknown, with dropout=0 it fails on every port.
    for (const Case& c : {Case{"hq520", RADIO_HQ520}, Case{"hq521", RADIO_HQ521}, Case{"hq523", RADIO_HQ523},
                          Case{"hq523,noid", RADIO_UNKNOWN}, Case{"dropout=0", RADIO_NOT_FOUND}}) {
        SCOPED_TRACE(c.options);
        install_sim(c.options);
        EXPECT_EQ(identify_radio(), c.id);
    }
}

TEST_F(IdentifyRadioTest, TheHandshakeTakesItsFixedWaits) {
    install_sim("hq521");
    const int64_t start = clock_.now_ms();
    EXPECT_EQ(identify_radio(), RADIO_HQ521);
    // The fixed waits add up to 875 ms and 59 good reads at 5 ms each add 295, so 1170 ms in all.
    EXPECT_EQ(clock_.now_ms() - start, 10 + 500 + 325 + 40 + 59 * 5);
    // It ends on a probe: the EEPROM's pointer is 0 for the upload that follows.
    EXPECT_EQ(sim().eeprom_pointer(), 0);
}

// The same handshake at transaction level, with the controller's answers scripted.
class IdentifyScriptTest : public test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        adapter_.install();
    }
    ScriptedI2c adapter_;
};

TEST_F(IdentifyScriptTest, SendsTheCommandsInOrderThenReadsFiftyNineTimes) {
    adapter_.decide = [](const I2cTransfer& t, uint8_t* answer) {
        if (t.read) {
            answer[0] = '5';
            answer[1] = '0';
        }
        return 0;
    };
    EXPECT_EQ(identify_radio(), RADIO_HQ523);
    const auto& t = adapter_.transfers;
    // Two EEPROM probes around three controller commands make the five writes; no write comes
    // between the reads.
    ASSERT_EQ(t.size(), 5u + 59u);
    const std::vector<std::vector<uint8_t>> writes = {{0x00}, {0x17}, {0x18}, {0x14}, {0x00}};
    const uint8_t write_to[] = {EEPROM_7BIT, CONTROLLER_7BIT, CONTROLLER_7BIT, CONTROLLER_7BIT, EEPROM_7BIT};
    for (size_t i = 0; i < writes.size(); ++i) {
        EXPECT_FALSE(t[i].read);
        EXPECT_EQ(t[i].address, write_to[i]);
        EXPECT_EQ(t[i].bytes, writes[i]);
    }
    for (size_t i = 5; i < t.size(); ++i) {
        EXPECT_TRUE(t[i].read);
        EXPECT_EQ(t[i].address, CONTROLLER_7BIT);
        EXPECT_EQ(t[i].bytes.size(), 2u);
    }
}

TEST_F(IdentifyScriptTest, OnlyTheLastOfTheFiftyNineReadsCounts) {
    struct Case {
        bool last_ok;
        RadioId id;
    };
    for (const Case& c : {Case{true, RADIO_HQ523}, Case{false, RADIO_UNKNOWN}}) {
        SCOPED_TRACE(c.last_ok);
        adapter_.transfers.clear();
        int reads = 0;
        adapter_.decide = [&](const I2cTransfer& t, uint8_t* answer) {
            if (!t.read) return 0;
            const bool last = ++reads == 59;
            answer[0] = '5';
            answer[1] = '0';
            // Succeeds on the 59th read alone when last_ok is true, and on the first 58 alone when
            // it is false, so 58 good answers must not make up for a failed last one.
            return last == c.last_ok ? 0 : ENXIO;
        };
        const int64_t start = clock_.now_ms();
        EXPECT_EQ(identify_radio(), c.id);
        EXPECT_EQ(reads, 59);
        // 5 ms after a good read, 10 ms after a failed one.
        const int64_t reading = c.last_ok ? 58 * 10 + 5 : 58 * 5 + 10;
        EXPECT_EQ(clock_.now_ms() - start, 10 + 500 + 325 + 40 + reading);
    }
}

TEST_F(IdentifyScriptTest, AnswersOtherThanTheThreeModelsAreUnknown) {
    struct Case {
        uint8_t a, b;
        RadioId id;
    };
    // Both bytes have to match: '5' with 0xFF mixes the answers of two models and '0', '5' swaps
    // one, and neither is recognised.
    for (const Case& c : {Case{0xFF, 0xFF, RADIO_HQ520}, Case{'5', ' ', RADIO_HQ521}, Case{'5', '0', RADIO_HQ523},
                          Case{'5', '1', RADIO_UNKNOWN}, Case{'5', 0xFF, RADIO_UNKNOWN}, Case{'0', '5', RADIO_UNKNOWN},
                          Case{0x00, 0x00, RADIO_UNKNOWN}}) {
        SCOPED_TRACE(testing::Message() << int(c.a) << "," << int(c.b));
        adapter_.decide = [&](const I2cTransfer& t, uint8_t* answer) {
            if (t.read) {
                answer[0] = c.a;
                answer[1] = c.b;
            }
            return 0;
        };
        EXPECT_EQ(identify_radio(), c.id);
    }
}

TEST_F(IdentifyScriptTest, CommandsAreRetriedUpToFiveTimesAndTheLastIsNotChecked) {
    struct Case {
        uint8_t command;
        int failures;
        RadioId id;
    };
    // Four failures leave the fifth attempt to succeed; five use up the attempts for 0x17 or 0x18
    // and end the handshake. A failed 0x14 does not change the result.
    for (const Case& c : {Case{0x17, 4, RADIO_HQ523}, Case{0x17, 5, RADIO_UNKNOWN}, Case{0x18, 4, RADIO_HQ523},
                          Case{0x18, 5, RADIO_UNKNOWN}, Case{0x14, 1, RADIO_HQ523}}) {
        SCOPED_TRACE(testing::Message() << int(c.command) << " x" << c.failures);
        adapter_.transfers.clear();
        int failed = 0;
        adapter_.decide = [&](const I2cTransfer& t, uint8_t* answer) {
            if (t.read) {
                answer[0] = '5';
                answer[1] = '0';
                return 0;
            }
            // The count stops at c.failures, so later attempts at the same command go through; the
            // check on failed below then shows that every scripted failure was met.
            if (t.address == CONTROLLER_7BIT && t.bytes[0] == c.command && failed < c.failures) {
                ++failed;
                return EIO;
            }
            return 0;
        };
        EXPECT_EQ(identify_radio(), c.id);
        EXPECT_EQ(failed, c.failures);
        if (c.id == RADIO_UNKNOWN) {
            EXPECT_FALSE(adapter_.transfers.back().read);  // gave up before reading
        }
    }
}

TEST_F(IdentifyScriptTest, NoAnswerFromTheEepromOnAnyPortIsNoRadio) {
    // With no EEPROM acknowledging, the search ends before any command goes to the controller.
    adapter_.decide = [](const I2cTransfer&, uint8_t*) { return ENXIO; };
    EXPECT_EQ(identify_radio(), RADIO_NOT_FOUND);
    EXPECT_EQ(adapter_.transfers.size(), 3u);  // one probe per port
}

}  // namespace
}  // namespace quillon
