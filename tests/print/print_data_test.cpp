/*
 * Runs the print command from the Channel Data page as a key press would, and checks the whole
 * path: choice of printer, message box or progress prompt, encoded EEPROM image, bytes sent, and
 * the search for the radio afterwards. LPT1 and LPT2 are capturing printers, and tests put a CUPS
 * queue on a port where they need one. The page and the command bar must be drawn first, since the
 * prompt is read back from the screen.
 */
#include "print/print_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "files/message_keyboard.h"
#include "pages/pages.h"
#include "params/save_lists.h"
#include "platform/parallel_port.h"
#include "platform/printer_sinks.h"
#include "print/report_fixture.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/bus_driver.h"
#include "radio/link/radio_link.h"
#include "screen/keys.h"
#include "shell/commands.h"
#include "shell/page_machine.h"
#include "support/cupsd.h"
#include "support/customisation.h"
#include "support/sim_radio_fixture.h"

namespace quillon {
namespace {

class PrintDataTest : public test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        auto sink = std::make_unique<CapturePrinter>();
        // Taken before the move, which leaves sink empty; the port then owns the printer and this
        // pointer just looks at it.
        lpt2 = sink.get();
        printers_.set_port(1, std::move(sink));
        // Stands in for the user at message boxes and records their title and text for the tests
        // to compare.
        platform().keyboard = &boxes;
        test::open_side_boxes();
        test::fill_enhanced_customisation();
        draw_page(page_def(PAGE_CHANNEL_DATA));
        draw_command_bar(NORMAL_COMMANDS);
    }
    void TearDown() override {
        close_radio_link();
        ReportTest::TearDown();
    }

    // F3 on the Channel Data page, as the page loop dispatches it.
    PageDef press_print() { return dispatch_command(KEY_F3, page_def(PAGE_CHANNEL_DATA)); }

    // The prompt box's lines, each without its centring, joined by spaces.
    std::string prompt() const {
        std::string text;
        for (int row = 2; row <= 4; ++row) {
            std::string line = text_at(62, row, 18);
            // A blank row survives both trims: find_last_not_of gives npos, npos + 1 is 0, and the
            // whole line is erased before the second trim.
            line.erase(line.find_last_not_of(' ') + 1);
            line.erase(0, line.find_first_not_of(' '));
            if (line.empty()) continue;
            if (!text.empty()) text += ' ';
            text += line;
        }
        return text;
    }

    test::MessageKeyboard boxes{display_};
    CapturePrinter* lpt2 = nullptr;
};

// The box lists the reason for each port that has a printer; LPT3 has none and is left out. The
// image stays empty because a printer has to open before anything is encoded.
TEST_F(PrintDataTest, NoReadyPrinterIsReportedAndNothingIsSent) {
    lpt1->set_status(PRN_PAPER_OUT);
    lpt2->refuse_open(true);  // ready, but it will not open; LPT3 has no printer
    EXPECT_EQ(press_print().number, PAGE_CHANNEL_DATA);
    EXPECT_EQ(boxes.boxes(), (std::vector<test::ShownBox>{{"Error", "Printer not found or not ready LPT1 capture: out "
                                                                    "of paper LPT2 capture: cannot be opened"}}));
    EXPECT_TRUE(lpt1->bytes().empty());
    EXPECT_TRUE(lpt2->bytes().empty());
    EXPECT_FALSE(lpt1->job_open() || lpt2->job_open());
    EXPECT_EQ(eeprom_image(), EepromImage{});  // not encoded either
}

TEST_F(PrintDataTest, AQueueWithoutLibcupsIsNamedUnderTheMessage) {
    lpt1->set_status(PRN_PAPER_OUT);
    lpt2->set_status(PRN_PAPER_OUT);
    // The second argument names a library that cannot be loaded, so the queue fails on any
    // machine, with or without CUPS. Both capturing ports are out of paper, so the search gets as
    // far as LPT3.
    printers_.set_port(2, std::make_unique<CupsPrinter>("Shop", "libnocups.so.2"));
    EXPECT_EQ(press_print().number, PAGE_CHANNEL_DATA);
    EXPECT_EQ(boxes.boxes(), (std::vector<test::ShownBox>{
                                 {"Error", "Printer not found or not ready LPT1 capture: out of paper LPT2 "
                                           "capture: out of paper LPT3 cups:Shop: needs libnocups.so.2 "
                                           "(libcups2), which cannot be loaded"}}));
}

