#!/usr/bin/env bash
# The bash completion, sourced into bash with bash-completion's helpers: what it offers
# for a table of command lines, in a directory holding files of every kind, and that it
# offers every option the program's --help names and every knob of the simulated radio.
# Usage: completion_test.sh QUILLON_BINARY
set -uo pipefail
# The program reads none of the configuration files of whoever runs the tests.
export XDG_CONFIG_HOME="${TMPDIR:-/tmp}/quillon-no-config-$$" QUILLON_SYSTEM_CONFIG=
binary="$(realpath "$1")"
top="$(cd "$(dirname "$0")/../.." && pwd)"
helpers=/usr/share/bash-completion/bash_completion
[ -r "$helpers" ] || { echo "FAIL: $helpers missing (install bash-completion)" >&2; exit 1; }
. "$helpers"
. "$top/tools/completion/quillon"

dir="$(mktemp -d "${TMPDIR:-/tmp}/quillon-completion.XXXXXX")"
trap 'rm -rf "$dir"' EXIT
cd "$dir"
mkdir jobs
touch RADIO7.QDL old.qdp backup.bin radio7.hex channels.csv notes.txt trace.vcd
failed=0

# Splits LINE as readline does (spaces, then ':' and '=' as words of their own), sets
# COMP_WORDS and friends with the cursor at the end, runs the completion and prints the
# candidates sorted, one a line (directories without the slash readline adds).
candidates() {
    local line="$1" word part
    local -a words=()
    for word in $line; do
        while [[ $word == *[:=]* ]]; do
            part=${word%%[:=]*}
            [ -n "$part" ] && words+=("$part")
            word=${word:${#part}}
            words+=("${word:0:1}")
            word=${word:1}
        done
        [ -n "$word" ] && words+=("$word")
    done
    [[ $line == *" " ]] && words+=("")
    [[ $line == *[:=] ]] && words+=("")
    COMP_WORDS=("${words[@]}")
    COMP_CWORD=$((${#words[@]} - 1))
    COMP_LINE="$line"
    COMP_POINT=${#line}
    COMPREPLY=()
    _quillon quillon "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | grep -v '^$'
}

expect() {  # LINE, the candidates expected (sorted, space-separated)
    local got
    got="$(candidates "$1" | tr '\n' ' ')"
    got="${got% }"
    if [ "$got" != "$2" ]; then
        echo "FAIL: 'quillon ${1#quillon }': expected [$2], got [$got]" >&2
        failed=1
    fi
}

expect "quillon " "diff export help image import new print program read set show upload verify write"
expect "quillon help " "diff export help image import new print program read set show upload verify write"
expect "quillon help pr" "print program"
expect "quillon help program " ""
expect "quillon --radio sim --config " "RADIO7.QDL backup.bin channels.csv jobs notes.txt old.qdp radio7.hex trace.vcd"
expect "quillon --no-c" "--no-config"
expect "quillon --radio sim -q prog" "program"
expect "quillon --config shop.conf write " "backup.bin jobs radio7.hex"
expect "quillon read -fo " "backup.bin jobs radio7.hex"
expect "quillon program RADIO7.QDL --dry" "--dry-run"
expect "quillon program RADIO7.QDL -" "$(printf '%s\n' -o --output -f --force --format -y --yes -q --quiet --dry-run --channels --base --order-code --set --help \
    --radio --lpt1 --lpt2 --lpt3 --drive --engineering --log --trace --backup-dir --fast --config --no-config -h --help -V --version | sort -u | tr '\n' ' ' | sed 's/ $//')"
expect "quillon --ra" "--radio"
expect "quillon --l" "--log --lpt1 --lpt2 --lpt3"
expect "quillon --radio s" "sim sim:"
expect "quillon --radio l" "lpt lpt:"
# The printer ports the kernel lists (a PCIe card at 0xD010 beside the standard one).
mkdir -p parport/parport0 parport/parport1 parport/default
printf '888\t1912\n' >parport/parport0/base-addr
printf '53264\t53256\n' >parport/parport1/base-addr
_quillon_parport_dir="$dir/parport"
expect "quillon --radio lpt:" "0x378 0xD010"
expect "quillon --radio=lpt:0xD" "0xD010"
rm -r parport
expect "quillon --radio sim:hq52" "hq520 hq521 hq523"
expect "quillon --radio sim:hq520,st" "hq520,stretch= hq520,stuck=scl hq520,stuck=sda"
expect "quillon --radio sim:eeprom=" "256 512"
expect "quillon --radio sim:hq520,cl" "hq520,clock=real hq520,clock=virtual"
expect "quillon --radio=sim:n" "nak= noid"
expect "quillon --radio sim:hq521,image=ba" "backup.bin"
expect "quillon --lpt1 cu" "cups:"
expect "quillon --lpt2 text:no" "notes.txt"
expect "quillon --trace " "jobs trace.vcd"
expect "quillon --backup-dir " "jobs"
expect "quillon program " "RADIO7.QDL jobs old.qdp"
expect "quillon --radio sim program --y" "--yes"
expect "quillon write " "backup.bin jobs radio7.hex"
expect "quillon verify " "RADIO7.QDL backup.bin jobs old.qdp radio7.hex"
expect "quillon show " "RADIO7.QDL backup.bin jobs old.qdp radio7.hex"
expect "quillon read -o " "backup.bin jobs radio7.hex"
expect "quillon image RADIO7.QDL --output " "backup.bin jobs radio7.hex"
expect "quillon image RADIO7.QDL --base " "backup.bin jobs radio7.hex"
expect "quillon upload -o " "RADIO7.QDL jobs old.qdp"
expect "quillon new -o " "RADIO7.QDL jobs old.qdp"
expect "quillon new --order-code " ""
expect "quillon export RADIO7.QDL -o " "channels.csv jobs"
expect "quillon import RADIO7.QDL --channels " "channels.csv jobs"
expect "quillon read --format " "bin hex"
expect "quillon show --format " "json text"
expect "quillon diff A.QDL B.QDL --format j" "json"
expect "quillon set " "RADIO7.QDL jobs old.qdp"
expect "quillon set RADIO7.QDL " ""
expect "quillon set RADIO7.QDL Filename=A1 -o " "RADIO7.QDL jobs old.qdp"
expect "quillon program RADIO7.QDL --set " ""
expect "quillon program --set Filename=A1 " "RADIO7.QDL jobs old.qdp"
expect "quillon export RADIO7.QDL --format " "chirp csv"
expect "quillon --version " ""

# Every option --help names is offered after "-" (before a command or after one).
offered=" $(candidates "quillon -" | tr '\n' ' ') $(candidates "quillon read -" | tr '\n' ' ') "
for option in $("$binary" --help | grep -oE -- '(^|[ ,[])--?[a-z][a-z0-9-]*' | grep -oE -- '--?[a-z][a-z0-9-]*' | sort -u); do
    if [[ $offered != *" $option "* ]]; then
        echo "FAIL: --help names $option, the completion does not offer it" >&2
        failed=1
    fi
done

# Every command --help lists is offered, and after it every option its own --help names.
commands="$("$binary" --help | awk '/^Commands/ {on = 1; next} on && /^  [a-z]/ {print $1}')"
offered=" $(candidates "quillon " | tr '\n' ' ') "
for command in $commands; do
    [[ $offered == *" $command "* ]] || { echo "FAIL: --help lists the command $command, the completion does not offer it" >&2; failed=1; }
    command_offered=" $(candidates "quillon $command -" | tr '\n' ' ') "
    for option in $("$binary" "$command" --help | grep -oE -- '(^|[ ,[])--?[a-z][a-z0-9-]*' | grep -oE -- '--?[a-z][a-z0-9-]*' | sort -u); do
        [[ $command_offered == *" $option "* ]] ||
            { echo "FAIL: quillon $command --help names $option, the completion does not offer it" >&2; failed=1; }
    done
done

# Every knob the simulated radio takes (it names them for one it does not know) is offered.
knobs="$("$binary" --radio sim:no-such-knob 2>&1 | sed -n 's/.*unknown option [^(]*(\(.*\)).*/\1/p' | tr -d ',')"
[ -n "$knobs" ] || { echo "FAIL: the program did not list the simulated radio's options" >&2; failed=1; }
offered=" $(candidates "quillon --radio sim:" | tr '\n' ' ') "
for knob in $knobs; do
    [[ $offered == *" $knob"* ]] || { echo "FAIL: the simulated radio takes $knob, the completion does not offer it" >&2; failed=1; }
done

[ "$failed" -eq 0 ] && echo "completion: all cases passed"
exit "$failed"
