// Ctrl-C and the signals that end the program: the QUIT question from any key wait, and
// nothing of a radio command cut off by them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <sstream>

#include "params/enhanced_table.h"
#include "platform/platform.h"
#include "platform/stop_signals.h"
#include "radio/audit_log.h"
#include "screen/input.h"
#include "screen/windows.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "support/customisation.h"
#include "support/files.h"
#include "support/radio_commands.h"

namespace quillon {
namespace {

constexpr char QUIT_QUESTION[] = "warning Type 'Y' to return to DOS";

class CtrlCTest : public test::ProgramTest {
protected:
    test::TempDir dir_;
};

TEST_F(CtrlCTest, AsksTheQuitQuestionFromAnyKeyWait) {
    struct Case {
        const char* where;
        const char* keys;  // up to and with the Ctrl-C, answered Y
    };
    const Case cases[] = {
        {"title screen", "<CTRL-C>"},
        {"a field of a page", " 146<CTRL-C>"},
        {"the file page", " <F6>AB<CTRL-C>"},
        {"an error box", " <F6><F2><CTRL-C>"},
        {"the QUIT question itself", " <F8><CTRL-C>"},
    };
    for (const Case& c : cases) {
        reset_program_state();
        keyboard_.clear();
        display_.set_cursor_shape(CursorShape{11, 12});
        keys(c.keys);
        keys("y");
        EXPECT_EQ(run_program(), 0) << c.where;
        EXPECT_EQ(keyboard_.remaining(), 0u) << c.where;
        EXPECT_EQ(display_.row_text(7), std::string(80, ' ')) << c.where;  // ended as after QUIT
        EXPECT_EQ(display_.cursor_shape(), (CursorShape{11, 12})) << c.where;
    }
}

TEST_F(CtrlCTest, AnyOtherAnswerLeavesTheScreenAsItWas) {
    // An error box waiting for the space bar: after N it stands there again, and waits.
    keys(" <F6><F2>");
    EXPECT_THROW(run_program(), ScriptExhausted);
    EXPECT_TRUE(row_contains(7, "Please enter")) << screen_dump();
    const std::string before = screen_dump();
    for (const char* answer : {"n", " ", "<ENTER>", "<CTRL-C>n"}) {
        keys("<CTRL-C>");
        keys(answer);
        EXPECT_THROW(read_key(KM_SPACE, ""), ScriptExhausted) << answer;
        EXPECT_EQ(screen_dump(), before) << answer;
    }
    keys(" ");
    EXPECT_EQ(read_key(KM_SPACE, ""), ' ');
}

// The scripted keys, with the screen as it stood each time a key was waited for.
class WatchedKeys : public Keyboard {
public:
    WatchedKeys(Keyboard& keys, std::function<std::string()> dump) : keys_(keys), dump_(std::move(dump)) {}
    BiosKey wait_key() override {
        screens.push_back(dump_());
        return keys_.wait_key();
    }
    std::vector<std::string> screens;

private:
    Keyboard& keys_;
    std::function<std::string()> dump_;
};

TEST_F(CtrlCTest, TheQuestionOverAWaitingBoxStandsAloneAndTheBoxComesBackAfterN) {
    struct Case {
        const char* keys;  // up to a message box that waits for its key
        const char* shown;
    };
    const Case cases[] = {
        {" <F6><F2>", "Please enter"},
        {" <F3>", "Printer not"},
    };
    WatchedKeys watched(keyboard_, [this] { return screen_dump(); });
    Platform p = platform();
    p.keyboard = &watched;
    install_platform(p);
    for (const Case& c : cases) {
        reset_program_state();
        keyboard_.clear();
        keys(c.keys);
        EXPECT_THROW(run_program(), ScriptExhausted) << c.keys;
        ASSERT_TRUE(row_contains(7, c.shown)) << screen_dump();
        const std::string before = screen_dump();
        keys("<CTRL-C>n");
        watched.screens.clear();
        EXPECT_THROW(read_key(KM_SPACE, ""), ScriptExhausted) << c.keys;
        // The key waits: the box's own, the question's, then the box's again.
        ASSERT_EQ(watched.screens.size(), 3u) << c.keys;
        std::istringstream question(watched.screens[1]);
        std::string row;
        for (int r = 1; r <= 19 && std::getline(question, row); ++r) {
            if (r < 6) continue;
            const std::string inside = row.substr(61, 18);
            // Only the question in the box: nothing of the message under it, no old key hint.
            if (r == 6) EXPECT_EQ(inside, "#### Warning #####") << watched.screens[1];
            else if (r == 7) EXPECT_EQ(inside, "   Type 'Y' to    ") << watched.screens[1];
            else if (r == 8) EXPECT_EQ(inside, "  return to DOS   ") << watched.screens[1];
            else EXPECT_EQ(inside, std::string(18, ' ')) << "row " << r << "\n" << watched.screens[1];
        }
        EXPECT_EQ(watched.screens[2], before) << c.keys;
        EXPECT_EQ(screen_dump(), before) << c.keys;
    }
}

TEST_F(CtrlCTest, WhatWasTypedStaysAfterN) {
    keys(" <F6>AB<CTRL-C>nC<F4><F8>y");
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(enhanced::filename().text().text().substr(0, 4), "ABC ");
}

class HeldDuringRadioTest : public test::RadioCommandTest {};

TEST_F(HeldDuringRadioTest, CtrlCWaitsForTheRadioCommandToEnd) {
    install_sim("hq523");
    test::fill_enhanced_customisation();
    // Ctrl-C while PROGRAM RADIO asks its question: the y still answers the command, and
    // the QUIT question comes once the radio is written and committed.
    run_pages(PAGE_CHANNEL_DATA, "<F1><CTRL-C>yn");
    const std::vector<std::string>& events = screen_.events();
    const auto asked = std::find(events.begin(), events.end(), QUIT_QUESTION);
    ASSERT_NE(asked, events.end()) << screen_.dump();
    EXPECT_LT(std::find(events.begin(), events.end(), "prompt Programming completed"), asked) << screen_.dump();
    EXPECT_EQ(eeprom()[34], 0xC0) << "not committed";
    // Once for the Ctrl-C and once for the F8 that ends the run.
    EXPECT_EQ(std::count(events.begin(), events.end(), QUIT_QUESTION), 2);
}

using test::file_bytes;

// SIGTERM at some clock wait of PROGRAM RADIO, in a child process; the radio's image file
// shows what the radio holds after it.
class TerminatedDuringRadioTest : public test::RadioCommandTest {
protected:
    // Returns the radio's bytes after the program ended.
    std::vector<uint8_t> terminate_at_wait(int wait_number) {
        const std::filesystem::path image = dir_ / "radio.bin";
        EXPECT_EXIT(
            {
                install_sim("hq523,image=" + image.string());
                test::fill_enhanced_customisation();
                set_audit_log((dir_ / "shop.log").string());
                install_stop_signals([] { (void)!write(2, "terminal given back\n", 20); });
                int waits = 0;
                hook_clock([&] {
                    if (++waits == wait_number) std::raise(SIGTERM);
                });
                keys("<F1>y");
                run_pages(PAGE_CHANNEL_DATA, "");
                std::_Exit(0);  // not ended by the signal
            },
            testing::ExitedWithCode(128 + SIGTERM), "terminal given back");
        return file_bytes(image);
    }
};

TEST_F(TerminatedDuringRadioTest, SigtermWaitsForTheWriteAndNeverLeavesItHalfDone) {
    // The run's one audit line, with the status the program ended with.
    auto logged = [&] {
        const std::string text = test::file_text(dir_ / "shop.log");
        std::filesystem::remove(dir_ / "shop.log");
        return text;
    };
    // During identification: it stops there, before any byte is written.
    const std::vector<uint8_t> untouched = terminate_at_wait(2);
    ASSERT_EQ(untouched.size(), 512u);
    EXPECT_TRUE(std::all_of(untouched.begin(), untouched.end(), [](uint8_t b) { return b == 0xFF; }));
    std::string line = logged();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find("\"result\":\"Stopped by SIGTERM before anything was written\",\"exit_status\":143,"),
              std::string::npos)
        << line;
    // In the middle of the write: it ends when the radio is written and committed.
    const std::vector<uint8_t> finished = terminate_at_wait(300);
    ASSERT_EQ(finished.size(), 512u);
    EXPECT_EQ(finished[34], 0xC0);
    line = logged();
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
    EXPECT_NE(line.find("\"result\":\"Programming completed\",\"exit_status\":143,"), std::string::npos) << line;
    std::filesystem::remove(dir_ / "radio.bin");
    EXPECT_EXIT(
        {
            install_sim("hq523,image=" + (dir_ / "radio.bin").string());
            test::fill_enhanced_customisation();
            run_pages(PAGE_CHANNEL_DATA, "<F1>y");
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_EQ(finished, file_bytes(dir_ / "radio.bin")) << "differs from an uninterrupted run";
}

}  // namespace
}  // namespace quillon
