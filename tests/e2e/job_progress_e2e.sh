#!/usr/bin/env bash
# A job's progress on a terminal: one line redrawn in place, which the next message line
# replaces; the radio is the simulated one, its image file in the test directory.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

e2e_start "$binary read -o radio.hex --radio sim:image=radio.bin,twr=0"
e2e_wait_exit
e2e_expect "exit status 0" test "$(cat "$E2E_DIR/status")" = 0
e2e_expect_at 1 1 "quillon: Radio link: simulated HQ523 (no real radio)"
e2e_expect_at 2 1 "quillon: reading [####################] 512/512 bytes"
e2e_expect_at 3 1 "quillon: 512 bytes read"
# Nothing of the bar is left after its text: it was cleared, not overwritten.
e2e_expect "the bar line ends after its text" sh -c "tmux -L $E2E_SOCKET capture-pane -p -t e2e | sed -n 2p | grep -qx 'quillon: reading \[####################\] 512/512 bytes'"
e2e_expect "the image was written" test -s "$E2E_DIR/radio.hex"

# --quiet: not a line.
rm -f "$E2E_DIR/status" "$E2E_DIR/stty.after"
tmux -L "$E2E_SOCKET" kill-server
e2e_start "$binary read -o again.bin --quiet --radio sim:image=radio.bin,twr=0"
e2e_wait_exit
e2e_expect "exit status 0 when quiet" test "$(cat "$E2E_DIR/status")" = 0
e2e_expect "nothing on the terminal when quiet" sh -c "! tmux -L $E2E_SOCKET capture-pane -p -t e2e | grep -q quillon"
e2e_finish
