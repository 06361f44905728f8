// The signals that would stop the program, and what they do instead.
//
// While the terminal runs, Ctrl-C (SIGINT) does not end the program: the keyboard hands it
// over as a key, and the key reader asks the QUIT question. SIGTERM, SIGHUP and SIGQUIT
// (and in a job Ctrl-C too) end the program with the terminal given back, but never in
// the middle of writing a radio: a radio half-written must be left only where a later
// upload refuses it. Outside a radio command they end it at once. Inside one they are held:
// until the command writes its first byte they stop it at its next bus transaction, wait
// or key wait (StopSignalled unwinds it, so that it still records its audit line, and the
// program then ends); from the first byte on they wait until the command has ended, and
// the program ends with 128+N once the radio is whole. A job whose messages lost their
// reader (SIGPIPE) is never cut short: it ends so once its radio command has ended.
//
// Temporary files a signal would leave are removed on the way out.
#pragma once

#include <signal.h>

#include <type_traits>

namespace quillon {

// Installs the handlers; give_back restores the terminal before the program ends. With
// interrupt_ends (a job without a keyboard), Ctrl-C and SIGPIPE (a reader of its output
// gone) end the program as SIGTERM does.
void install_stop_signals(void (*give_back)(), bool interrupt_ends = false);
// Puts the default actions back.
void remove_stop_signals();

// True once for each Ctrl-C since the last call.
bool take_interrupt();

// Where a radio command stops for an ending signal that came before it wrote anything.
struct StopSignalled {
    int signal;
};

// At a key wait, where no bus traffic is under way: a held ending signal ends the program
// here (outside a radio command), or stops the command (StopSignalled).
void end_if_stop_waiting();

// At each bus transaction and wait of a radio command: StopSignalled when an ending signal
// came and nothing has been written to the radio yet; nothing once it is being written.
void stop_if_nothing_written();

// The command's first byte is about to go to the radio: from here on the ending signals
// wait for the command to end.
void radio_write_begins();

// Ends the program as the signal that stopped a radio command would have ended it, once
// the command is unwound.
[[noreturn]] void end_stopped(const StopSignalled& stop);

// The status a job or command that ended with `status` ends the process with: 128+N when
// the ending signal N came meanwhile and waited, else the status itself. The audit log
// records the same.
int status_after_signals(int status);

// "Stopped by SIGTERM before anything was written" once a signal has stopped a radio
// command so; null otherwise.
const char* stop_result();

// The signal's name as the shell spells it ("SIGTERM"); "signal N" for others.
const char* signal_name(int signal);

// Holds the ending signals (and the QUIT question of Ctrl-C) while a radio command runs.
class RadioCommandHold {
public:
    RadioCommandHold();
    ~RadioCommandHold();
    RadioCommandHold(const RadioCommandHold&) = delete;
    RadioCommandHold& operator=(const RadioCommandHold&) = delete;
};

bool radio_command_running();

// A radio command of the screens: held while it runs; stopped by a signal before it wrote
// anything, it ends the program once unwound (its audit line recorded on the way), and a
// signal it waited for ends the program as soon as it is over.
template <class Operation>
auto run_radio_command(Operation&& operation) -> decltype(operation()) {
    try {
        if constexpr (std::is_void_v<decltype(operation())>) {
            {
                const RadioCommandHold hold;
                operation();
            }
            end_if_stop_waiting();
        } else {
            auto result = [&] {
                const RadioCommandHold hold;
                return operation();
            }();
            end_if_stop_waiting();
            return result;
        }
    } catch (const StopSignalled& stop) {
        end_stopped(stop);
    }
}

// Keeps the ending signals from coming between a temporary file's making (or its rename
// or removal) and its record below.
class EndingSignalsBlocked {
public:
    EndingSignalsBlocked();
    ~EndingSignalsBlocked();
    EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
    EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

private:
    sigset_t saved_;
};

// A temporary file (by its name in the directory dir is open on) that an ending signal
// removes before the program ends; its owner removes it on every other way out and forgets
// it. Call both with the ending signals blocked. Returns the record's number, -1 when
// none is free.
int remove_at_stop(int dir, const char* name);
void forget_at_stop(int record);

// Once per process: a file-size limit makes a write fail with EFBIG, which the program
// reports, instead of killing it with SIGXFSZ.
void ignore_file_size_signal();

}  // namespace quillon
