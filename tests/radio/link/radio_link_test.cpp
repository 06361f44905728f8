/*
 * Checks how a link text such as "sim:hq521" or "lpt:0xd010" becomes the link that radio commands
 * run on, and how closing it undoes that. Tests install a text, then look at the title, the
 * platform's control port and the clock, and some go on to claim the port and identify the radio.
 * For the printer port, CardKernel stands in for the kernel's port calls and passes one port
 * through to a simulated radio, while temporary directories hold the kernel's port list and the
 * lock files. The installed link is state shared by the whole process, so each fixture closes it
 * before its own parts go away.
 */
#include "radio/link/radio_link.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/port_io.h"
#include "platform/sim/sim_radio.h"
#include "radio/link/eeprom_link.h"
#include "support/harness.h"
#include "support/platform_fixture.h"

namespace quillon {
namespace {

class RadioLinkTest : public test::ProgramTest {
protected:
    void TearDown() override {
        close_radio_link();
        ProgramTest::TearDown();
    }
    // On failure the reason is left in error_, which is why assertions on a successful install
    // print it.
    bool install(const std::string& text) { return install_radio_link(text, error_, sizeof error_); }
    char error_[300] = "";
};

TEST_F(RadioLinkTest, TheRegistryNamesEveryLinkOnce) {
    std::set<std::string> names;
    for (const RadioLinkDef& link : radio_links()) {
        EXPECT_TRUE(names.insert(link.name).second) << link.name;
        // rfind with position 0 can match only at the start, so a result of 0 means that the
        // syntax text begins with the link's name.
        EXPECT_EQ(std::string(link.syntax).rfind(link.name, 0), 0u) << link.syntax;
        EXPECT_NE(link.open, nullptr);
        EXPECT_GT(std::string(link.description).size(), 0u);
    }
    // Together with the insert check above, this fixes the registry at exactly three links; a new
    // link has to be added here.
    EXPECT_EQ(names, (std::set<std::string>{"lpt", "sim", "i2c"}));
}

TEST_F(RadioLinkTest, TheSimulatedRadioIsInstalledAndNamedAsSuch) {
    struct Case {
        const char* text;
        const char* title;
    };
    // No options, an empty option list and an explicit model: the first two must both give the
    // HQ523. Each install replaces the link of the round before, with no close in between.
    for (const Case& c : {Case{"sim", "Radio link: simulated HQ523 (no real radio)"},
                          Case{"sim:", "Radio link: simulated HQ523 (no real radio)"},
                          Case{"sim:hq520,twr=4", "Radio link: simulated HQ520 (no real radio)"}}) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(install(c.text)) << error_;
        EXPECT_STREQ(radio_link_title(), c.title);
        ASSERT_NE(installed_sim_radio(), nullptr);
        // The platform points at the simulated radio itself, so closing the link has to clear this
        // pointer along with the radio.
        EXPECT_EQ(platform().control_port, installed_sim_radio());
        EXPECT_EQ(platform().i2c_adapter, nullptr);
        EXPECT_TRUE(find_radio_port());
    }
    close_radio_link();
    EXPECT_EQ(platform().control_port, nullptr);
    EXPECT_EQ(installed_sim_radio(), nullptr);
    // Once closed, the title is an empty string and not a null pointer, which EXPECT_STREQ would
    // tell apart.
    EXPECT_STREQ(radio_link_title(), "");
}

TEST_F(RadioLinkTest, OnTheVirtualClockTheWaitsGoByWithoutTheInstalledClock) {
    // The identification's prescribed waits, read by read.
    constexpr int64_t IDENTIFY_MS = 10 + 500 + 325 + 40 + 59 * 5;
    ASSERT_TRUE(install("sim:hq521")) << error_;
    // Addresses are compared, not times: clock() must be the very object the fixture installed.
    EXPECT_EQ(&clock(), &clock_);
    EXPECT_EQ(identify_radio(), RADIO_HQ521);
    // The sum is 10 + 500 + 325 + 40 + 295 = 1170 ms, all of it spent on the fixture's clock.
    EXPECT_EQ(clock_.now_ms(), IDENTIFY_MS);

    ASSERT_TRUE(install("sim:hq521,clock=virtual")) << error_;
    ASSERT_NE(&clock(), &clock_);
    EXPECT_EQ(identify_radio(), RADIO_HQ521);
    EXPECT_EQ(clock_.now_ms(), IDENTIFY_MS);  // the installed clock waited for nothing
    // The virtual clock has counted the same 1170 ms from zero, so the waits are still accounted
    // for, only on another clock.
    EXPECT_EQ(clock().now_ms(), IDENTIFY_MS);
    EXPECT_GE(clock().local_time().year, 2024);  // the machine's date, not the test clock's
    close_radio_link();
    EXPECT_EQ(&clock(), &clock_);

    // "clock=real" means the installed clock, which in this test is the fixture's.
    ASSERT_TRUE(install("sim:clock=real")) << error_;
    EXPECT_EQ(&clock(), &clock_);
}

TEST_F(RadioLinkTest, BadLinkTextIsOneLineNamingTheOption) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each message is only the beginning of what is expected, so the system's error text and
    // further hints may follow. A base must leave room for the control register at base + 2:
    // 0xFFFE + 2 is 0x10000, one past the last 16-bit port.
    for (const Case& c : {Case{"usb", "--radio: unknown link 'usb' (lpt, sim[:OPTIONS], i2c:/dev/i2c-N)"},
                          Case{"lpt:0x10000", "--radio lpt:0x10000: expected the port's base address, as in lpt:0xD010"},
                          Case{"lpt:0xFFFE", "--radio lpt:0xFFFE: expected the port's base address"},
                          Case{"lpt:0", "--radio lpt:0: expected the port's base address"},
                          Case{"lpt:D01G", "--radio lpt:D01G: expected the port's base address"},
                          Case{"lpt:", "--radio lpt:: expected the port's base address"},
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
        // A refused text must leave nothing half installed, neither a port, an adapter nor a
        // simulated radio.
        EXPECT_EQ(platform().control_port, nullptr);
        EXPECT_EQ(platform().i2c_adapter, nullptr);
        EXPECT_EQ(installed_sim_radio(), nullptr);
    }
}

// Which link the empty text picks is left open; it must only have a title and provide a control
// port.
TEST_F(RadioLinkTest, TheDefaultIsALinkNamedOnTheTitleScreen) {
    ASSERT_TRUE(install("")) << error_;
    EXPECT_EQ(std::string(radio_link_title()).rfind("Radio link: ", 0), 0u);
    EXPECT_NE(platform().control_port, nullptr);
}

// A PCIe parallel-port card as the kernel's port calls see it: the simulated radio's cable
// on the card's control register, nothing answering anywhere else (0xFF).
class CardKernel : public PortIoCalls {
public:
    CardKernel(SimRadio& radio, uint16_t control) : radio_(radio), control_(control) {}
    // The count is ignored and just the first port is recorded. A range asked for in one call from
    // the base would therefore not cover base + 2, and note() would fail the test on the first
    // access there.
    int ioperm(unsigned long from, unsigned long, int on) override {
        if (on != 0) granted.insert(static_cast<uint16_t>(from));
        else granted.erase(static_cast<uint16_t>(from));
        return 0;
    }
    uint8_t inb(uint16_t port) override {
        note(port);
        // The card's port number is translated to the register the simulated radio knows, so the
        // card may sit at a base the radio itself knows nothing of.
        return port == control_ ? radio_.read(radio_.control_register()) : 0xFF;
    }
    void outb(uint8_t value, uint16_t port) override {
        note(port);
        if (port == control_) radio_.write(radio_.control_register(), value);
    }
    // No device file can be opened through these calls, which leaves ioperm with inb and outb as
    // the way to the port.
    int open(const char*, int) override {
        errno = ENOENT;
        return -1;
    }

