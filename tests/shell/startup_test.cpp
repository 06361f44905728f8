/*
 * Runs the title screen alone and the whole program from title to quit on the test display.
 * show_title_screen draws first and then waits, so a test that gives it no keys gets
 * ScriptExhausted with the finished screen still there to read. The title also shows the radio
 * link and the write mode, which are settings outside the screen; the tests that change them put
 * them back so that later tests start from the defaults.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/data_file.h"
#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "radio/link/radio_link.h"
#include "radio/radio_write.h"
#include "screen/windows.h"
#include "shell/page_machine.h"
#include "shell/state.h"
#include "support/harness.h"
#include "support/platform_fixture.h"
#include "support/sim_radio_fixture.h"

namespace quillon {
namespace {

class StartupTest : public test::ProgramTest {};

TEST_F(StartupTest, TitleScreenWaitsForSpaceEnterOrTab) {
    for (const char* key : {" ", "<ENTER>", "<TAB>"}) {
        reset_program_state();
        // The title screen puts its key prompt into this window, so the window must be open first.
        open_window(WIN_PROMPT, FRAME_DOUBLE, 61, 80, 1, 5, " Instructions ");
        // The keys in front are ones the title must ignore. If one of them ended the wait, keys
        // would be left over and the remaining count would not be 0.
        keys(std::string("aZ9<F1><UP>") + key);
        show_title_screen();
        EXPECT_EQ(keyboard_.remaining(), 0u) << key;
        EXPECT_EQ(window_entry(WIN_TITLE).style, FRAME_CLOSED);
        EXPECT_EQ(text_at(18, 5, 13), std::string(13, ' '));  // blanked with its frame
        EXPECT_EQ(text_at(1, 1, 1), " ");
        EXPECT_TRUE(row_contains(2, "Press space bar"));  // the prompt stays
    }
}

TEST_F(StartupTest, TitleScreenTexts) {
    open_window(WIN_PROMPT, FRAME_DOUBLE, 61, 80, 1, 5, " Instructions ");
    EXPECT_THROW(show_title_screen(), ScriptExhausted);
    EXPECT_EQ(text_at(18, 5, 13), "HQ520 Quillon");
    EXPECT_EQ(colour_at(18, 5), COLOUR_PROMPT);
    EXPECT_EQ(text_at(27, 7, 12), "Version 3.71");
    EXPECT_EQ(text_at(7, 18, 38), "Corvane Telecom - Private Mobile Radio");
    EXPECT_EQ(colour_at(7, 18), COLOUR_TEXT);
    EXPECT_EQ(display_.cell(1, 1).ch, 0xC9);
    EXPECT_EQ(colour_at(1, 1), COLOUR_FRAME);
}

TEST_F(StartupTest, TitleNamesTheRadioLinkOnALineOfItsOwn) {
    test::install_sim_radio("hq520");
    open_window(WIN_PROMPT, FRAME_DOUBLE, 61, 80, 1, 5, " Instructions ");
    EXPECT_THROW(show_title_screen(), ScriptExhausted);
    // The link can be closed before the check because the text is already on the display.
    close_radio_link();
    EXPECT_TRUE(row_contains(15, "Radio link: simulated HQ520")) << screen_dump();
}

// Printer ports granted, with nothing on them.
class IdlePorts : public PortIoCalls {
public:
    // ioperm reports success with 0, so the link can be installed without special rights and
    // without touching real ports.
    int ioperm(unsigned long, unsigned long, int) override { return 0; }
    uint8_t inb(uint16_t) override { return 0xFF; }
    void outb(uint8_t, uint16_t) override {}
};

TEST_F(StartupTest, ALinkTooLongForItsLineTakesTheLineAbove) {
    test::TempDir dir(false);
    IdlePorts ports;
    // The link system keeps a pointer to ports, a local object, so the default system is put back
    // before the test ends.
    set_link_system({&ports, (dir.path() / "parport").string(), dir.path().string()});
    struct Case {
        std::vector<const char*> kernel_bases;
        const char* first;   // the line above, empty for none
        const char* second;  // the link's own line
    };
    // The title has 58 columns inside its frame. With the three fixed addresses the text is 60
    // characters, so its last part moves down. With three more addresses even the address list no
    // longer fits behind "printer port", so it moves down whole. The kernel's decimal 53264, 53280
    // and 49152 are shown as 0xD010, 0xD020 and 0xC000.
    const Case cases[] = {
        {{}, "Radio link: printer port 0x378/0x278/0x3BC", "(direct port I/O)"},
        {{"53264", "53280", "49152"}, "Radio link: printer port", "0x378/0x278/0x3BC/0xD010/0xD020/0xC000 (direct port I/O)"},
    };
    for (const Case& c : cases) {
        // Ports left from the case before would add their addresses to this one.
        std::filesystem::remove_all(dir.path() / "parport");
        for (size_t i = 0; i < c.kernel_bases.size(); ++i) {
            const auto port = dir.path() / "parport" / ("parport" + std::to_string(i));
            std::filesystem::create_directories(port);
            // The temporary stream closes at the end of this statement, so the address is in the
            // file before the link is installed.
            std::ofstream(port / "base-addr") << c.kernel_bases[i] << "\t0\n";
        }
        char error[200];
        ASSERT_TRUE(install_radio_link("lpt", error, sizeof error)) << error;
        // The exception left the title of the previous case on the display, and its text could
        // satisfy the checks below.
        display_.clear_screen();
        open_window(WIN_PROMPT, FRAME_DOUBLE, 61, 80, 1, 5, " Instructions ");
        EXPECT_THROW(show_title_screen(), ScriptExhausted);
        close_radio_link();
        EXPECT_TRUE(row_contains(14, c.first)) << screen_dump();
        EXPECT_TRUE(row_contains(15, c.second)) << screen_dump();
    }
    set_link_system({});
}

TEST_F(StartupTest, TitleSaysWhenTheFastModeIsOn) {
    test::install_sim_radio("hq523");
    open_window(WIN_PROMPT, FRAME_DOUBLE, 61, 80, 1, 5, " Instructions ");
    EXPECT_THROW(show_title_screen(), ScriptExhausted);
    // Only the 58 columns between the frame's sides are compared, since the sides themselves are
    // not blank.
    EXPECT_EQ(display_.row_text(16).substr(1, 58), std::string(58, ' ')) << screen_dump();
    set_write_mode(WriteMode{16});
    EXPECT_THROW(show_title_screen(), ScriptExhausted);
    set_write_mode(WriteMode{});
    close_radio_link();
    EXPECT_TRUE(row_contains(16, "Fast mode: the radio is written in pages of 16 bytes")) << screen_dump();
    EXPECT_TRUE(row_contains(15, "Radio link: simulated HQ523")) << screen_dump();
}

TEST_F(StartupTest, RunsFromTitleToQuitAndLeavesTheScreenBlank) {
    test::TempDir dir;
    // A shape set by the test shows that the program puts back what it found at the start.
    display_.set_cursor_shape(CursorShape{11, 12});
    keys(" <F8>y");
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(keyboard_.remaining(), 0u);
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(display_.row_text(row), std::string(80, ' ')) << row;
    EXPECT_EQ(display_.cursor_shape(), (CursorShape{11, 12}));
}

TEST_F(StartupTest, InitialDataFileReplacesTheBuiltInValues) {
    test::TempDir dir;
    enhanced::customer_name().text().assign("Harbour Pilots");
    // A result of -1 means the file was saved.
    ASSERT_EQ(save_data_file("INIT.HQI", DATA_VERSION_CURRENT, enhanced_save_list()), -1);
    // The reset clears the name from memory, so that afterwards it can come only from the file
    // read at startup.
    reset_program_state();
    keys(" <F8>y");
    EXPECT_EQ(run_program(), 0);
    // Only the 14 characters of the name are compared, whatever the field holds after them.
    EXPECT_EQ(enhanced::customer_name().text().text().substr(0, 14), "Harbour Pilots");
}

}  // namespace
}  // namespace quillon
