/*
 * Checks the way from a printer option's text to the sink that serves an LPT port. The text is
 * parsed into a SinkSpec, or refused with one line of error, and configure puts a sink of the
 * matching class on the port. Options and defaults number the ports from 1 while port() counts
 * from 0, so LPT2 is port(1). The last test covers the sink that keeps its jobs in memory, where
 * they can be compared.
 */
#include "platform/printers.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/printer_sinks.h"
#include "support/harness.h"

namespace quillon {
namespace {

TEST(PrinterSinkText, AcceptsEveryFormOfSink) {
    struct Case {
        const char* text;
        SinkSpec sink_spec;
    };
    const Case cases[] = {
        {"none", {SinkKind::none, ""}},
        {"/dev/lp0", {SinkKind::device, "/dev/lp0"}},
        {"/dev/usb/lp1", {SinkKind::device, "/dev/usb/lp1"}},
        {"file:out.prn", {SinkKind::file, "out.prn"}},
        {"file:/tmp/a b.prn", {SinkKind::file, "/tmp/a b.prn"}},
        {"text:sheets.txt", {SinkKind::text, "sheets.txt"}},
        {"cups:Epson_LX-300", {SinkKind::cups, "Epson_LX-300"}},
        {"cups:office@host", {SinkKind::cups, "office@host"}},
    };
    for (const Case& c : cases) {
        // Starts out different from every expected result, so a parser that reports success
        // without filling in the spec is caught, even for none with its empty path.
        SinkSpec sink_spec{SinkKind::file, "was here"};
        EXPECT_EQ(parse_printer_sink(2, c.text, sink_spec), "") << c.text;
        EXPECT_EQ(sink_spec, c.sink_spec) << c.text;
    }
}

TEST(PrinterSinkText, RefusesBadTextWithOneLineNamingTheOption) {
    struct Case {
        int lpt;
        const char* text;
        const char* error;
    };
    // The keywords are matched by case, so NONE is refused. The escape byte in a bad text is shown
    // as a question mark, so the message cannot send control codes to a terminal. For port 4 the
    // text itself is valid and only the number is wrong.
    const Case cases[] = {
        {1, "", "--lpt1: no printer given: use a device path such as /dev/lp0, file:PATH, text:PATH, cups:QUEUE or none"},
        {2, "lp0", "--lpt2: \"lp0\" is not a printer: use a device path such as /dev/lp0, file:PATH, text:PATH, cups:QUEUE or none"},
        {3, "usb:/dev/usb/lp0", "--lpt3: \"usb:/dev/usb/lp0\" is not a printer: use a device path such as /dev/lp0, file:PATH, text:PATH, cups:QUEUE or none"},
        {1, "NONE", "--lpt1: \"NONE\" is not a printer: use a device path such as /dev/lp0, file:PATH, text:PATH, cups:QUEUE or none"},
        {1, "file:", "--lpt1: file: needs a path (file:PATH)"},
        {2, "text:", "--lpt2: text: needs a path (text:PATH)"},
        {3, "cups:", "--lpt3: cups: needs a queue name (cups:QUEUE)"},
        {3, "cups:my queue", "--lpt3: \"my queue\" is not a CUPS queue name"},
        {3, "cups:-h", "--lpt3: \"-h\" is not a CUPS queue name"},
        {3, "cups:a/b", "--lpt3: \"a/b\" is not a CUPS queue name"},
        {1, "bad\x1b[2Jtext", "--lpt1: \"bad?[2Jtext\" is not a printer: use a device path such as /dev/lp0, file:PATH, text:PATH, cups:QUEUE or none"},
        {4, "none", "--lpt4: the printer ports are LPT1 to LPT3"},
    };
    for (const Case& c : cases) {
        SinkSpec sink_spec{SinkKind::file, "kept"};
        EXPECT_EQ(parse_printer_sink(c.lpt, c.text, sink_spec), c.error) << c.text;
        // A refusal must leave the caller's earlier choice whole, not half overwritten.
        EXPECT_EQ(sink_spec, (SinkSpec{SinkKind::file, "kept"})) << c.text;
    }
}

TEST(PrinterSinkText, CupsQueueNames) {
    EXPECT_TRUE(valid_cups_queue("LX300"));
    EXPECT_TRUE(valid_cups_queue("q;touch${IFS}x"));  // harmless: no shell ever sees it
    // The longest name accepted is 127 characters; the next line is the first length refused.
    EXPECT_TRUE(valid_cups_queue(std::string(127, 'q')));
    EXPECT_FALSE(valid_cups_queue(std::string(128, 'q')));
    // A dash is refused only at the front, since Epson_LX-300 is accepted above. The last entry is
    // refused for its bytes outside ASCII.
    for (const char* bad : {"", "a b", "a\tb", "a#b", "a\\b", "a'b", "a\"b", "a?b", "-d", "caf\xc3\xa9"})
        EXPECT_FALSE(valid_cups_queue(bad)) << bad;
}

TEST(DefaultPrinters, AreTheLpDevicesThatExist) {
    test::TempDir dev(false);
    // Only lp1 is made, and a plain file will do. Device numbers run one behind the ports, so it
    // belongs to LPT2, while LPT1 and LPT3 get the empty default.
    std::ofstream(dev / "lp1").put('x');
    EXPECT_EQ(default_printer_sink(1, dev.path().string()), SinkSpec{});
    EXPECT_EQ(default_printer_sink(2, dev.path().string()), (SinkSpec{SinkKind::device, (dev / "lp1").string()}));
    EXPECT_EQ(default_printer_sink(3, dev.path().string()), SinkSpec{});
}

TEST(PrinterPorts, ConfigureSetsThePortAndBadTextLeavesItAlone) {
    Printers ports;
    for (int i = 0; i < PRINTER_PORTS; ++i) EXPECT_EQ(ports.port(i).status(), PRN_ABSENT);
    EXPECT_EQ(ports.configure(2, "text:sheets.txt"), "");
    // Kept to show by address that bad text does not replace the sink. It is not used after the
    // port is set to none, when the object may be gone.
    PrinterSink* before = &ports.port(1);
    EXPECT_NE(dynamic_cast<TextPrinter*>(before), nullptr);
    EXPECT_NE(ports.configure(2, "bogus"), "");
    EXPECT_EQ(&ports.port(1), before);
    EXPECT_EQ(ports.configure(2, "none"), "");
    EXPECT_NE(dynamic_cast<NoPrinter*>(&ports.port(1)), nullptr);
    EXPECT_EQ(ports.configure(1, "cups:LX300"), "");
    EXPECT_NE(dynamic_cast<CupsPrinter*>(&ports.port(0)), nullptr);
    EXPECT_EQ(ports.configure(3, "/dev/usb/lp0"), "");
    EXPECT_NE(dynamic_cast<DevicePrinter*>(&ports.port(2)), nullptr);
    // A number outside the ports still gives a sink that can be asked, and it reports itself
    // absent.
    EXPECT_EQ(ports.port(3).status(), PRN_ABSENT);  // no LPT4
    EXPECT_EQ(ports.port(-1).status(), PRN_ABSENT);
}

TEST(CapturePrinter, TakesBytesPerJobAndFailsWhereTold) {
    CapturePrinter cap;
    const uint8_t data[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(cap.write(data));  // no job open
    ASSERT_TRUE(cap.open());
    EXPECT_TRUE(cap.write(data));
    EXPECT_TRUE(cap.close());
    // The limit does not count the five bytes of the earlier job: of the next five, 1, 2 and 3 are
    // taken and the write fails. The second write adds nothing, so the jobs hold 5 and 3 bytes, 8
    // in all.
    cap.fail_after(3);
    ASSERT_TRUE(cap.open());
    EXPECT_FALSE(cap.write(data));
    EXPECT_FALSE(cap.write(data));
    cap.close();
    EXPECT_EQ(cap.jobs(), (std::vector<std::vector<uint8_t>>{{1, 2, 3, 4, 5}, {1, 2, 3}}));
    EXPECT_EQ(cap.bytes().size(), 8u);
    cap.refuse_open(true);
    EXPECT_FALSE(cap.open());
}

}  // namespace
}  // namespace quillon
