/*
 * Turns what the screen shows into an ordered list of events while pages run on scripted keys.
 * Each present compares the prompt and message boxes with what was last seen and notes the
 * differences, so a test can check the order of prompts, messages and bells. The fixture installs
 * this display, and on request a clock with a hook, into the platform.
 */
#include "support/radio_commands.h"

#include <algorithm>
#include <filesystem>

#include "pages/pages.h"
#include "platform/platform.h"
#include "screen/windows.h"
#include "shell/page_machine.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "support/message_boxes.h"

namespace quillon::test {

void ScreenLog::note(std::string event) {
    events_.push_back(std::move(event));
    if (on_event) on_event(events_.back());
}

void ScreenLog::present() {
    // A closed prompt box leaves last_prompt_ alone, so reopening it with the same words notes
    // nothing.
    if (window_entry(WIN_PROMPT).style != FRAME_CLOSED) {
        std::string p = window_words(*this, WIN_PROMPT);
        if (p != last_prompt_) {
            last_prompt_ = p;
            note(p.empty() ? "prompt" : "prompt " + p);
        }
    }
    const auto box = read_message_box(*this);
    const std::string m = box ? words_of(box->text) : std::string{};
    std::string event = m.empty() ? "" : (box->title == "Error" ? "error " : "warning ") + m;
    // A box that goes away resets last_message_ to empty without an event, so the same message
    // shown again later is noted again.
    if (event != last_message_) {
        last_message_ = event;
        if (!event.empty()) note(event);
    }
}

void ScreenLog::bell() {
    present();  // as the terminal does: the screen is shown when the bell sounds
    Display::bell();
    note("bell");
}

std::vector<std::string> ScreenLog::since(std::string_view from) const {
    auto it = std::find_if(events_.begin(), events_.end(),
                           [&](const std::string& e) { return e.starts_with(from); });
    // With no match the whole log is returned, so a failed comparison shows what did happen.
    if (it == events_.end()) it = events_.begin();
    return {it, events_.end()};
}

std::string ScreenLog::dump() const {
    std::string out;
    for (const std::string& e : events_) out += "  " + e + "\n";
    return out;
}

void RadioCommandTest::SetUp() {
    SimRadioTest::SetUp();
    set_write_mode(WriteMode{});
    Platform p = platform();
    p.display = &screen_;
    install_platform(p);
    open_side_boxes();
}

void RadioCommandTest::restart() {
    reset_program_state();
    keyboard_.clear();
    screen_.clear();
    open_side_boxes();
}

void RadioCommandTest::hook_clock(std::function<void()> hook) {
    // Advancing by the difference brings the hooked clock level: at 200 against 5000 it moves on
    // 4800. The hook is set afterwards, so it can't fire during this catching up.
    hooked_clock_.advance(clock_.now_ms() - hooked_clock_.now_ms());
    hooked_clock_.set_local_time(clock_.local_time());
    hooked_clock_.hook = std::move(hook);
    Platform p = platform();
    p.clock = &hooked_clock_;
    install_platform(p);
}

void RadioCommandTest::run_pages(PageId page, std::string_view script) {
    // All keys are queued before the loop starts, as it takes them while it runs; any left over
    // mean it ended early.
    keys(script);
    keys("<F8>Y");
    page_loop(page_def(page));
    EXPECT_EQ(keyboard_.remaining(), 0u) << "keys left over";
}

std::vector<std::string> RadioCommandTest::files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) names.push_back(e.path().filename());
    // Directory order is unspecified, so the names are sorted to compare reliably.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace quillon::test
