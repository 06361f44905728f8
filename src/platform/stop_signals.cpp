#include "platform/stop_signals.h"

#include <signal.h>
#include <unistd.h>

namespace quillon {

namespace {

constexpr int ENDING_SIGNALS[] = {SIGTERM, SIGHUP, SIGQUIT};

volatile sig_atomic_t interrupt_pending = 0;
volatile sig_atomic_t stop_waiting = 0;  // the signal number that is held
volatile sig_atomic_t hold_depth = 0;
void (*volatile restore_before_end)() = nullptr;

[[noreturn]] void end_now(int sig) {
    if (restore_before_end != nullptr) restore_before_end();
    _exit(128 + sig);
}

void on_interrupt(int) { interrupt_pending = 1; }

void on_ending_signal(int sig) {
    if (hold_depth > 0) {
        stop_waiting = sig;
        return;
    }
    end_now(sig);
}

void install(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    for (int s : ENDING_SIGNALS) sigaddset(&action.sa_mask, s);
    sigaddset(&action.sa_mask, SIGINT);
    // Restarted, so that a Ctrl-C in the middle of a file write does not fail the write.
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

}  // namespace

void install_stop_signals(void (*give_back)(), bool interrupt_ends) {
    restore_before_end = give_back;
    interrupt_pending = 0;
    stop_waiting = 0;
    install(SIGINT, interrupt_ends ? on_ending_signal : on_interrupt);
    for (int sig : ENDING_SIGNALS) install(sig, on_ending_signal);
    // A job's messages may go into a pipe whose reader has gone (`2>&1 | head`): the write
    // fails, and the job ends as for SIGTERM, not in the middle of writing a radio.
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
    if (stop_waiting != 0) end_now(stop_waiting);
}

RadioCommandHold::RadioCommandHold() { hold_depth = hold_depth + 1; }

RadioCommandHold::~RadioCommandHold() {
    hold_depth = hold_depth - 1;
    if (hold_depth == 0) end_if_stop_waiting();
}

bool radio_command_running() { return hold_depth > 0; }

void ignore_file_size_signal() { signal(SIGXFSZ, SIG_IGN); }

}  // namespace quillon
