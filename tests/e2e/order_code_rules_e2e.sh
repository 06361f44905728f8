#!/usr/bin/env bash
# The order code changed on the Channel Data page in a real terminal: the CTCSS columns
# appear with a CTCSS package and are erased again without one.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

e2e_start "$binary --radio sim"
e2e_wait_for "Press space bar"
e2e_keys Space
e2e_wait_for "HQ520 Channel Data"
e2e_expect_at 7 37 "     "

# Hardware Type, then the order code: package 7 (CTCSS only).
e2e_keys Tab
e2e_wait_for "Enter numbers or"
e2e_keys 0 1 H 1 7 Tab
e2e_wait_for "CTCSS"
e2e_expect_at 4 21 "01.H1700.SAHAH0.00.00"
e2e_expect_at 3 21 "Enhanced Version - CTCSS only"
e2e_expect_at 8 37 "TX RX"
e2e_expect_at 9 37 "00 00"

# Back to the order code (Shift-Tab from the channel numbers) and package 6 again.
e2e_keys BTab
e2e_wait_for "Enter numbers or"
e2e_keys 0 1 H 1 6 Tab
sleep 0.3
e2e_expect_at 7 37 "     "
e2e_expect_at 9 37 "     "
e2e_expect_at 3 21 "Enhanced Version - less options"

e2e_quit
e2e_finish
