// The signals that would stop the program, and what they do instead.
//
// While the terminal runs, Ctrl-C (SIGINT) does not end the program: the keyboard hands it
// over as a key, and the key reader asks the QUIT question. SIGTERM, SIGHUP and SIGQUIT end
// the program with the terminal given back, but never in the middle of a radio command: a
// radio half-written must be left only where a later upload refuses it, so they wait for
// the command to end, or for it to wait for a key (no bus traffic is under way then).
#pragma once

namespace quillon {

// Installs the handlers; give_back restores the terminal before the program ends. With
// interrupt_ends (a job without a keyboard), Ctrl-C and SIGPIPE (a reader of its output
// gone) end the program as SIGTERM does.
void install_stop_signals(void (*give_back)(), bool interrupt_ends = false);
// Puts the default actions back.
void remove_stop_signals();

// True once for each Ctrl-C since the last call.
bool take_interrupt();

// Ends the program now if an ending signal came while it was held (the terminal is given
// back first); returns otherwise.
void end_if_stop_waiting();

// Holds the ending signals (and the QUIT question of Ctrl-C) while a radio command runs.
class RadioCommandHold {
public:
    RadioCommandHold();
    ~RadioCommandHold();
    RadioCommandHold(const RadioCommandHold&) = delete;
    RadioCommandHold& operator=(const RadioCommandHold&) = delete;
};

bool radio_command_running();

// Once per process: a file-size limit makes a write fail with EFBIG, which the program
// reports, instead of killing it with SIGXFSZ.
void ignore_file_size_signal();

}  // namespace quillon