TEST_F(PrintDataTest, PrintsTheReportOnTheFirstReadyPortAndFindsTheRadioAgain) {
    test::install_sim_radio("port=0x278");
    // The link starts on the first port while the simulated radio sits at 0x278, so ending on the
    // second port shows that the command searched again.
    bus_set_port(RADIO_PORTS[0]);
    lpt1->set_status(PRN_ABSENT);
    EXPECT_EQ(press_print().number, PAGE_CHANNEL_DATA);
    EXPECT_TRUE(boxes.boxes().empty());  // no message, no key waited for
    EXPECT_EQ(prompt(), "Printing in progress - wait");
    EXPECT_TRUE(lpt1->bytes().empty());
    ASSERT_EQ(lpt2->jobs().size(), 1u);
    EXPECT_FALSE(lpt2->job_open());
    // Rendered here and not through paper_of, which opens its own job and reads LPT1.
    const PrintedPaper paper = render_escp(lpt2->jobs()[0]);
    ASSERT_TRUE(paper.ok()) << paper.error;
    EXPECT_EQ(paper.sheets.size(), 4u);
    EXPECT_EQ(paper.text_at(0, 6, 15, 33), "Date            05-03-1996  09:07");

    // The image holds the values encoded over the Enhanced save list.
    EepromImage expected{};
    // Encoded separately from the same parameters, so the comparison covers the complete image.
    encode_image(expected, enhanced_save_list());
    EXPECT_EQ(eeprom_image(), expected);
    EXPECT_EQ(bus_port(), RADIO_PORTS[1]);
}

TEST_F(PrintDataTest, ASinkFailingMidwayEndsTheReportWithoutAMessage) {
    // The first 300 bytes are taken and the rest refused. The report still runs to its closing new
    // sheet, which is why the print position ends at the top left.
    lpt1->fail_after(300);
    EXPECT_EQ(press_print().number, PAGE_CHANNEL_DATA);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(lpt1->bytes().size(), 300u);
    EXPECT_FALSE(lpt1->job_open());
    EXPECT_EQ(print_position(), PrintPosition{});  // the head is where the whole report left it
}

TEST_F(PrintDataTest, TheReportReachesARealCupsQueueByteForByte) {
    test::CupsDaemon cups;
    ASSERT_EQ(cups.start(), "") << "the CUPS scheduler for this test could not run";
    ASSERT_EQ(cups.add_raw_queue("Shop"), "");
    const char* before = std::getenv("CUPS_SERVER");
    // Copied into a string, since the pointer from getenv may not outlive a change of the
    // variable; an unset variable is remembered as nullopt.
    const std::optional<std::string> previous = before ? std::optional<std::string>(before) : std::nullopt;
    test::use_cups_server(cups.socket());

    printers_.set_port(0, std::make_unique<CupsPrinter>("Shop"));
    EXPECT_EQ(press_print().number, PAGE_CHANNEL_DATA);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_TRUE(lpt2->bytes().empty());  // LPT1 was ready
    test::use_cups_server(previous);

    // The same report again, captured: the queue's device got that stream unchanged.
    auto capture = std::make_unique<CapturePrinter>();
    // The reference stays good after the move, because the object itself does not move, just its
    // ownership.
    const CapturePrinter& captured = *capture;
    printers_.set_port(0, std::move(capture));
    EXPECT_EQ(press_print().number, PAGE_CHANNEL_DATA);
    const std::string report(captured.bytes().begin(), captured.bytes().end());
    // Keeps the comparison below from passing on an empty or tiny report.
    ASSERT_GT(report.size(), 1000u);
    EXPECT_EQ(cups.received("Shop", report.size()), report) << cups.log_tail();
}

}  // namespace
}  // namespace quillon
