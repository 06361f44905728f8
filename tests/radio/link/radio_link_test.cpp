#include "radio/link/radio_link.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/platform.h"
#include "platform/sim/sim_radio.h"
#include "radio/link/eeprom_link.h"
#include "support/harness.h"

namespace quillon {
namespace {

class RadioLinkTest : public test::ProgramTest {
protected:
    void TearDown() override {
        close_radio_link();
        ProgramTest::TearDown();
    }
    bool install(const std::string& text) { return install_radio_link(text, error_, sizeof error_); }
    char error_[300] = "";
};

TEST_F(RadioLinkTest, TheRegistryNamesEveryLinkOnce) {
    std::set<std::string> names;
    for (const RadioLinkDef& link : radio_links()) {
        EXPECT_TRUE(names.insert(link.name).second) << link.name;
        EXPECT_EQ(std::string(link.syntax).rfind(link.name, 0), 0u) << link.syntax;
        EXPECT_NE(link.open, nullptr);
        EXPECT_GT(std::string(link.description).size(), 0u);
    }
    EXPECT_EQ(names, (std::set<std::string>{"lpt", "sim", "i2c"}));
}

TEST_F(RadioLinkTest, TheSimulatedRadioIsInstalledAndNamedAsSuch) {
    struct Case {
        const char* text;
        const char* title;
    };
    for (const Case& c : {Case{"sim", "Radio link: simulated HQ523 (no real radio)"},
                          Case{"sim:", "Radio link: simulated HQ523 (no real radio)"},
                          Case{"sim:hq520,twr=4", "Radio link: simulated HQ520 (no real radio)"}}) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(install(c.text)) << error_;
        EXPECT_STREQ(radio_link_title(), c.title);
        ASSERT_NE(installed_sim_radio(), nullptr);
        EXPECT_EQ(platform().control_port, installed_sim_radio());
        EXPECT_EQ(platform().i2c_adapter, nullptr);
        EXPECT_TRUE(find_radio_port());
    }
    close_radio_link();
    EXPECT_EQ(platform().control_port, nullptr);
    EXPECT_EQ(installed_sim_radio(), nullptr);
    EXPECT_STREQ(radio_link_title(), "");
}

TEST_F(RadioLinkTest, OnTheVirtualClockTheWaitsGoByWithoutTheInstalledClock) {
    // The identification's prescribed waits, read by read.
    constexpr int64_t IDENTIFY_MS = 10 + 500 + 325 + 40 + 59 * 5;
    ASSERT_TRUE(install("sim:hq521")) << error_;
    EXPECT_EQ(&clock(), &clock_);
    EXPECT_EQ(identify_radio(), RADIO_HQ521);
    EXPECT_EQ(clock_.now_ms(), IDENTIFY_MS);

    ASSERT_TRUE(install("sim:hq521,clock=virtual")) << error_;
    ASSERT_NE(&clock(), &clock_);
    EXPECT_EQ(identify_radio(), RADIO_HQ521);
    EXPECT_EQ(clock_.now_ms(), IDENTIFY_MS);  // the installed clock waited for nothing
    EXPECT_EQ(clock().now_ms(), IDENTIFY_MS);
    EXPECT_GE(clock().local_time().year, 2024);  // the machine's date, not the test clock's
    close_radio_link();
    EXPECT_EQ(&clock(), &clock_);

    ASSERT_TRUE(install("sim:clock=real")) << error_;
    EXPECT_EQ(&clock(), &clock_);
}

TEST_F(RadioLinkTest, BadLinkTextIsOneLineNamingTheOption) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {Case{"usb", "--radio: unknown link 'usb' (lpt, sim[:OPTIONS], i2c:/dev/i2c-N)"},
                          Case{"lpt:0x378", "--radio lpt takes no options"},
                          Case{"i2c", "--radio i2c needs the adapter, as in i2c:/dev/i2c-1"},
                          Case{"i2c:", "--radio i2c needs the adapter"},
                          Case{"i2c:/nonexistent/i2c-7", "--radio i2c: cannot open /nonexistent/i2c-7: No such file"},
                          Case{"sim:hq999", "--radio sim: unknown option 'hq999'"},
                          Case{"sim:twr=slow", "--radio sim: twr=slow: expected milliseconds"},
                          Case{"sim:clock=fast", "--radio sim: clock=fast: expected virtual or real"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(install(c.text));
        EXPECT_EQ(std::string(error_).rfind(c.message, 0), 0u) << error_;
        EXPECT_EQ(std::string(error_).find('\n'), std::string::npos);
        EXPECT_EQ(platform().control_port, nullptr);
        EXPECT_EQ(platform().i2c_adapter, nullptr);
        EXPECT_EQ(installed_sim_radio(), nullptr);
    }
}

TEST_F(RadioLinkTest, TheDefaultIsALinkNamedOnTheTitleScreen) {
    ASSERT_TRUE(install("")) << error_;
    EXPECT_EQ(std::string(radio_link_title()).rfind("Radio link: ", 0), 0u);
    EXPECT_NE(platform().control_port, nullptr);
}

}  // namespace
}  // namespace quillon
