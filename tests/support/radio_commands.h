// Fixture for the radio commands driven through the pages: the simulated radio, the side
// boxes open as at start-up, a temporary current directory for the radio backups, and a
// display that notes, in order, every prompt, message and bell the user was shown.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pages/page_types.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "radio/radio_write.h"
#include "support/sim_radio_fixture.h"

namespace quillon::test {

// The grid, noting what the prompt box and the message box show each time the screen is
// put on the terminal (before every key wait, and while a radio command works), and each
// bell. Entries: "prompt WORDS" (an empty prompt box is "prompt"), "error WORDS",
// "warning WORDS", "bell"; an entry is noted again only when it changed.
class ScreenLog : public Display {
public:
    void present() override;
    void bell() override;
    const std::vector<std::string>& events() const { return events_; }
    // The events from the first that starts with `from` on (all when none does).
    std::vector<std::string> since(std::string_view from) const;
    std::string dump() const;
    void clear() { events_.clear(); }
    // Called with each event as it is noted: a fault can begin at a message.
    std::function<void(const std::string&)> on_event;

private:
    void note(std::string event);
    std::string last_prompt_;
    std::string last_message_;
    std::vector<std::string> events_;
};

// The virtual clock, calling back after every wait: a fault can begin in the middle of a
// command.
class HookedClock : public VirtualClock {
public:
    void wait_until_ms(int64_t target) override {
        VirtualClock::wait_until_ms(target);
        if (hook) hook();
    }
    std::function<void()> hook;
};

// The write mode --fast=PAGE sets (0: byte writes), for the life of the object; then byte
// writes again.
class WriteModeScope {
public:
    explicit WriteModeScope(int page) { set_write_mode(WriteMode{page}); }
    ~WriteModeScope() { set_write_mode(WriteMode{}); }
    WriteModeScope(const WriteModeScope&) = delete;
    WriteModeScope& operator=(const WriteModeScope&) = delete;
};

class RadioCommandTest : public SimRadioTest {
protected:
    void SetUp() override;

    // Every value and window back to its start, for a test that runs several cases.
    void restart();
    // Runs the page loop from the page on the keys, then QUIT; the keys must leave the
    // runner on a field (a command that keeps the page does).
    void run_pages(PageId page, std::string_view script);
    // Puts the hooked clock in place of the virtual clock, at the same time.
    void hook_clock(std::function<void()> hook);
    // The radio's EEPROM content set to the bytes (as far as they go).
    void load_radio(const std::vector<uint8_t>& bytes) { sim().load_eeprom(bytes); }
    // The names of the files in the current directory.
    std::vector<std::string> files() const;
    // The screen as the commands left it.
    std::string shown(int col, int row, int len) const { return screen_.text(col, row, len); }
    uint8_t colour(int col, int row) const { return screen_.cell(col, row).colour; }
    // The page on screen, by its title.
    bool page_shows(std::string_view title) const { return screen_.row_text(1).find(title) != std::string::npos; }

    ScreenLog screen_;
    HookedClock hooked_clock_;
    TempDir dir_;
};

}  // namespace quillon::test