    std::set<uint16_t> granted;
    std::vector<uint16_t> touched;  // each port once, in the order first reached

private:
    // Touching a port that has not been granted, or has been given back, fails the test here; on a
    // real machine the processor would fault instead.
    void note(uint16_t port) {
        EXPECT_EQ(granted.count(port), 1u) << std::hex << port;
        if (std::find(touched.begin(), touched.end(), port) == touched.end()) touched.push_back(port);
    }
    SimRadio& radio_;
    uint16_t control_;
};

class ParallelCardTest : public RadioLinkTest {
protected:
    void SetUp() override {
        RadioLinkTest::SetUp();
        char reason[200];
        ASSERT_TRUE(radio_.open(SimConfig{}, reason, sizeof reason)) << reason;
        std::filesystem::create_directories(dir_.path() / "parport" / "default");  // settings, no port
        std::filesystem::create_directories(dir_.path() / "locks");
        // The link system is handed a pointer to kernel_, a member of this fixture, so TearDown
        // has to take it out again.
        set_link_system({&kernel_, (dir_.path() / "parport").string(), (dir_.path() / "locks").string()});
    }
    void TearDown() override {
        // Closing comes first, while kernel_ is still in place to receive the ports given back.
        // The base TearDown closes once more, so closing with no link installed has to be
        // harmless.
        close_radio_link();
        set_link_system({});
        RadioLinkTest::TearDown();
    }
    // The kernel lists parportN at base (decimal, with its ECP base beside it, as it writes them).
    void kernel_lists(int n, const std::string& base_addr) {
        const auto port = dir_.path() / "parport" / ("parport" + std::to_string(n));
        std::filesystem::create_directories(port);
        std::ofstream(port / "base-addr") << base_addr;
    }
    std::string lock(const char* name) const { return (dir_.path() / "locks" / name).string(); }

