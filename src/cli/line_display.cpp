#include "cli/line_display.h"

#include <sys/ioctl.h>

#include <stdexcept>
#include <utility>

#include "platform/exit_status.h"
#include "screen/windows.h"

namespace quillon {

namespace {

constexpr char PREFIX[] = "quillon: ";
constexpr char NOT_ANSWERED[] = "question not answered: --yes answers it 'Y'";

}  // namespace

LineDisplay::LineDisplay(std::FILE* out, bool is_terminal) : out_(out), is_terminal_(is_terminal) {}

bool is_yes_question(std::string_view warning) { return warning.find("'Y'") != std::string_view::npos; }

void LineDisplay::line(std::string_view text) {
    if (bar_shown_) {
        std::fputs("\r\033[K", out_);
        bar_shown_ = false;
    }
    held_.clear();  // said after it: no longer the last word
    // Messages quote names and values from outside (a CSV's heading, a file name): a
    // control character among them is shown as '?', never sent to the terminal. No key
    // answers a line, so the phrases that ask for one go.
    std::string shown = without_key_phrases(text);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    std::fprintf(out_, "%s%s\n", PREFIX, shown.c_str());
    std::fflush(out_);
}

void LineDisplay::note(std::string_view text) {
    if (!quiet_) line(text);
    else held_.assign(text);  // said after all if the job ends with it
}

void LineDisplay::error(std::string_view text) {
    last_error_ = without_key_phrases(text);
    line(text);
}

void LineDisplay::end_job(int status) {
    // A job that did not end as asked always says why, quiet or not: the message it
    // ended on, when nothing was said after it. An ending signal is its own reason.
    const bool failed = status != EXIT_DONE && status != EXIT_DIFFERENT && status < exit_status_of_signal(0);
    const std::string held = std::move(held_);
    held_.clear();
    if (failed && !held.empty()) line(held);
}

bool LineDisplay::take_message(MessageKind kind, std::string_view text, int& answer) {
    switch (kind) {
    case MESSAGE_PROMPT:
        // What the program is doing now is no message a job ends on.
        if (!text.empty() && !quiet_) line(text);
        break;
    case MESSAGE_ERROR: {
        // Lines after the first say more about it (the job's result is the first).
        const size_t end = text.find('\n');
        error(text.substr(0, end));
        for (size_t at = end; at != std::string_view::npos;) {
            const size_t next = text.find('\n', at + 1);
            line(text.substr(at + 1, next == std::string_view::npos ? next : next - at - 1));
            at = next;
        }
        break;
    }
    case MESSAGE_WARNING:
        if (!is_yes_question(text)) {
            note(text);
            answer = ' ';
        } else if (yes_) {
            note(text);
            note(std::string("answered 'Y' (") + yes_by_ + ")");
            answer = 'Y';
        } else {
            question_refused_ = true;
            line(text);
            error(NOT_ANSWERED);
            answer = 'N';
        }
        break;
    }
    return true;
}

void LineDisplay::progress(std::string_view text) {
    if (quiet_) return;
    if (!is_terminal_) {
        line(text);
        return;
    }
    // Redrawn in place, the line must not wrap: one that did would leave a copy of itself
    // on every redraw. It stops short of the last column, where a terminal may wrap too.
    winsize size{};
    const size_t columns = ioctl(fileno(out_), TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
    const size_t room = columns > sizeof PREFIX ? columns - sizeof PREFIX : 0;
    text = text.substr(0, room);
    std::fprintf(out_, "\r%s%.*s\033[K", PREFIX, static_cast<int>(text.size()), text.data());
    std::fflush(out_);
    bar_shown_ = true;
}

void LineDisplay::end_progress() {
    if (!bar_shown_) return;
    std::fputs("\n", out_);
    std::fflush(out_);
    bar_shown_ = false;
}

BiosKey NoKeyboard::wait_key() { throw std::logic_error("a command-line job waited for a key"); }

}  // namespace quillon
