#!/usr/bin/env bash
# Ctrl-C at the title screen ends the program and gives the terminal back.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

e2e_start "$binary"
e2e_wait_for "Press space bar"
e2e_keys C-c
e2e_wait_exit
e2e_expect "stopped by SIGINT" test "$(cat "$E2E_DIR/status")" = 130
e2e_expect "terminal settings given back after Ctrl-C" cmp -s "$E2E_DIR/stty.before" "$E2E_DIR/stty.after"
e2e_finish
