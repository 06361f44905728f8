#include "platform/printer_sinks.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/harness.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const fs::path& p, std::string_view text) {
    std::ofstream(p, std::ios::binary) << text;
}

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
    EXPECT_EQ(read_file(dev), "old" + RAW_JOB);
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
    EXPECT_EQ(read_file(file), RAW_JOB + RAW_JOB);
}

TEST(FilePrinter, FileThatCannotBeWrittenIsNotReady) {
    test::TempDir dir(false);
    for (const fs::path& p : {dir / "no-such-dir" / "out.prn", dir.path()}) {
        FilePrinter printer(p.string());
        EXPECT_EQ(printer.status(), PRN_ABSENT) << p;
        EXPECT_FALSE(printer.open()) << p;
        EXPECT_FALSE(printer.write(bytes_of("x")));
    }
    TextPrinter text((dir / "no-such-dir" / "t.txt").string());
    EXPECT_EQ(text.status(), PRN_ABSENT);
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
    EXPECT_EQ(read_file(file), "earlier\n\f");  // nothing until the end of the job
    EXPECT_TRUE(printer.close());
    EXPECT_EQ(read_file(file), "earlier\n\f\n   Title\n   --\n\f");
}

TEST(CupsStatus, ReadyWhenIdleOrPrintingAndAccepting) {
    const std::string idle = "printer LX300 is idle.  enabled since Tue 05 Mar 1996 09:07:00 AM UTC\n";
    const std::string printing = "printer LX300 now printing LX300-12.  enabled since Tue 05 Mar 1996\n";
    const std::string disabled = "printer LX300 disabled since Tue 05 Mar 1996 09:07:00 AM UTC -\n\treason unknown\n";
    const std::string accepting = "LX300 accepting requests since Tue 05 Mar 1996 09:07:00 AM UTC\n";
    const std::string refusing = "LX300 not accepting requests since Tue 05 Mar 1996 -\n\tRejecting Jobs\n";
    struct Case {
        std::string out;
        const char* queue;
        bool ready;
    };
    const Case cases[] = {
        {idle + accepting, "LX300", true},
        {printing + accepting, "LX300", true},
        {idle + accepting, "lx300", true},  // CUPS names ignore case
        {disabled + accepting, "LX300", false},
        {idle + refusing, "LX300", false},
        {idle, "LX300", false},
        {accepting, "LX300", false},
        {idle + accepting, "LX30", false},
        {"printer LX3000 is idle.\nLX3000 accepting requests since\n", "LX300", false},
        {"", "LX300", false},
    };
    for (const Case& c : cases) EXPECT_EQ(cups_queue_ready(c.out, c.queue), c.ready) << c.out;
}

// Stand-ins for lp and lpstat that record what they were given.
class CupsTools {
public:
    explicit CupsTools(const test::TempDir& dir) : dir_(dir.path()) {
        tool("lpstat", "printf '%s\\n' \"$@\" > " + q("lpstat.args") + "\nprintf '%s' \"$LC_ALL\" > " +
                           q("lpstat.lc") + "\ncat " + q("lpstat.out") + "\nexit $(cat " + q("lpstat.rc") + ")\n");
        tool("lp", "printf '%s\\n' \"$@\" > " + q("lp.args") + "\ncat > " + q("lp.job") + "\nexit $(cat " +
                       q("lp.rc") + ")\n");
        answer("", 0);
        write_file(dir_ / "lp.rc", "0");
    }
    std::string lp() const { return (dir_ / "lp").string(); }
    std::string lpstat() const { return (dir_ / "lpstat").string(); }
    void answer(std::string_view out, int rc) {
        write_file(dir_ / "lpstat.out", out);
        write_file(dir_ / "lpstat.rc", std::to_string(rc));
    }
    std::string file(const char* name) const { return read_file(dir_ / name); }

private:
    std::string q(const char* name) const { return std::string("'").append((dir_ / name).string()).append("'"); }
    void tool(const char* name, const std::string& body) {
        write_file(dir_ / name, "#!/bin/sh\n" + body);
        fs::permissions(dir_ / name, fs::perms::owner_all);
    }
    fs::path dir_;
};

TEST(CupsPrinter, StatusAsksLpstatAboutTheQueue) {
    test::TempDir dir(false);
    CupsTools tools(dir);
    CupsPrinter printer("LX300", tools.lp(), tools.lpstat());
    tools.answer("printer LX300 is idle.  enabled since now\nLX300 accepting requests since now\n", 0);
    EXPECT_EQ(printer.status(), PRN_READY);
    EXPECT_EQ(tools.file("lpstat.args"), "-p\nLX300\n-a\nLX300\n");
    EXPECT_EQ(tools.file("lpstat.lc"), "C");
    tools.answer("printer LX300 is idle.  enabled since now\nLX300 accepting requests since now\n", 1);
    EXPECT_EQ(printer.status(), PRN_ABSENT);
    tools.answer("printer LX300 disabled since now -\nLX300 accepting requests since now\n", 0);
    EXPECT_EQ(printer.status(), PRN_ABSENT);
    EXPECT_EQ(CupsPrinter("LX300", tools.lp(), (dir / "no-lpstat").string()).status(), PRN_ABSENT);
}

TEST(CupsPrinter, SubmitsOneRawJobWithTheBytesUnchanged) {
    test::TempDir dir(false);
    CupsTools tools(dir);
    CupsPrinter printer("LX300", tools.lp(), tools.lpstat());
    ASSERT_TRUE(printer.open());
    EXPECT_TRUE(printer.write(bytes_of(RAW_JOB)));
    EXPECT_TRUE(printer.write(bytes_of(RAW_JOB)));
    EXPECT_FALSE(fs::exists(dir / "lp.job"));  // submitted only when the report ends
    EXPECT_TRUE(printer.close());
    EXPECT_EQ(tools.file("lp.args"), "-d\nLX300\n-o\nraw\n");
    EXPECT_EQ(tools.file("lp.job"), RAW_JOB + RAW_JOB);
}

TEST(CupsPrinter, QueueNameReachesTheToolsAsItStandsAndNoShellRunsIt) {
    test::TempDir dir(true);
    CupsTools tools(dir);
    const std::string queue = "q;touch${IFS}pwned";
    CupsPrinter printer(queue, tools.lp(), tools.lpstat());
    tools.answer("printer " + queue + " is idle.\n" + queue + " accepting requests since now\n", 0);
    EXPECT_EQ(printer.status(), PRN_READY);
    ASSERT_TRUE(printer.open());
    EXPECT_TRUE(printer.write(bytes_of("x")));
    EXPECT_TRUE(printer.close());
    EXPECT_EQ(tools.file("lp.args"), "-d\n" + queue + "\n-o\nraw\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST(CupsPrinter, FailedSubmissionIsReportedToTheCaller) {
    test::TempDir dir(false);
    CupsTools tools(dir);
    write_file(dir / "lp.rc", "1");
    CupsPrinter printer("LX300", tools.lp(), tools.lpstat());
    ASSERT_TRUE(printer.open());
    printer.write(bytes_of("x"));
    EXPECT_FALSE(printer.close());
    CupsPrinter no_lp("LX300", (dir / "no-lp").string(), tools.lpstat());
    ASSERT_TRUE(no_lp.open());
    no_lp.write(bytes_of("x"));
    EXPECT_FALSE(no_lp.close());
    CupsPrinter bad_name("a b", tools.lp(), tools.lpstat());
    EXPECT_EQ(bad_name.status(), PRN_ABSENT);
    EXPECT_FALSE(bad_name.open());
}

}  // namespace
}  // namespace quillon
