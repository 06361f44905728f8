#!/usr/bin/env bash
# The fast mode in the screens: said on the title screen, and PROGRAM RADIO in pages,
# checked afterwards by the verify job against the same radio.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

# On the clock that does not sleep the run is over in an instant: the keys after it wait
# in the terminal until the command has ended.
radio="sim:hq523,clock=virtual,image=$E2E_DIR/radio.bin"

e2e_start "$binary --fast=16 --radio $radio"
e2e_wait_for "Press space bar"
e2e_expect "the title names the link" sh -c "tmux -L $E2E_SOCKET capture-pane -p -t e2e | sed -n 15p | grep -q 'Radio link: simulated HQ523'"
e2e_expect "the title says the fast mode is on" sh -c "tmux -L $E2E_SOCKET capture-pane -p -t e2e | sed -n 16p | grep -q 'Fast mode: the radio is written in pages of 16 bytes'"
e2e_keys Space
e2e_wait_for "HQ520 Channel Data"
e2e_type_channel_1 14612500 15050000
e2e_program_radio
e2e_quit
e2e_expect "the blank radio was backed up" test -f "$E2E_DIR"/radio-FFFFFFFF-*.bin

# The radio holds what was typed, enabled: an upload takes it, and verify finds it whole.
(cd "$E2E_DIR" && "$binary" upload -o UP.QDL --quiet --radio "$radio") || e2e_expect "upload after the fast run" false
(cd "$E2E_DIR" && "$binary" verify UP.QDL --quiet --radio "$radio" >verify.out) || e2e_expect "verify after the fast run" false
e2e_expect "verify finds no difference" grep -qx "0 differences" "$E2E_DIR/verify.out"
e2e_expect "the radio holds the channel typed" sh -c "cd '$E2E_DIR' && '$binary' show UP.QDL | grep -q '146.12500'"
e2e_finish
