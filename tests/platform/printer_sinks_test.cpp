#include "platform/printer_sinks.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <atomic>
#include <cstring>
#include <optional>
#include <thread>

#include "support/cupsd.h"
#include "support/files.h"
#include "support/harness.h"
#include "support/program_run.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

using test::file_text;
using test::write_file;

std::span<const uint8_t> bytes_of(std::string_view s) {
    return std::span(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

// Everything a printer could be sent, the codes included.
const std::string RAW_JOB = std::string("\x1bJ\x24  A\x08\x08\x1bj\x24Z\x0c\x00\xc4\xff", 16);

class FakeIoctl : public LpIoctl {
public:
    LpStatusReply reply;
    int calls = 0;
    LpStatusReply get_status(int fd) override {
        ++calls;
        EXPECT_GE(fd, 0);
        return reply;
    }
};

TEST(LpStatus, ParallelStatusRegisterMapsToTheBiosByte) {
    struct Case {
        int st;
        uint8_t bios;
    };
    // Register bits: 0x80 not busy, 0x40 ack (low active), 0x20 paper out, 0x10 select,
    // 0x08 error (low active); the low three bits are not status.
    const Case cases[] = {
        {0xD8, 0x90},  // idle, selected, no error: ready
        {0xDF, 0x90},
        {0x58, 0x10},  // busy
        {0xF8, 0xB0},  // paper out
        {0xC8, 0x80},  // not selected
        {0xD0, 0x98},  // error
        {0x98, 0xD0},  // acknowledging
        {0x00, 0x48},
    };
    for (const Case& c : cases) EXPECT_EQ(bios_status_from_parallel(c.st), c.bios) << std::hex << c.st;
}

TEST(LpStatus, UsbStatusIsReadyOnlyWithPaperSelectedAndNoError) {
    for (int st = 0; st < 256; ++st)
        EXPECT_EQ(bios_status_from_usb(st) == PRN_READY, (st & 0x38) == 0x18) << std::hex << st;
    EXPECT_EQ(bios_status_from_usb(0x38), 0xB0);  // paper empty
    EXPECT_EQ(bios_status_from_usb(0x08), 0x80);  // not selected
    EXPECT_EQ(bios_status_from_usb(0x10), 0x98);  // error
}

TEST(DevicePrinter, StatusIsTheMappedIoctlAnswerOrReadyWhenTheIoctlFails) {
    test::TempDir dir(false);
    fs::path dev = dir / "lp0";
    write_file(dev, "");
    FakeIoctl ioctl;
    DevicePrinter printer(dev.string(), ioctl);
    struct Case {
        LpStatusReply reply;
        uint8_t status;
    };
    const Case cases[] = {
        {{true, false, 0xD8}, 0x90},
        {{true, false, 0x58}, 0x10},
        {{true, true, 0x18}, 0x90},
        {{true, true, 0x38}, 0xB0},
        {{true, true, 0xD8}, 0x90},   // a USB byte is read as USB, not as a register
        {{true, false, 0x18}, 0x50},
        {{false, false, 0}, 0x90},    // opens for writing, no answer: ready
    };
    for (const Case& c : cases) {
        ioctl.reply = c.reply;
        EXPECT_EQ(printer.status(), c.status) << std::hex << c.reply.status << " usb " << c.reply.usb;
    }
}

TEST(DevicePrinter, MissingOrUnopenableDeviceIsNotReadyAndIsNeverCreated) {
    test::TempDir dir(false);
    fs::path dev = dir / "lp0";
    FakeIoctl ioctl;
    DevicePrinter missing(dev.string(), ioctl);
    EXPECT_EQ(missing.status(), PRN_ABSENT);
    EXPECT_EQ(missing.not_ready_reason(), "device missing");
    EXPECT_EQ(missing.name(), dev.string());
    EXPECT_FALSE(missing.open());
    EXPECT_FALSE(fs::exists(dev));
    EXPECT_EQ(ioctl.calls, 0);

    // A FIFO nobody reads cannot be opened without waiting: not ready either.
    fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(DevicePrinter(fifo.string(), ioctl).status(), PRN_ABSENT);
}

TEST(DevicePrinter, SendsTheBytesUnchanged) {
    test::TempDir dir(false);
    fs::path dev = dir / "lp0";
    write_file(dev, "old");
    DevicePrinter printer(dev.string());  // the real ioctl, which a plain file does not answer
    EXPECT_EQ(printer.status(), PRN_READY);
    ASSERT_TRUE(printer.open());
    EXPECT_TRUE(printer.write(bytes_of(RAW_JOB)));
    EXPECT_TRUE(printer.close());
    EXPECT_EQ(file_text(dev), "old" + RAW_JOB);
    EXPECT_FALSE(printer.write(bytes_of("x")));  // closed
}

TEST(DevicePrinter, APrinterThatStopsTakingBytesFailsTheJobInsteadOfHanging) {
    test::TempDir dir(false);
    fs::path fifo = dir / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // holds the FIFO open, reads nothing
    ASSERT_GE(reader, 0);
    DevicePrinter printer(fifo.string(), system_lp_ioctl(), 50);
    EXPECT_EQ(printer.status(), PRN_READY);
    ASSERT_TRUE(printer.open());
    std::vector<uint8_t> job(1 << 20, 'x');  // more than any pipe holds
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(printer.write(job));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    printer.close();
    ::close(reader);
}

TEST(FilePrinter, AppendsEachJobsRawBytes) {
    test::TempDir dir(false);
    fs::path file = dir / "out.prn";
    FilePrinter printer(file.string());
    EXPECT_EQ(printer.status(), PRN_READY);
    EXPECT_FALSE(fs::exists(file));  // asking is not making
    for (int job = 0; job < 2; ++job) {
        ASSERT_TRUE(printer.open());
        EXPECT_TRUE(printer.write(bytes_of(RAW_JOB)));
        EXPECT_TRUE(printer.close());
    }
    EXPECT_EQ(file_text(file), RAW_JOB + RAW_JOB);
}

TEST(FilePrinter, FileThatCannotBeWrittenIsNotReady) {
    test::TempDir dir(false);
    struct Case {
        fs::path path;
        const char* reason;
    };
    for (const Case& c : {Case{dir / "no-such-dir" / "out.prn", "cannot be written: No such file or directory"},
                          Case{dir.path(), "cannot be written: Is a directory"}}) {
        FilePrinter printer(c.path.string());
        EXPECT_EQ(printer.status(), PRN_ABSENT) << c.path;
        EXPECT_EQ(printer.not_ready_reason(), c.reason);
        EXPECT_EQ(printer.name(), "file:" + c.path.string());
        EXPECT_FALSE(printer.open()) << c.path;
        EXPECT_FALSE(printer.write(bytes_of("x")));
    }
    TextPrinter text((dir / "no-such-dir" / "t.txt").string());
    EXPECT_EQ(text.status(), PRN_ABSENT);
    EXPECT_EQ(text.not_ready_reason(), "cannot be written: No such file or directory");
    EXPECT_FALSE(text.open());
}

TEST(TextPrinter, WritesTheRenderedSheetsWhenTheJobEnds) {
    test::TempDir dir(false);
    fs::path file = dir / "sheets.txt";
    write_file(file, "earlier\n\f");
    TextPrinter printer(file.string());
    EXPECT_EQ(printer.status(), PRN_READY);
    ASSERT_TRUE(printer.open());
    EXPECT_TRUE(printer.write(bytes_of("\x1bJ\x24   Title")));
    EXPECT_TRUE(printer.write(bytes_of(std::string("\x1bJ\x24\x08\x08\x08\x08\x08--\x0c\x00", 12))));
    EXPECT_EQ(file_text(file), "earlier\n\f");  // nothing until the end of the job
    EXPECT_TRUE(printer.close());
    EXPECT_EQ(file_text(file), "earlier\n\f\n   Title\n   --\n\f");
}

// The report's raw stream as a printer may be sent it: every byte value, ESC/P codes among them.
std::string every_byte() {
    std::string job = RAW_JOB;
    for (int b = 0; b < 256; ++b) job += static_cast<char>(b);
    return job;
}

class CupsPrinterTest : public test::CupsTest {};

TEST_F(CupsPrinterTest, EachJobReachesTheQueuesDeviceUnchanged) {
    ASSERT_EQ(cups.add_raw_queue("LX300"), "");
    CupsPrinter printer("LX300");
    EXPECT_EQ(printer.status(), PRN_READY);
    const std::string job = every_byte();
    ASSERT_TRUE(printer.open());
    EXPECT_TRUE(printer.write(bytes_of(job.substr(0, 100))));
    EXPECT_TRUE(printer.write(bytes_of(job.substr(100))));
    EXPECT_EQ(cups.received("LX300", 1, 300), "");  // submitted only when the report ends
    EXPECT_TRUE(printer.close());
    EXPECT_EQ(cups.received("LX300", job.size()), job) << cups.log_tail();

    // A second job follows the first; an empty one sends nothing.
    ASSERT_TRUE(printer.open());
    EXPECT_TRUE(printer.close());
    ASSERT_TRUE(printer.open());
    EXPECT_TRUE(printer.write(bytes_of(RAW_JOB)));
    EXPECT_TRUE(printer.close());
    EXPECT_EQ(cups.received("LX300", job.size() + RAW_JOB.size()), job + RAW_JOB) << cups.log_tail();
}

TEST_F(CupsPrinterTest, ReadinessFollowsTheQueueBeingStoppedOrRejectingJobs) {
    ASSERT_EQ(cups.add_raw_queue("LX300"), "");
    struct Step {
        const char* tool;  // run on the queue before asking; nullptr: nothing
        uint8_t status;
        const char* reason;
    };
    const Step steps[] = {
        {nullptr, PRN_READY, ""},
        {"cupsdisable", PRN_ABSENT, "stopped"},
        {"cupsenable", PRN_READY, ""},
        {"cupsreject", PRN_ABSENT, "not accepting jobs"},
        {"cupsdisable", PRN_ABSENT, "stopped, and not accepting jobs"},
        {"cupsenable", PRN_ABSENT, "not accepting jobs"},
        {"cupsaccept", PRN_READY, ""},
    };
    CupsPrinter printer("LX300");
    CupsPrinter other_case("lx300");  // CUPS names ignore case
    for (const Step& step : steps) {
        if (step.tool != nullptr) {
            ASSERT_EQ(cups.run_tool({step.tool, "LX300"}), "");
        }
        EXPECT_EQ(printer.status(), step.status) << (step.tool ? step.tool : "as added");
        EXPECT_EQ(printer.not_ready_reason(), step.reason) << (step.tool ? step.tool : "as added");
        EXPECT_EQ(other_case.status(), step.status) << (step.tool ? step.tool : "as added");
    }
    CupsPrinter unknown("LX30");
    EXPECT_EQ(unknown.status(), PRN_ABSENT);
    EXPECT_EQ(unknown.not_ready_reason(), "no such queue");
    CupsPrinter bad_name("a b");
    EXPECT_EQ(bad_name.status(), PRN_ABSENT);  // never asked for
    EXPECT_EQ(bad_name.not_ready_reason(), "not a queue name");
}

TEST_F(CupsPrinterTest, AJobTheSchedulerRefusesFailsTheReport) {
    ASSERT_EQ(cups.add_raw_queue("LX300"), "");
    ASSERT_EQ(cups.run_tool({"cupsreject", "LX300"}), "");
    for (const char* queue : {"LX300", "no-such-queue"}) {
        CupsPrinter printer(queue);
        ASSERT_TRUE(printer.open()) << queue;
        EXPECT_TRUE(printer.write(bytes_of(RAW_JOB)));
        EXPECT_FALSE(printer.close()) << queue;
    }
    ASSERT_EQ(cups.run_tool({"cupsaccept", "LX300"}), "");
    EXPECT_EQ(cups.received("LX300", 1, 300), "");  // the refused job was not kept either
    CupsPrinter bad_name("a b");
    EXPECT_FALSE(bad_name.open());
}

TEST_F(CupsPrinterTest, QueueNameReachesTheSchedulerAsItStands) {
    test::TempDir cwd(true);
    const std::string queue = "q;touch${IFS}pwned";
    ASSERT_EQ(cups.add_raw_queue(queue), "");
    CupsPrinter printer(queue);
    EXPECT_EQ(printer.status(), PRN_READY);
    ASSERT_TRUE(printer.open());
    EXPECT_TRUE(printer.write(bytes_of(RAW_JOB)));
    EXPECT_TRUE(printer.close());
    EXPECT_EQ(cups.received(queue, RAW_JOB.size()), RAW_JOB) << cups.log_tail();
    EXPECT_FALSE(fs::exists(cwd / "pwned"));
}

// The print job on a scheduler of the test's own: each port that has a sink is named on
// a line under the message, with why it is not ready.
TEST_F(CupsPrinterTest, APrintJobNamesEachSinkAndWhyItIsNotReady) {
    test::TempDir cwd(true);
    ASSERT_EQ(cups.add_raw_queue("Shop"), "");
    ASSERT_EQ(cups.run_tool({"cupsdisable", "Shop"}), "");
    ASSERT_EQ(test::run_program("new -o JOB.QDL").status, 0);
    struct Case {
        const char* sinks;
        std::string lines;  // after "Printer not found or not ready"
    };
    // A file sink is named by the path it was made absolute to.
    const std::string sheets = (fs::current_path() / "no-dir" / "sheets.txt").string();
    const Case cases[] = {
        {"--lpt1 cups:Shop --lpt2 none --lpt3 none", "LPT1 cups:Shop: stopped\n"},
        {"--lpt1 none --lpt2 cups:Gone --lpt3 text:no-dir/sheets.txt",
         "LPT2 cups:Gone: no such queue\nquillon: LPT3 text:" + sheets + ": cannot be written: No such file or directory\n"},
        {"--lpt1 none --lpt2 none --lpt3 none", "LPT1 to LPT3: none (--lpt1 SINK names a printer)\n"},
    };
    for (const Case& c : cases) {
        const test::ProgramRun r = test::run_program(std::string("print JOB.QDL ") + c.sinks);
        EXPECT_EQ(r.status, 6) << c.sinks << "\n" << r.err;
        EXPECT_NE(r.err.find(std::string("quillon: Printer not found or not ready\nquillon: ") + c.lines), std::string::npos)
            << c.sinks << "\n" << r.err;
    }
    EXPECT_EQ(cups.received("Shop", 1, 300), "");
}

// A socket in front of the scheduler that passes every connection through, but cuts
// the first one that sends more than `cut_after` bytes: a scheduler going away while a
// job's document is on its way.
class CuttingProxy {
public:
    CuttingProxy(std::string listen_path, std::string upstream, size_t cut_after)
        : path_(std::move(listen_path)), upstream_(std::move(upstream)), cut_after_(cut_after) {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un addr = address(path_);
        if (bind(listener_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0 || listen(listener_, 8) != 0)
            ADD_FAILURE() << "proxy socket: " << std::strerror(errno);
        thread_ = std::thread([this] { serve(); });
    }
    ~CuttingProxy() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    bool cut() const { return cut_; }

private:
    static sockaddr_un address(const std::string& path) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
        return addr;
    }
    void serve() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            const int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) continue;
            const int server = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_un addr = address(upstream_);
            if (connect(server, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) pump(client, server);
            ::close(server);
            ::close(client);
        }
    }
    // One connection at a time is all libcups opens here.
    void pump(int client, int server) {
        size_t sent = 0;
        char buf[16384];
        while (!stop_) {
            pollfd p[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            if (poll(p, 2, 20) <= 0) continue;
            for (int i = 0; i < 2; ++i) {
                if ((p[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
                const ssize_t n = read(p[i].fd, buf, sizeof buf);
                if (n <= 0) return;
                if (i == 0 && !cut_ && (sent += static_cast<size_t>(n)) > cut_after_) {
                    cut_ = true;
                    return;
                }
                if (::write(p[1 - i].fd, buf, static_cast<size_t>(n)) != n) return;
            }
        }
    }
    std::string path_;
    std::string upstream_;
    size_t cut_after_;
    int listener_ = -1;
    std::atomic<bool> stop_{false};
    std::atomic<bool> cut_{false};
    std::thread thread_;
};

TEST_F(CupsPrinterTest, ASchedulerLostInMidJobFailsTheJobAndPrintsNothing) {
    ASSERT_EQ(cups.add_raw_queue("LX300"), "");
    test::TempDir dir(false);
    CuttingProxy proxy((dir / "proxy.sock").string(), cups.socket(), 256 * 1024);
    test::use_cups_server((dir / "proxy.sock").string());
    CupsPrinter printer("LX300");
    EXPECT_EQ(printer.status(), PRN_READY);  // through the proxy
    // libcups ignores SIGPIPE when it starts; a lost connection must not end the program
    // when something has put the default back since.
    struct sigaction dfl {}, before {};
    dfl.sa_handler = SIG_DFL;
    sigaction(SIGPIPE, &dfl, &before);
    ASSERT_TRUE(printer.open());
    const std::string job = std::string(3 * 1024 * 1024, 'x');
    EXPECT_TRUE(printer.write(bytes_of(job)));
    EXPECT_FALSE(printer.close());
    EXPECT_TRUE(proxy.cut());
    sigaction(SIGPIPE, &before, nullptr);
    EXPECT_EQ(cups.received("LX300", 1, 1000), "") << "the part that got through was printed";
    EXPECT_EQ(cups.jobs("LX300"), "") << "the job was left behind";

    // The scheduler itself carries on.
    ASSERT_TRUE(printer.open());
    EXPECT_TRUE(printer.write(bytes_of(RAW_JOB)));
    EXPECT_TRUE(printer.close());
    EXPECT_EQ(cups.received("LX300", RAW_JOB.size()), RAW_JOB) << cups.log_tail();
}

// libcups is loaded at the first cups: sink; a system without it has every other sink, and
// the cups: one is not ready, saying which library it lacks.
TEST(CupsPrinter, WithoutTheLibraryTheSinkIsNotReadyAndNamesIt) {
    CupsPrinter printer("LX300", "libnocups.so.2");
    EXPECT_EQ(printer.status(), PRN_ABSENT);
    EXPECT_EQ(printer.not_ready_reason(), "needs libnocups.so.2 (libcups2), which cannot be loaded");
    EXPECT_EQ(printer.name(), "cups:LX300");
    ASSERT_TRUE(printer.open());
    EXPECT_TRUE(printer.write(bytes_of(RAW_JOB)));
    EXPECT_FALSE(printer.close());
    // The installed library loads, and a sink on it has nothing to add to its status.
    EXPECT_EQ(cups_library_missing(), "");
    EXPECT_EQ(CupsPrinter("LX300").not_ready_reason(), "");
    // A library of that name without the calls is no better.
    EXPECT_EQ(cups_library_missing("libc.so.6"), "has no cupsSetPasswordCB2");
}

TEST(CupsPrinter, NoSchedulerMeansNotReadyAndAFailedJobAtOnce) {
    test::TempDir dir(false);
    const char* before = std::getenv("CUPS_SERVER");
    const std::optional<std::string> previous = before ? std::optional<std::string>(before) : std::nullopt;
    test::use_cups_server((dir / "no-cupsd.sock").string());
    CupsPrinter printer("LX300");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(printer.status(), PRN_ABSENT);
    EXPECT_EQ(printer.not_ready_reason(), "the CUPS scheduler cannot be reached");
    ASSERT_TRUE(printer.open());  // nothing is asked before the report ends
    EXPECT_TRUE(printer.write(bytes_of(RAW_JOB)));
    EXPECT_FALSE(printer.close());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    test::use_cups_server(previous);
}

}  // namespace
}  // namespace quillon
