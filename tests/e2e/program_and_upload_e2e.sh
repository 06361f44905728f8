#!/usr/bin/env bash
# A channel typed in, programmed into the simulated radio (its EEPROM kept in an image
# file), the program ended and started again with a clear editor, and the channel uploaded
# back from the radio.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

radio="sim:hq523,image=$E2E_DIR/radio.bin"

start_to_channel_data() {
    rm -f "$E2E_DIR/status" "$E2E_DIR/stty.after"
    e2e_start "$binary --radio $radio"
    e2e_wait_for "Press space bar"
    e2e_keys Space
    e2e_wait_for "HQ520 Channel Data"
}

quit() {
    e2e_keys F8
    e2e_wait_for "return to DOS"
    e2e_keys y
    e2e_wait_exit
    e2e_expect "exit status 0" test "$(cat "$E2E_DIR/status")" = 0
}

# Waits up to 20 s: identification and programming take seconds on the real clock.
wait_long() {
    local i
    for i in $(seq 1 200); do
        if e2e_screen | grep -qF -- "$1"; then return 0; fi
        sleep 0.1
    done
    echo "FAIL: timed out waiting for '$1'. Screen:" >&2
    e2e_screen >&2
    exit 1
}

start_to_channel_data
# Hardware Type, Order code, Serial no (passed over), Channel number, then TX frequencies.
e2e_keys Tab Tab Tab
e2e_wait_for "Enter frequency"
e2e_keys 1 4 6 1 2 5 0 0 Tab
e2e_keys 1 5 0 5 0 0 0 0 Tab
sleep 0.3
e2e_expect_at 9 14 "146.12500 150.50000"
e2e_keys F1
wait_long "'Y' to start"
e2e_keys y
wait_long "Programming"
wait_long "completed"
sleep 2.5
quit
e2e_expect "the radio's image file holds 512 bytes" test "$(stat -c %s "$E2E_DIR/radio.bin")" = 512
e2e_expect "the blank radio was backed up" test -f "$E2E_DIR"/radio-FFFFFFFF-*.bin

tmux -L "$E2E_SOCKET" kill-session -t e2e
start_to_channel_data
e2e_expect_at 9 14 "  0.00000   0.00000"
e2e_keys F2
wait_long "146.12500"
sleep 0.3
e2e_expect_at 9 14 "146.12500 150.50000"
e2e_expect_at 10 14 "  0.00000   0.00000"
quit
e2e_finish
