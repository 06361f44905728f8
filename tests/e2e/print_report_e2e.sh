#!/usr/bin/env bash
# PRINT DATA on the Channel Data page with LPT1 a text sink: the four sheets in the file.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

report="$E2E_DIR/report.txt"
e2e_start "$binary --radio sim --lpt1 text:$report --lpt2 none --lpt3 none"
e2e_wait_for "Press space bar"
e2e_keys Space
e2e_wait_for "HQ520 Channel Data"
e2e_type_channel_1 14612500
e2e_expect_at 9 14 "146.12500"
e2e_keys F3
for i in $(seq 1 100); do
    [ -s "$report" ] && break
    sleep 0.1
done
e2e_expect "the report is written" test -s "$report"

# Line `line` (from 0) of sheet `sheet` (from 1); sheets end in form feeds.
sheet_line() { awk -v RS='\f' -v n="$1" 'NR == n' "$report" | sed -n "$(($2 + 1))p"; }
expect_line() {  # sheet, line, text
    local got
    got="$(sheet_line "$1" "$2")"
    e2e_expect "sheet $1 line $2 is '$3' (got '$got')" test "$got" = "$3"
}
rule() {  # dashes before, title, dashes after
    printf '%11s%s%s%s' "" "$(printf '%*s' "$1" "" | tr ' ' -)" "$2" "$(printf '%*s' "$3" "" | tr ' ' -)"
}
rule_line() {  # sheet, title: the line of the sheet holding the title's rule
    awk -v RS='\f' -v n="$1" 'NR == n' "$report" | grep -n -- "-$2-" | cut -d: -f1
}

e2e_expect "four sheets" test "$(tr -cd '\f' <"$report" | wc -c)" = 4
for sheet in 1 3 4; do
    expect_line $sheet 0 ""
    expect_line $sheet 1 "                             HQ520 Portable Radio"
    expect_line $sheet 2 "                    Corvane Telecom - Private Mobile Radio"
    expect_line $sheet 4 "               Customer name"
    expect_line $sheet 5 "               Order number"
    date_line="$(sheet_line $sheet 6)"
    e2e_expect "sheet $sheet has the date line (got '$date_line')" \
        grep -Eqx ' {15}Date {12}[0-3][0-9]-[01][0-9]-[0-9]{4}  [0-2][0-9]:[0-5][0-9]' <<<"$date_line"
done
expect_line 1 8 "$(rule 20 ' HQ520 Channel Data ' 20)"
expect_line 1 10 "               Hardware Type  Enhanced Version - less options"
expect_line 1 15 "               No  No   Freqs     Freqs"
expect_line 1 16 "                1  01 146.12500   0.00000"
e2e_expect "one channel in use, one channel line" \
    test "$(awk -v RS='\f' 'NR == 1 { printf "%s", $0 }' "$report" | wc -l)" = 17
expect_line 2 0 ""
expect_line 2 1 ""
expect_line 2 2 "$(rule 17 ' HQ520 Transceiver Options ' 16)"
expect_line 3 8 "$(rule 19 ' HQ520 Selcall System ' 19)"
expect_line 4 8 "$(rule 19 ' HQ520 Selcall Options ' 18)"
e2e_expect "Selcall Sequences follow Selcall System" \
    test "$(rule_line 3 ' HQ520 Selcall Sequences ')" -gt 9
e2e_expect "Advanced Options follow Selcall Options" \
    test "$(rule_line 4 ' HQ520 Advanced Options ')" -gt 9

# The page stays, and the program goes on as before.
e2e_expect_at 1 14 " HQ520 Channel Data "
e2e_quit
e2e_finish
