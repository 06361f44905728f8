#!/usr/bin/env bash
# Files that cannot take or give a customisation, on the real program: a file-size limit
# and a symbolic link to /dev/full make SAVE DATA report "Error writing file" and stay on
# the File Page; a pipe with a silent writer is "Data file not found" at once.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

mkfifo "$E2E_DIR/PIPE.QDL"
exec 3<>"$E2E_DIR/PIPE.QDL"  # holds the pipe open and writes nothing
ln -s /dev/full "$E2E_DIR/FULL.QDL"

# 1 KiB: less than a data file.
e2e_start_to_channel_data "ulimit -f 1; $binary"
e2e_keys F6
e2e_wait_for "Enter a filename"
e2e_keys B I G F1
e2e_wait_for "Error writing file"
e2e_keys Space
e2e_wait_for "parameter #"
e2e_keys Space
sleep 0.3
e2e_expect_at 1 16 "HQ520 File Page"
e2e_expect "nothing of the failed save is left" sh -c "! ls -A '$E2E_DIR' | grep -q BIG"

e2e_keys P I P E F2
e2e_wait_for "Data file not" 3
e2e_keys Space
e2e_keys F U L L F1
e2e_wait_for "Error writing file"
e2e_keys Space
sleep 0.3
e2e_expect_at 1 16 "HQ520 File Page"
e2e_expect "/dev/full is still the device" test -c /dev/full
e2e_keys F4
e2e_wait_for "HQ520 Channel Data"
e2e_quit
exec 3>&-
e2e_finish
