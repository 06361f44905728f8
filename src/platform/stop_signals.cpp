#include "platform/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>

namespace quillon {

namespace {

constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP, SIGQUIT};
// Every signal a handler here may take, blocked while another of them is handled.
constexpr int HANDLED_SIGNALS[] = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGPIPE};

volatile sig_atomic_t interrupt_pending = 0;
volatile sig_atomic_t stop_waiting = 0;  // the signal number that is held
volatile sig_atomic_t hold_depth = 0;
volatile sig_atomic_t writing = 0;        // the held command has begun to write the radio
volatile sig_atomic_t stopped_early = 0;  // a signal stopped it before that
void (*volatile restore_before_end)() = nullptr;

struct TemporaryRecord {
    volatile sig_atomic_t dir = -1;
    char name[NAME_MAX + 1] = {};
};
TemporaryRecord temporaries[4];

// Safe in a signal handler: unlinkat and _exit only (and the terminal's own give-back).
[[noreturn]] void end_now(int sig) {
    for (TemporaryRecord& t : temporaries)
        if (t.dir >= 0) unlinkat(t.dir, t.name, 0);
    if (restore_before_end != nullptr) restore_before_end();
    _exit(128 + sig);
}

void on_interrupt(int) { interrupt_pending = 1; }

void on_ending_signal(int sig) {
    if (hold_depth > 0) {
        // A lost reader only says the messages go nowhere; a request to stop wins over it.
        if (stop_waiting == 0 || stop_waiting == SIGPIPE) stop_waiting = sig;
        return;
    }
    end_now(sig);
}

void install(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int s : HANDLED_SIGNALS) sigaddset(&action.sa_mask, s);
    // Restarted, so that a Ctrl-C in the middle of a file write does not fail the write.
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

[[noreturn]] void stop_command(int sig) {
    if (writing == 0) stopped_early = sig;
    throw StopSignalled{sig};
}

}  // namespace

void install_stop_signals(void (*give_back)(), bool interrupt_ends) {
    restore_before_end = give_back;
    interrupt_pending = 0;
    stop_waiting = 0;
    stopped_early = 0;
    writing = 0;
    install(SIGINT, interrupt_ends ? on_ending_signal : on_interrupt);
    for (int sig : ENDING_SIGNALS) install(sig, on_ending_signal);
    // A job's messages may go into a pipe whose reader has gone (`2>&1 | head`): the write
    // fails, and the job ends as for SIGTERM once its radio command has ended.
    if (interrupt_ends) install(SIGPIPE, on_ending_signal);
}

void remove_stop_signals() {
    signal(SIGINT, SIG_DFL);
    signal(SIGPIPE, SIG_DFL);
    for (int sig : ENDING_SIGNALS) signal(sig, SIG_DFL);
    restore_before_end = nullptr;
}

bool take_interrupt() {
    if (interrupt_pending == 0) return false;
    interrupt_pending = 0;
    return true;
}

void end_if_stop_waiting() {
    const int sig = stop_waiting;
    if (sig == 0) return;
    if (hold_depth == 0) end_now(sig);
    stop_command(sig);
}

void stop_if_nothing_written() {
    const int sig = stop_waiting;
    if (sig == 0 || writing != 0 || sig == SIGPIPE) return;
    if (hold_depth == 0) end_now(sig);
    stop_command(sig);
}

void radio_write_begins() {
    stop_if_nothing_written();
    if (hold_depth > 0) writing = 1;
}

void end_stopped(const StopSignalled& stop) { end_now(stop.signal); }

int status_after_signals(int status) { return stop_waiting != 0 ? 128 + stop_waiting : status; }

const char* stop_result() {
    static char text[80];
    if (stopped_early == 0) return nullptr;
    std::snprintf(text, sizeof text, "Stopped by %s before anything was written", signal_name(stopped_early));
    return text;
}

const char* signal_name(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    case SIGQUIT: return "SIGQUIT";
    case SIGPIPE: return "SIGPIPE";
    default: {
        static char text[24];
        std::snprintf(text, sizeof text, "signal %d", signal);
        return text;
    }
    }
}

RadioCommandHold::RadioCommandHold() {
    if (hold_depth == 0) writing = 0;
    hold_depth = hold_depth + 1;
}

// A signal held here is not acted on: the command's caller ends the program with it (a job
// with its status, the screens as soon as the command is over), once what the command did
// is recorded.
RadioCommandHold::~RadioCommandHold() { hold_depth = hold_depth - 1; }

bool radio_command_running() { return hold_depth > 0; }

EndingSignalsBlocked::EndingSignalsBlocked() {
    sigset_t block;
    sigemptyset(&block);
    for (int s : HANDLED_SIGNALS) sigaddset(&block, s);
    sigprocmask(SIG_BLOCK, &block, &saved_);
}

EndingSignalsBlocked::~EndingSignalsBlocked() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

int remove_at_stop(int dir, const char* name) {
    for (int i = 0; i < static_cast<int>(sizeof temporaries / sizeof temporaries[0]); ++i) {
        TemporaryRecord& t = temporaries[i];
        if (t.dir >= 0 || std::strlen(name) >= sizeof t.name) continue;
        std::memcpy(t.name, name, std::strlen(name) + 1);
        t.dir = dir;
        return i;
    }
    return -1;
}

void forget_at_stop(int record) {
    if (record >= 0 && record < static_cast<int>(sizeof temporaries / sizeof temporaries[0])) temporaries[record].dir = -1;
}

void ignore_file_size_signal() { signal(SIGXFSZ, SIG_IGN); }

}  // namespace quillon
