#!/usr/bin/env bash
# A terminal too small for the screen gets a request to enlarge it; the terminal is
# given back sane when the program is stopped by a signal (SIGTERM, SIGHUP).
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

e2e_start "$binary" 70 20
e2e_wait_for "Please make the terminal at least 80 columns by 25 rows"
e2e_expect "nothing of the screen stands in a small terminal" sh -c "! tmux -L $E2E_SOCKET capture-pane -p -t e2e | grep -q 'Quillon'"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
e2e_wait_for "Press space bar"
e2e_expect_at 5 18 "HQ520 Quillon"
e2e_keys Space
e2e_wait_for "HQ520 Channel Data"
# Made too small and then large again, the page comes back whole, every cell of it: the
# enlarge-me line wiped what the terminal showed, though the page itself never changed.
page="$(e2e_screen)"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 70 -y 20
e2e_wait_for "Please make the terminal at least 80 columns by 25 rows"
tmux -L "$E2E_SOCKET" resize-window -t e2e -x 80 -y 25
e2e_wait_for "HQ520 Channel Data"
e2e_expect "the page is drawn whole again after the terminal grew" test "$(e2e_screen)" = "$page"
pid="$(e2e_program_pid "$binary")"
e2e_expect "found the program" test -n "$pid"
kill -TERM "$pid"
e2e_wait_exit
e2e_expect "stopped by SIGTERM" test "$(cat "$E2E_DIR/status")" = 143
e2e_expect "terminal settings given back after SIGTERM" cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"

# SIGHUP (the terminal went away) ends it the same way.
tmux -L "$E2E_SOCKET" kill-session -t e2e
e2e_start_to_channel_data "$binary"
pid="$(e2e_program_pid "$binary")"
kill -HUP "$pid"
e2e_wait_exit
e2e_expect "stopped by SIGHUP" test "$(cat "$E2E_DIR/status")" = 129
e2e_expect "terminal settings given back after SIGHUP" cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"
e2e_finish