    test::TempDir dir_{false};
    SimRadio radio_;
    // Declared after radio_, because it keeps a reference to it. 0xD012 is the control register of
    // a card at base 0xD010.
    CardKernel kernel_{radio_, 0xD012};
};

TEST_F(ParallelCardTest, TheKernelListsItsPortsInTheirOrderWithTheirBases) {
    // Port 10 is created first but expected last: the order is by number, where sorting the names
    // as text would put parport10 before parport2.
    kernel_lists(10, "49152\t49160\n");
    kernel_lists(0, "888\t1912\n");
    kernel_lists(2, "53264\t-1\n");
    kernel_lists(3, "0\t0\n");      // no I/O address (a port without one)
    kernel_lists(4, "65534\t0\n");  // its control register would lie beyond the I/O space
    kernel_lists(5, "");
    std::ofstream(dir_.path() / "parport" / "parportx") << "not a port";
    // 888 is 0x378, 53264 is 0xD010 and 49152 is 0xC000; the entries without a usable base are
    // skipped without ending the scan.
    EXPECT_EQ(kernel_parallel_port_bases((dir_.path() / "parport").c_str()), (std::vector<uint16_t>{0x378, 0xD010, 0xC000}));
    EXPECT_TRUE(kernel_parallel_port_bases((dir_.path() / "missing").c_str()).empty());
}

TEST_F(ParallelCardTest, ACardAtItsOwnBaseIsDrivenThereAloneAndLockedByThatName) {
    ASSERT_TRUE(install("lpt:0xd010")) << error_;
    EXPECT_STREQ(radio_link_title(), "Radio link: printer port 0xD010 (direct port I/O)");
    char message[200] = "";
    ASSERT_TRUE(claim_radio_port(message, sizeof message)) << message;
    EXPECT_EQ(identify_radio(), RADIO_HQ523);
    // The title writes the address in capitals, while the link name and the lock file use lower
    // case.
    EXPECT_EQ(radio_link_name(), "lpt:0xd010");
    EXPECT_EQ(kernel_.touched, (std::vector<uint16_t>{0xD012}));
    EXPECT_EQ(kernel_.granted, (std::set<uint16_t>{0xD012}));
    EXPECT_EQ(std::filesystem::directory_iterator(dir_.path() / "locks")->path().filename(), "quillon-lpt-0xd010.lock");

    // The lock is taken: another program that wants the card is refused, and a program
    // holding it keeps this one off with its pid named.
    const auto other_locks = [&](const std::string& path) {
        // The attempt is made in another process through its own open, since an flock belongs to
        // the open file description. LOCK_NB makes a held lock an immediate failure instead of a
        // wait, and the child's exit releases whatever it took.
        const pid_t child = ::fork();
        if (child == 0) {
            const int fd = ::open(path.c_str(), O_RDONLY);
            ::_exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(other_locks(lock("quillon-lpt-0xd010.lock")));
    close_radio_link();
    EXPECT_EQ(kernel_.granted, std::set<uint16_t>{}) << "given back";
    // The open has no O_CREAT, so success also shows that closing the link releases the lock but
    // leaves the file there.
    EXPECT_TRUE(other_locks(lock("quillon-lpt-0xd010.lock")));

    // The pipe orders the two processes: the holder reports 'y' only once it has the lock, and the
    // claim below is not tried before that byte arrives.
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(lock("quillon-lpt-0xd010.lock").c_str(), O_RDONLY);
        const char ok = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        if (::write(held[1], &ok, 1) != 1) ::_exit(2);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(held[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    // Installing succeeds although the port is held; the lock counts only when the port is
    // claimed. The capitals in this text must still lead to the same lock file.
    ASSERT_TRUE(install("lpt:0xD010")) << error_;
    // The earlier identification has filled this list, so it is emptied to show only what the
    // refused claim touches.
    kernel_.touched.clear();
    EXPECT_FALSE(claim_radio_port(message, sizeof message));
    EXPECT_EQ(std::string(message), "Radio port in use by another program (pid " + std::to_string(holder) + ")");
    EXPECT_TRUE(kernel_.touched.empty()) << "the bus is left alone";
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(held[0]);
    ::close(held[1]);
}

TEST_F(ParallelCardTest, TheDefaultPortsAreTriedFirstThenThoseTheKernelLists) {
    kernel_lists(0, "888\t1912\n");    // a standard port: tried once, where the protocol has it
    kernel_lists(1, "53264\t53256\n");  // the card
    ASSERT_TRUE(install("lpt")) << error_;
    // 0x378 is both a default port and in the kernel's list, yet appears once; only 0xD010 is
    // added behind the three defaults.
    EXPECT_STREQ(radio_link_title(), "Radio link: printer port 0x378/0x278/0x3BC/0xD010 (direct port I/O)");
    char message[200] = "";
    ASSERT_TRUE(claim_radio_port(message, sizeof message)) << message;
    EXPECT_EQ(identify_radio(), RADIO_HQ523);
    EXPECT_EQ(radio_link_name(), "lpt:0xd010");
    // These are control registers, each base + 2, as in 0x378 to 0x37A. The first three read 0xFF,
    // so the search moves on until the card answers.
    EXPECT_EQ(kernel_.touched, (std::vector<uint16_t>{0x37A, 0x27A, 0x3BE, 0xD012}));
    std::set<std::string> locks;
    // Gathered in a set because a directory is listed in no fixed order. Each port tried has left
    // its lock file, not only the one where the radio was found.
    for (const auto& e : std::filesystem::directory_iterator(dir_.path() / "locks")) locks.insert(e.path().filename());
    EXPECT_EQ(locks, (std::set<std::string>{"quillon-lpt-0x378.lock", "quillon-lpt-0x278.lock", "quillon-lpt-0x3bc.lock",
                                            "quillon-lpt-0xd010.lock"}));

    // Another link puts the protocol's three back.
    ASSERT_TRUE(install("sim")) << error_;
    // The kernel's extra port must not linger in the list, and the order counts as well, hence
    // vectors and not sets.
    EXPECT_EQ(std::vector<uint16_t>(radio_ports().begin(), radio_ports().end()),
              std::vector<uint16_t>(RADIO_PORTS.begin(), RADIO_PORTS.end()));
}

}  // namespace
}  // namespace quillon
