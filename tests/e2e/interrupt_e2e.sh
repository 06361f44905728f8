#!/usr/bin/env bash
# On the real terminal: Ctrl-C asks the QUIT question (held while the radio is being
# programmed), keys the program does not know type nothing into a text field even where
# TERM names another terminal than tmux, and SIGTERM during programming waits for the
# radio to be written before the program ends.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

# tmux sends its own sequences for Home, End, F9... to a program told it is in an xterm.
e2e_start "env TERM=xterm-256color $binary --radio sim:hq523,image=$E2E_DIR/held.bin"
e2e_wait_for "Press space bar"
e2e_keys C-c
e2e_wait_for "return to DOS"
e2e_keys n
sleep 0.3
e2e_expect "the question is gone after N" sh -c "! tmux -L $E2E_SOCKET capture-pane -p -t e2e | grep -q 'return to DOS'"
e2e_expect_at 5 18 "HQ520 Quillon"
e2e_keys Space
e2e_wait_for "HQ520 Channel Data"
e2e_keys F6
e2e_wait_for "Enter a filename"
e2e_keys A B Home End IC PPage NPage F9 F10 F12 M-x M-1 S-F1 M-F1 C-F1 S-F5 C-Up C
sleep 0.5
e2e_expect_at 9 22 "ABC "

# Ctrl-C over a page: the question, and after N the page as it was.
e2e_keys C-c
e2e_wait_for "return to DOS"
e2e_keys n
sleep 0.3
e2e_expect_at 2 63 "Enter a filename"
e2e_expect_at 9 22 "ABC "
e2e_expect "no question left on the screen" sh -c "! tmux -L $E2E_SOCKET capture-pane -p -t e2e | grep -q 'return to DOS'"

# Ctrl-C while the radio is programmed: asked once the command has ended.
e2e_keys F4
e2e_wait_for "HQ520 Channel Data"
e2e_keys F1
e2e_wait_for "'Y' to start" 20
e2e_keys y
e2e_wait_for "Programming" 20
e2e_keys C-c
sleep 0.5
e2e_expect "no question while the radio is written" sh -c "! tmux -L $E2E_SOCKET capture-pane -p -t e2e | grep -q 'return to DOS'"
e2e_wait_for "completed" 30
e2e_wait_for "return to DOS" 10
e2e_keys y
e2e_wait_exit
e2e_expect "ended by the answer Y" test "$(cat "$E2E_DIR/status")" = 0
e2e_expect "terminal settings given back after Ctrl-C" cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"
e2e_expect "the radio was written" test "$(stat -c %s "$E2E_DIR/held.bin")" = 512

# SIGTERM while the radio is programmed: the program ends once the radio is written.
tmux -L "$E2E_SOCKET" kill-session -t e2e
e2e_start_to_channel_data "$binary --radio sim:hq523,image=$E2E_DIR/term.bin"
e2e_keys F1
e2e_wait_for "'Y' to start" 20
e2e_keys y
e2e_wait_for "Programming" 20
pid="$(e2e_program_pid "$binary")"
e2e_expect "found the program" test -n "$pid"
# Once the first byte is written (before it the signal would stop the run there).
head -c 512 /dev/zero | tr '\0' '\377' >"$E2E_DIR/blank.bin"
for i in $(seq 1 300); do cmp -s "$E2E_DIR/term.bin" "$E2E_DIR/blank.bin" || break; sleep 0.02; done
kill -TERM "$pid"
sleep 0.5
e2e_expect "still writing after SIGTERM" kill -0 "$pid"
e2e_wait_exit
e2e_expect "stopped by SIGTERM" test "$(cat "$E2E_DIR/status")" = 143
e2e_expect "terminal settings given back after SIGTERM" cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"
e2e_expect "the radio holds the whole write" cmp -s "$E2E_DIR/held.bin" "$E2E_DIR/term.bin"
e2e_finish
