#!/usr/bin/env bash
# The title screen, the Channel Data page with its function keys, and QUIT.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

# A terminal that cannot address the cursor: said, status 2; the jobs run there as anywhere.
e2e_start "env TERM=dumb $binary 2>screens.err; echo \$? >dumb.status; env TERM=dumb $binary show $E2E_DIR/none.QDL 2>job.err"
e2e_wait_exit
e2e_expect "TERM=dumb: status 2" test "$(cat "$E2E_DIR/dumb.status")" = 2
e2e_expect "TERM=dumb: the reason said" grep -q "TERM=dumb: this terminal cannot put the cursor at a row and column" "$E2E_DIR/screens.err"
e2e_expect "TERM=dumb: a job runs" grep -q "none.QDL: Data file not found" "$E2E_DIR/job.err"
e2e_expect "TERM=dumb: the job's own status" test "$(cat "$E2E_DIR/status")" = 6
tmux -L "$E2E_SOCKET" kill-session -t e2e
rm -f "$E2E_DIR/stty.after" "$E2E_DIR/status"

e2e_start "$binary"
e2e_wait_for "Press space bar"
e2e_expect_at 5 18 "HQ520 Quillon"
e2e_expect_at 7 27 "Version 3.71"
e2e_expect_at 18 7 "Corvane Telecom - Private Mobile Radio"
e2e_expect "the title names the radio link" sh -c "tmux -L $E2E_SOCKET capture-pane -p -t e2e | sed -n 15p | grep -q 'Radio link: simulated HQ523'"
e2e_expect_at 1 64 " Instructions "
e2e_expect_at 2 63 "Press space bar"
e2e_expect_at 3 65 "to continue"
e2e_expect_at 1 1 "╔"
e2e_expect_at 20 60 "╝"

e2e_keys a 7
sleep 0.3
e2e_expect_at 5 18 "HQ520 Quillon"  # letters and digits do nothing
e2e_keys Space
e2e_wait_for "HQ520 Channel Data"
e2e_expect_at 1 14 " HQ520 Channel Data "
e2e_expect_at 1 45 " Enhanced "
e2e_expect "the title screen is gone" sh -c "! tmux -L $E2E_SOCKET capture-pane -p -t e2e | grep -q 'HQ520 Quillon'"
e2e_expect_at 5 6 "Serial no      00000000"
labels1=(PROGRAM UPLOAD PRINT PREVIOUS NEXT FILE "" QUIT)
labels2=(RADIO DATA DATA PAGE PAGE PAGE "" "")
for k in 0 1 2 3 4 5 7; do
    e2e_expect_at 21 $((10 * k + 1)) "┌"
    e2e_expect_at 21 $((10 * k + 5)) "f$((k + 1))"
    l1="${labels1[$k]}"
    e2e_expect_at 22 $((10 * k + 1 + (10 - ${#l1}) / 2)) "$l1"
    l2="${labels2[$k]}"
    [ -n "$l2" ] && e2e_expect_at 23 $((10 * k + 1 + (10 - ${#l2}) / 2)) "$l2"
done
e2e_expect_at 21 61 "          "  # no F7 command: no box

e2e_keys F8
e2e_wait_for "return to DOS"
e2e_expect_at 6 66 " Warning "
e2e_expect_at 7 65 "Type 'Y' to"
e2e_expect_at 8 64 "return to DOS"
e2e_keys y
e2e_wait_exit
e2e_expect "exit status 0" test "$(cat "$E2E_DIR/status")" = 0
e2e_expect "terminal settings given back" cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"
e2e_finish
