#!/usr/bin/env bash
# A channel frequency edited, saved on the file page, and loaded back after a restart.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

e2e_start_to_channel_data "$binary"
e2e_expect_at 9 14 "  0.00000"
e2e_type_channel_1 14612500
e2e_expect_at 9 14 "146.12500"
e2e_keys F6
e2e_wait_for "HQ520 File Page"
e2e_wait_for "Enter a filename"
e2e_keys E 2 E T E S T F1
e2e_wait_for "HQ520 Channel Data"
e2e_expect "the data file is written" test -s "$E2E_DIR/E2ETEST.QDL"
e2e_quit

tmux -L "$E2E_SOCKET" kill-session -t e2e
e2e_start_to_channel_data "$binary"
e2e_expect_at 9 14 "  0.00000"
e2e_keys F6
e2e_wait_for "Enter a filename"
e2e_keys E 2 E T E S T F7
e2e_wait_for "Stored Files"
e2e_expect_at 14 7 "E2ETEST"
e2e_keys F2
e2e_wait_for "HQ520 Channel Data"
sleep 0.3
e2e_expect_at 9 14 "146.12500"
e2e_expect_at 9 6 " 1  01"
e2e_quit
e2e_finish
