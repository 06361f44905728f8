/*
 * Checks how DirectPortIo gains access to the three parallel port control registers and what it
 * does with other ports. A fake kernel behind PortIoCalls can refuse ioperm, /dev/port or both,
 * and logs each register access by the call that made it. The tests open the port, read and write
 * through it, then compare that log, and after the destructor has run they look at the permissions
 * and descriptors given back. The last test feeds text files to kernel_lists_parallel_port.
 */
#include "platform/port_io.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/harness.h"

namespace quillon {
namespace {

// The kernel's side of port access: which ways are open, and the registers behind them.
class FakePortKernel : public PortIoCalls {
public:
    int ioperm_errno = 0;    // 0: granted
    int refuse_from = 0x37A;  // the first port ioperm refuses, when it refuses
    int open_errno = 0;
    // Permission by port number, set and cleared by ioperm. Looking up an absent port yields
    // false, so one never asked for counts as not granted.
    std::map<unsigned long, bool> granted;
    // Shared by both ways of access, so a value written is read back whichever way is in use.
    std::map<uint16_t, uint8_t> registers;
    // Register accesses in order, such as "outb 27A"; ioperm, open and close are not logged.
    std::vector<std::string> calls;
    int closed = 0;

    int ioperm(unsigned long from, unsigned long count, int on) override {
        EXPECT_EQ(count, 1u);
        // Refuses a request to turn access on, and just for the one port; giving a port back
        // succeeds even while errors are set.
        if (on != 0 && ioperm_errno != 0 && static_cast<int>(from) == refuse_from) return fail(ioperm_errno);
        granted[from] = on != 0;
        return 0;
    }
    uint8_t inb(uint16_t port) override {
        // On a real machine inb or outb without permission kills the process, so here it fails the
        // test.
        EXPECT_TRUE(granted[port]);
        calls.push_back("inb " + hex(port));
        // A register not yet written reads 0x00, which can't be confused with the 0xFF that
        // DirectPortIo returns for a port it does not handle.
        return registers.count(port) != 0 ? registers[port] : 0x00;
    }
    void outb(uint8_t value, uint16_t port) override {
        EXPECT_TRUE(granted[port]);
        calls.push_back("outb " + hex(port));
        registers[port] = value;
    }
    int open(const char* path, int) override {
        EXPECT_STREQ(path, "/dev/port");
        if (open_errno != 0) return fail(open_errno);
        return 5;
    }
    ssize_t pread(int fd, void* buffer, size_t count, off_t offset) override {
        EXPECT_EQ(fd, 5);
        EXPECT_EQ(count, 1u);
        // In /dev/port the file offset is the port number, so the log shows which register was
        // meant.
        calls.push_back("pread " + hex(static_cast<uint16_t>(offset)));
        *static_cast<uint8_t*>(buffer) = registers[static_cast<uint16_t>(offset)];
        return 1;
    }
    ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) override {
        EXPECT_EQ(fd, 5);
        EXPECT_EQ(count, 1u);
        calls.push_back("pwrite " + hex(static_cast<uint16_t>(offset)));
        registers[static_cast<uint16_t>(offset)] = *static_cast<const uint8_t*>(buffer);
        return 1;
    }
    int close(int) override {
        ++closed;
        return 0;
    }

private:
    static int fail(int error) {
        errno = error;
        return -1;
    }
    static std::string hex(uint16_t port) {
        char text[8];
        std::snprintf(text, sizeof text, "%03X", port);
        return text;
    }
};

TEST(DirectPortIo, UsesIopermOnTheThreeControlRegistersAndNothingElse) {
    FakePortKernel kernel;
    {
        DirectPortIo port(kernel);
        char error[200];
        ASSERT_TRUE(port.open(error, sizeof error));
        EXPECT_EQ(port.access(), DirectPortIo::Access::IOPERM);
        EXPECT_STREQ(port.access_name(), "direct port I/O");
        port.write(0x27A, 0xE4);
        EXPECT_EQ(port.read(0x27A), 0xE4);
        port.write(0x378, 0x00);  // a data register: not ours
        EXPECT_EQ(port.read(0x379), 0xFF);
        // Two entries for four accesses: the write to 0x378 and the read of 0x379 were answered
        // without reaching the kernel.
        EXPECT_EQ(kernel.calls, (std::vector<std::string>{"outb 27A", "inb 27A"}));
        EXPECT_TRUE(kernel.granted[0x37A] && kernel.granted[0x27A] && kernel.granted[0x3BE]);
    }
    // The destructor has withdrawn all three permissions.
    EXPECT_FALSE(kernel.granted[0x37A] || kernel.granted[0x27A] || kernel.granted[0x3BE]);
}

TEST(DirectPortIo, FallsBackToDevPortWhereIopermIsRefused) {
    FakePortKernel kernel;
    kernel.ioperm_errno = EPERM;
    // Since 0x37A is asked for before 0x27A, open has to undo a partial grant before it turns to
    // /dev/port.
    kernel.refuse_from = 0x27A;  // the first port was granted before the refusal
    {
        DirectPortIo port(kernel);
        char error[200];
        ASSERT_TRUE(port.open(error, sizeof error));
        EXPECT_EQ(port.access(), DirectPortIo::Access::DEV_PORT);
        EXPECT_FALSE(kernel.granted[0x37A]);  // given back
        port.write(0x3BE, 0xE6);
        EXPECT_EQ(port.read(0x3BE), 0xE6);
        EXPECT_EQ(port.read(0x1234), 0xFF);
        // No inb or outb appears, and the read of 0x1234 left no entry: the limit to the control
        // registers holds for this way too.
        EXPECT_EQ(kernel.calls, (std::vector<std::string>{"pwrite 3BE", "pread 3BE"}));
    }
    // The /dev/port descriptor is closed once, by the destructor.
    EXPECT_EQ(kernel.closed, 1);
}

TEST(DirectPortIo, SaysWhatIsNeededWhenBothWaysAreRefused) {
    FakePortKernel kernel;
    // With refuse_from left at 0x37A the very first request fails, so nothing is granted.
    kernel.ioperm_errno = ENOSYS;
    kernel.open_errno = ENOENT;
    DirectPortIo port(kernel);
    char error[300] = "";
    EXPECT_FALSE(port.open(error, sizeof error));
    const std::string text = error;
    for (const char* part : {"ioperm: Function not implemented", "/dev/port: No such file or directory",
                             "root or CAP_SYS_RAWIO", "no kernel lockdown"})
        EXPECT_NE(text.find(part), std::string::npos) << text;
    // The whole explanation, with both causes and the remedy, has to fit on one line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
    // After a failed open a read gives 0xFF and a write is dropped, even for a control register,
    // and neither touches the kernel.
    EXPECT_EQ(port.read(0x37A), 0xFF);
    port.write(0x37A, 0);
    EXPECT_TRUE(kernel.calls.empty());
}

TEST(DirectPortIo, TheKernelListsAParallelPortByItsIoRegion) {
    test::TempDir dir(false);
    struct Case {
        const char* text;
        bool listed;
    };
    for (const Case& c : {Case{"0000-0cf7 : PCI Bus 0000:00\n  0378-037a : parport0\n", true},
                          Case{"0000-001f : dma1\n0060-0060 : keyboard\n", false}}) {
        // The temporary stream is closed at the end of this statement, so the text is in the file
        // before it is read; each case overwrites the one before.
        std::ofstream(dir / "ioports") << c.text;
        EXPECT_EQ(kernel_lists_parallel_port((dir / "ioports").c_str()), c.listed) << c.text;
    }
    // A list that cannot be opened counts as no parallel port.
    EXPECT_FALSE(kernel_lists_parallel_port((dir / "missing").c_str()));
}

}  // namespace
}  // namespace quillon
