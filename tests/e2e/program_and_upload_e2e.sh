#!/usr/bin/env bash
# A channel typed in, programmed into the simulated radio (its EEPROM kept in an image
# file), the program ended and started again with a clear editor, and the channel uploaded
# back from the radio.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

# On the clock that does not sleep the run is over in an instant: the keys after it wait
# in the terminal until the command has ended.
radio="sim:hq523,clock=virtual,image=$E2E_DIR/radio.bin"

e2e_start_to_channel_data "$binary --radio $radio"
e2e_type_channel_1 14612500 15050000
e2e_expect_at 9 14 "146.12500 150.50000"
e2e_program_radio
e2e_quit
e2e_expect "the radio's image file holds 512 bytes" test "$(stat -c %s "$E2E_DIR/radio.bin")" = 512
e2e_expect "the blank radio was backed up" test -f "$E2E_DIR"/radio-FFFFFFFF-*.bin

tmux -L "$E2E_SOCKET" kill-session -t e2e
e2e_start_to_channel_data "$binary --radio $radio"
e2e_expect_at 9 14 "  0.00000   0.00000"
e2e_keys F2
e2e_wait_for "146.12500" 20
sleep 0.3
e2e_expect_at 9 14 "146.12500 150.50000"
e2e_expect_at 10 14 "  0.00000   0.00000"
e2e_quit
e2e_finish
