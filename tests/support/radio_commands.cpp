#include "support/radio_commands.h"

#include <algorithm>
#include <filesystem>

#include "platform/platform.h"
#include "screen/windows.h"
#include "shell/page_machine.h"
#include "shell/startup.h"
#include "shell/state.h"

namespace quillon::test {

namespace {

std::string words_of(std::string_view s) {
    std::string out;
    bool space = false;
    for (char c : s) {
        if (c == ' ' || static_cast<unsigned char>(c) >= 0x80) {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// The words inside a window's frame, row by row.
std::string inside(const Display& d, const TextWindow& w) {
    std::string text;
    for (int row = w.top + 1; row < w.bottom; ++row) text += d.text(w.left + 1, row, w.right - w.left - 1) + " ";
    return words_of(text);
}

}  // namespace

void ScreenLog::note(std::string event) { events_.push_back(std::move(event)); }

void ScreenLog::present() {
    const TextWindow& prompt = window_entry(WIN_PROMPT);
    if (prompt.style != FRAME_CLOSED) {
        std::string p = inside(*this, prompt);
        if (p != last_prompt_) {
            last_prompt_ = p;
            note(p.empty() ? "prompt" : "prompt " + p);
        }
    }
    const TextWindow& box = window_entry(WIN_MESSAGE);
    if (box.style != FRAME_CLOSED) {
        const std::string title = words_of(text(box.left + 1, box.top, box.right - box.left - 1));
        std::string m = inside(*this, box);
        // The error box's own instruction is not part of the message.
        if (const size_t at = m.rfind(" Press SPACE bar to continue"); at != std::string::npos) m.erase(at);
        std::string event = m.empty() ? "" : (title == "Error" ? "error " : "warning ") + m;
        if (event != last_message_) {
            last_message_ = event;
            if (!event.empty()) note(event);
        }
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
    Platform p = platform();
    p.display = &screen_;
    install_platform(p);
    open_boxes();
}

void RadioCommandTest::restart() {
    reset_program_state();
    keyboard_.clear();
    screen_.clear();
    open_boxes();
}

void RadioCommandTest::open_boxes() {
    set_colour(COLOUR_FRAME);
    open_window(WIN_PROMPT, FRAME_DOUBLE, 61, 80, 1, 5, " Instructions ");
    open_window(WIN_MESSAGE, FRAME_DOUBLE, 61, 80, 6, 20, "");
    set_colour(COLOUR_TEXT);
}

void RadioCommandTest::hook_clock(std::function<void()> hook) {
    hooked_clock_.advance(clock_.now_ms() - hooked_clock_.now_ms());
    hooked_clock_.set_local_time(clock_.local_time());
    hooked_clock_.hook = std::move(hook);
    Platform p = platform();
    p.clock = &hooked_clock_;
    install_platform(p);
}

void RadioCommandTest::run_pages(PageId page, std::string_view script) {
    keys(script);
    keys("<F8>Y");
    page_loop(page_def(page));
    EXPECT_EQ(keyboard_.remaining(), 0u) << "keys left over";
}

std::vector<std::string> RadioCommandTest::files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace quillon::test
