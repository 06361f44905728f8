#!/usr/bin/env bash
# The radio shop's options on the real program: a channel programmed with --log, --trace
# and --backup-dir; a second program started on the same radio while the first runs is
# told who has the port; the radio uploaded again with the log named by QUILLON_LOG. The
# traces are decoded by sigrok-cli's I2C decoder and must show the bytes the radio holds.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

command -v sigrok-cli >/dev/null || { echo "FAIL: sigrok-cli cannot run: not installed (tools/setup.sh installs it)" >&2; exit 1; }

# On the clock that does not sleep; the lock is the program's from its start to its end.
radio="sim:hq523,clock=virtual,image=$E2E_DIR/radio.bin"

# The decoder's annotations as one line per transaction: "S A0+ 05+ 3C+ P".
decode() {
    sigrok-cli -I vcd -i "$1" -P i2c:scl=SCL:sda=SDA:address_format=unshifted \
        -A i2c=start:repeat-start:stop:ack:nack:address-read:address-write:data-read:data-write |
        awk -F': ' '
            $2 == "Start" || $2 == "Start repeat" { if (line != "") print line; line = "S"; next }
            $2 == "Stop" { print line " P"; line = ""; next }
            $2 == "ACK" { line = line "+"; next }
            $2 == "NACK" { line = line "-"; next }
            NF >= 3 { line = line " " $3 }
            END { if (line != "") print line }'
}
# The radio image file's bytes as two-digit hex, one per line, from byte $2 to $3.
image_bytes() { od -An -v -tx1 -w1 "$1" | tr a-f A-F | sed -n "$(($2 + 1)),$(($3 + 1))p" | tr -d ' '; }

e2e_start_to_channel_data "$binary --radio $radio --log $E2E_DIR/shop.log --trace $E2E_DIR/program.vcd --backup-dir $E2E_DIR/backups/today"
first_pid="$(e2e_program_pid "$binary")"
e2e_type_channel_1 14612500 15050000
e2e_program_radio

# A second program on the same radio while the first still has it.
tmux -L "$E2E_SOCKET" new-session -d -x 80 -y 25 -s second "cd $E2E_DIR && $binary --radio $radio; sleep 30"
for i in $(seq 1 50); do
    tmux -L "$E2E_SOCKET" capture-pane -p -t second | grep -qF "Press space bar" && break
    sleep 0.1
done
tmux -L "$E2E_SOCKET" send-keys -t second Space
# The message box wraps the words; the box's column is read top to bottom.
second_says() { tmux -L "$E2E_SOCKET" capture-pane -p -t second | sed -n 's/.*║\(.*\)║ *$/\1/p' | tr -s ' \n' ' '; }
for i in $(seq 1 50); do
    second_says | grep -qF "Radio port in use by another program (pid $first_pid)" && break
    sleep 0.1
done
said="$(second_says)"
contains() { case "$1" in *"$2"*) return 0 ;; *) return 1 ;; esac; }
e2e_expect "the second program is told the first has the port: $said" \
    contains "$said" "Radio port in use by another program (pid $first_pid)"
tmux -L "$E2E_SOCKET" kill-session -t second
e2e_quit

e2e_expect "the backup went to the directory made for it" test -f "$E2E_DIR"/backups/today/radio-FFFFFFFF-*.bin
e2e_expect "one log line, for the programming run" test "$(wc -l <"$E2E_DIR/shop.log")" = 1
e2e_expect "the run is logged as completed" grep -q '"operation":"program".*"result":"Programming completed","exit_status":0' "$E2E_DIR/shop.log"
decode "$E2E_DIR/program.vcd" >"$E2E_DIR/program.txt" || { echo "FAIL: sigrok-cli could not decode the trace" >&2; exit 1; }
# Every acknowledged byte write, replayed over a blank radio, gives what the radio holds.
awk 'function hex(s) { return (index("0123456789ABCDEF", substr(s, 1, 1)) - 1) * 16 + index("0123456789ABCDEF", substr(s, 2, 1)) - 1 }
     /^S A[02]\+ ..\+ ..\+ P$/ { split($0, f, /[ +]+/); block = f[2] == "A2" ? 256 : 0; b[block + hex(f[3])] = f[4] }
     END { for (i = 4; i < 512; ++i) print (i in b) ? b[i] : "FF" }' "$E2E_DIR/program.txt" >"$E2E_DIR/replayed.txt"
image_bytes "$E2E_DIR/radio.bin" 4 511 >"$E2E_DIR/expected.txt"
e2e_expect "the decoded writes give the radio's bytes 4 to 511" cmp -s "$E2E_DIR/replayed.txt" "$E2E_DIR/expected.txt"

tmux -L "$E2E_SOCKET" kill-session -t e2e
export QUILLON_LOG="$E2E_DIR/shop.log"
e2e_start_to_channel_data "$binary --radio $radio --trace $E2E_DIR/upload.vcd"
e2e_keys F2
e2e_wait_for "146.12500" 20
e2e_quit
unset QUILLON_LOG
decode "$E2E_DIR/upload.vcd" >"$E2E_DIR/upload.txt" || { echo "FAIL: sigrok-cli could not decode the trace" >&2; exit 1; }
grep -E '^S A[13]\+( ..\+){255} ..- P$' "$E2E_DIR/upload.txt" | tail -n 2 | cut -d' ' -f3- | tr ' ' '\n' | grep -E '^..[+-]$' | tr -d '+-' \
    >"$E2E_DIR/read.txt"
image_bytes "$E2E_DIR/radio.bin" 0 511 >"$E2E_DIR/whole.txt"
e2e_expect "the decoded block reads carry the radio's 512 bytes" cmp -s "$E2E_DIR/read.txt" "$E2E_DIR/whole.txt"
e2e_expect "the upload is logged through QUILLON_LOG" test "$(grep -c '"operation":"upload"' "$E2E_DIR/shop.log")" = 1
sha="$(sha256sum "$E2E_DIR/radio.bin" | cut -d' ' -f1)"
e2e_expect "both lines carry the radio's SHA-256" test "$(grep -c "\"image_sha256\":\"$sha\"" "$E2E_DIR/shop.log")" = 2
e2e_finish
