// The Eeprom Page against the simulated radio: the dump and its colours, bytes edited and
// written straight to the radio, the cursor's edges, the block toggle and the compare.
#include "radio/eeprom_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "pages/pages.h"
#include "platform/bus_trace.h"
#include "platform/keyboard.h"
#include "platform/platform.h"
#include "radio/audit_log.h"
#include "screen/keys.h"
#include "shell/page_machine.h"
#include "support/files.h"
#include "support/radio_commands.h"

namespace quillon {
namespace {

// Screen places of the page (window 13 spans columns 1 to 60 and rows 1 to 20).
int byte_col(int c) { return 10 + 3 * c; }
int byte_row(int r) { return 3 + r; }
constexpr int LABEL_COL = 5;
constexpr int OLD_VALUE_ROW = 19;

std::string repeated(const char* key, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += key;
    return s;
}

// Passes keys on and lets the test look at the screen each time one is awaited.
class WatchingKeyboard : public Keyboard {
public:
    explicit WatchingKeyboard(Keyboard& keys) : keys_(keys) {}
    BiosKey wait_key() override {
        if (watch) watch();
        return keys_.wait_key();
    }
    std::function<void()> watch;

private:
    Keyboard& keys_;
};

class EepromPageTest : public test::RadioCommandTest {
protected:
    void SetUp() override {
        RadioCommandTest::SetUp();
        install_sim("hq523");
        load_radio(test::test_pattern(512));
        sim().clear_trace();
    }
    // Draws the page and runs its field on the keys; returns the key the runner returned.
    int run_eeprom_page(std::string_view script) {
        const PageDef page = page_def(PAGE_EEPROM);
        draw_page(page);
        current_field() = 1;
        keys(script);
        return run_page(page);
    }
};

TEST_F(EepromPageTest, BeforeAnyCompareEveryNonZeroByteShowsAsChanged) {
    EepromImage& image = eeprom_image();
    image[1] = 0x5A;
    image[17] = 0xFF;
    image[255] = 0x01;
    EXPECT_EQ(run_eeprom_page("<F8>"), KEY_F8);
    EXPECT_EQ(screen_.events().front(), "prompt Press return to toggle pages");
    EXPECT_EQ(shown(LABEL_COL, byte_row(0), 5), "000: ");
    EXPECT_EQ(shown(LABEL_COL, byte_row(15), 5), "0F0: ");
    EXPECT_EQ(colour(LABEL_COL, byte_row(0)), 7);
    EXPECT_EQ(shown(byte_col(0), byte_row(0), 8), "00 5A 00");
    EXPECT_EQ(colour(byte_col(0), byte_row(0)), 7);
    EXPECT_EQ(colour(byte_col(1), byte_row(0)), 12);
    EXPECT_EQ(colour(byte_col(2), byte_row(0)), 7);
    EXPECT_EQ(shown(byte_col(1), byte_row(1), 2), "FF");
    EXPECT_EQ(colour(byte_col(1), byte_row(1)), 12);
    EXPECT_EQ(shown(byte_col(15), byte_row(15), 2), "01");
    EXPECT_TRUE(bus_lines().empty());
}

TEST_F(EepromPageTest, AnEditedByteIsWrittenStraightIntoItsBlock) {
    struct Case {
        std::string keys;
        int address;
        const char* written;
    };
    for (const Case& c : {Case{"<ENTER>5A<F8>", 256, "S A2+ 00+ 5A+ P"},
                          Case{repeated("<DOWN>", 15) + repeated("<TAB>", 15) + "77<F8>", 255, "S A0+ FF+ 77+ P"},
                          Case{"<DOWN><RIGHT><RIGHT>c<F8>", 17, "S A0+ 11+ C0+ P"}}) {
        SCOPED_TRACE(c.written);
        restart();
        clock_.advance(10);  // the EEPROM's write time after the case before
        sim().clear_trace();
        run_eeprom_page(c.keys);
        EXPECT_EQ(bus_lines(), std::vector<std::string>{c.written});
        EXPECT_EQ(eeprom_image()[c.address], std::stoi(std::string(c.written).substr(10, 2), nullptr, 16));
        EXPECT_EQ(eeprom()[c.address], eeprom_image()[c.address]);
        const int c16 = c.address % 16, r16 = c.address / 16 % 16;
        EXPECT_EQ(colour(byte_col(c16), byte_row(r16)), 12);
    }
}

TEST_F(EepromPageTest, TypingTheSameValueWritesNothing) {
    eeprom_image()[0] = 0x3C;
    run_eeprom_page("3C<F8>");
    EXPECT_TRUE(bus_lines().empty());
    EXPECT_EQ(eeprom()[0], test::test_pattern(512)[0]);
}

TEST_F(EepromPageTest, TheCursorStopsAtTheEdgesOfTheDump) {
    struct Case {
        std::string keys;
        int address;
    };
    for (const Case& c : {Case{"<UP><LEFT><BTAB>AB<F8>", 0},
                          Case{repeated("<DOWN>", 16) + repeated("<TAB>", 16) + "<RIGHT><RIGHT>AB<F8>", 255},
                          Case{repeated("<TAB>", 3) + repeated("<LEFT>", 1) + "AB<F8>", 2}}) {
        SCOPED_TRACE(c.keys);
        restart();
        run_eeprom_page(c.keys);
        EXPECT_EQ(eeprom_image()[c.address], 0xAB);
        EXPECT_EQ(std::count(eeprom_image().begin(), eeprom_image().end(), 0xAB), 1);
    }
}

TEST_F(EepromPageTest, EnterTogglesTheBlockAndKeepsTheCursorWhereItWas) {
    run_eeprom_page("<ENTER><F8>");
    EXPECT_EQ(shown(LABEL_COL, byte_row(0), 5), "100: ");
    EXPECT_EQ(shown(LABEL_COL, byte_row(15), 5), "1F0: ");
    restart();
    run_eeprom_page("<DOWN><DOWN><TAB><ENTER><ENTER>12<F8>");
    EXPECT_EQ(shown(LABEL_COL, byte_row(0), 5), "000: ");
    EXPECT_EQ(eeprom_image()[33], 0x12);
}

TEST_F(EepromPageTest, CompareReadsTheRadioAndShowsWhereItDiffersFromTheImageBefore) {
    const std::vector<uint8_t> radio = test::test_pattern(512);
    EepromImage& image = eeprom_image();
    image[1] = radio[1];    // the same before and after
    image[300] = 0x99;      // differs
    const EepromImage before = image;
    WatchingKeyboard watcher(keyboard_);
    Platform p = platform();
    p.keyboard = &watcher;
    install_platform(p);
    std::vector<std::string> old_values;
    watcher.watch = [&] {
        old_values.push_back(shown(byte_col(0), OLD_VALUE_ROW, 2) + "/" +
                             std::to_string(colour(byte_col(0), OLD_VALUE_ROW)));
    };

    EXPECT_EQ(run_eeprom_page("<F2><ENTER><F8>"), KEY_F8);
    EXPECT_TRUE(std::equal(radio.begin(), radio.end(), image.begin()));
    EXPECT_TRUE(eeprom_compare_copy() == before);
    // Block 1 on screen: 256 differs from the zero held before, 300 from 0x99.
    EXPECT_EQ(colour(byte_col(0), byte_row(0)), 12);
    EXPECT_EQ(colour(byte_col(300 % 16), byte_row(300 / 16 - 16)), 12);
    // The old value of the byte under the cursor stands below the dump while it is edited.
    ASSERT_EQ(old_values.size(), 3u);
    EXPECT_EQ(old_values[1], "00/3");  // after the compare, byte 0 was 00
    EXPECT_EQ(shown(byte_col(0), OLD_VALUE_ROW, 2), "  ");
    restart();
    image = before;
    image[1] = radio[1];
    install_platform(p);
    run_eeprom_page("<F2><F8>");
    EXPECT_EQ(colour(byte_col(1), byte_row(0)), 7);  // the radio holds what the image held
    EXPECT_EQ(colour(byte_col(2), byte_row(0)), 12);
    EXPECT_EQ(bus_lines().front(), "S A0+ 00+ P");  // the probe that puts the pointer at 0
}

// Turns a fault on once so many transactions have ended (stops seen on the lines): after
// the probe, or after block 0 has been read.
class FaultAfterStops : public LineObserver {
public:
    FaultAfterStops(int stops, std::function<void()> fault) : stops_(stops), fault_(std::move(fault)) {}
    void lines(bool, bool, bool scl, bool sda) override {
        if (scl && scl_ && sda && !sda_ && --stops_ == 0) fault_();
        scl_ = scl;
        sda_ = sda;
    }

private:
    int stops_;
    std::function<void()> fault_;
    bool scl_ = true, sda_ = true;
};

// A read the radio misses is tried again as the backup's is. A compare that still cannot
// read the radio shows nothing as the radio's: image and compare copy stay as they were,
// with the read failure said and logged; a block 1 that answers no attempt is one the
// radio has not got. Without a radio the runner gets the key back.
TEST_F(EepromPageTest, ACompareReadsEachBlockAgainAfterAMissAndShowsNothingItCouldNotRead) {
    enum Shows { RADIO, BLOCK0_ONLY, NOTHING };
    struct Case {
        const char* what;
        const char* sim;
        int after_stops;  // then the fault below begins (0: none)
        std::function<void(SimFaults&)> fault;
        Shows shows;
        const char* error;   // the box shown, or null
        const char* logged;  // the audit line's result
    };
    auto nak = [](uint8_t address, uint32_t count) {
        return [=](SimFaults& f) {
            f.nak_address = address;
            f.nak_count = count;
        };
    };
    const Case cases[] = {
        {"no radio", "dropout=0", 0, nullptr, NOTHING, "Radio not connected or not switched on",
         "Radio not connected or not switched on"},
        {"block 0 missed once after the probe", "", 1, nak(0xA0, 1), RADIO, nullptr, "Compared with the radio"},
        {"block 0 never answers after the probe", "", 1, nak(0xA0, 1000), NOTHING, "Reading from EEPROM failed",
         "Reading from EEPROM failed"},
        {"block 1 missed once", "nak=0xA2:1", 0, nullptr, RADIO, nullptr, "Compared with the radio"},
        {"block 1 never answers: a radio without it", "nak=0xA2:1000", 0, nullptr, BLOCK0_ONLY, nullptr,
         "Compared with the radio"},
        {"block 1 answers, then holds the clock", "", 3, [](SimFaults& f) { f.stretch_reads = SIM_STRETCH_FOREVER; },
         NOTHING, "Reading from EEPROM failed", "Reading from EEPROM failed"},
    };
    const std::filesystem::path log = dir_ / "shop.log";
    set_audit_log(log.string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        std::filesystem::remove(log);
        SimRadio& radio = install_sim(std::string("hq523,") + c.sim);
        load_radio(test::test_pattern(512));
        FaultAfterStops fault(c.after_stops, [&] { c.fault(radio.faults()); });
        if (c.after_stops > 0) radio.set_line_observer(&fault);
        EepromImage& image = eeprom_image();
        image[3] = 0x44;
        image[300] = 0x99;
        const EepromImage before = image;

        const bool no_radio = c.shows == NOTHING && c.error == std::string("Radio not connected or not switched on");
        const std::string script = std::string("<F2>") + (c.error != nullptr ? " " : "") + (no_radio ? "" : "<F8>");
        EXPECT_EQ(run_eeprom_page(script), no_radio ? KEY_F2 : KEY_F8);
        radio.set_line_observer(nullptr);

        const std::vector<uint8_t> held = test::test_pattern(512);
        EepromImage expected = before;
        const int read = c.shows == RADIO ? 512 : c.shows == BLOCK0_ONLY ? 256 : 0;
        std::copy_n(held.begin(), read, expected.begin());
        EXPECT_TRUE(image == expected);
        EXPECT_TRUE(eeprom_compare_copy() == (c.shows == NOTHING ? EepromImage{} : before));
        const std::vector<std::string>& events = screen_.events();
        const auto box = std::find_if(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("error"); });
        if (c.error != nullptr) {
            ASSERT_NE(box, events.end()) << screen_.dump();
            EXPECT_EQ(*box, std::string("error ") + c.error);
        } else {
            EXPECT_EQ(box, events.end()) << *box;
        }
        const std::string line = test::file_text(log);
        EXPECT_NE(line.find(std::string("\"result\":\"") + c.logged + "\""), std::string::npos) << line;
        EXPECT_NE(line.find("\"image_bytes\":" + std::to_string(read) + ","), std::string::npos) << line;
    }
    set_audit_log("");
}

TEST_F(EepromPageTest, TheEngineeringRingLeadsToThePageAndItsCompare) {
    set_engineering_pages(true);
    run_pages(PAGE_ENGINEERING_DATA, "<F5><F2>");
    set_engineering_pages(false);
    EXPECT_TRUE(page_shows(" Eeprom Page "));
    EXPECT_EQ(shown(LABEL_COL, byte_row(0), 5), "000: ");
    EXPECT_EQ(shown(13, 23, 6), "EEPROM");  // F2 is COMPARE EEPROM here
    const std::vector<uint8_t> radio = eeprom();
    EXPECT_TRUE(std::equal(radio.begin(), radio.end(), eeprom_image().begin()));
}

}  // namespace
}  // namespace quillon
