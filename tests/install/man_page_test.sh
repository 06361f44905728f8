#!/usr/bin/env bash
# The manual page: groff and man render it without a warning, and it names every option
# and command the program's --help names, every option of each command's --help, and
# every knob of the simulated radio.
# Usage: man_page_test.sh QUILLON_BINARY
set -uo pipefail
# The program reads none of the configuration files of whoever runs the tests.
export XDG_CONFIG_HOME="${TMPDIR:-/tmp}/quillon-no-config-$$" QUILLON_SYSTEM_CONFIG=
binary="$(realpath "$1")"
top="$(cd "$(dirname "$0")/../.." && pwd)"
page="$top/docs/quillon.1"
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

for tool in groff man; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (install groff-base and man-db)" >&2; exit 1; }
done
warnings="$(groff -man -ww -z "$page" 2>&1)"
[ -z "$warnings" ] || fail "groff warns about the page: $warnings"
warnings="$(MANWIDTH=80 man -l --warnings "$page" 2>&1 >/dev/null)"
[ -z "$warnings" ] || fail "man warns about the page: $warnings"
rendered="$(MANWIDTH=80 man -l "$page" 2>/dev/null)"
for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS CONFIGURATION "SIMULATED RADIO" PRINTERS "EXIT STATUS" ENVIRONMENT FILES EXAMPLES; do
    grep -qx "$section" <<<"$rendered" || fail "the rendered page has no $section section"
done

# What the page says, in plain text: roff's escaped hyphens as hyphens.
source_text="$(sed 's/\\-/-/g; s/\\f[BIRP]//g' "$page")"
for option in $("$binary" --help | grep -oE -- '(^|[ ,[])--?[a-z][a-z0-9-]*' | grep -oE -- '--?[a-z][a-z0-9-]*' | sort -u); do
    grep -qF -- "$option" <<<"$source_text" || fail "--help names $option, the page does not"
done

# Every command --help lists has its entry in the page, and every option its --help names
# is in the page.
commands="$("$binary" --help | awk '/^Commands/ {on = 1; next} on && /^  [a-z]/ {print $1}')"
for command in $commands; do
    grep -qE "^       $command( |$)" <<<"$rendered" || fail "--help lists the command $command, the page has no entry for it"
    for option in $("$binary" "$command" --help | grep -oE -- '(^|[ ,[])--?[a-z][a-z0-9-]*' | grep -oE -- '--?[a-z][a-z0-9-]*' | sort -u); do
        grep -qF -- "$option" <<<"$source_text" || fail "quillon $command --help names $option, the page does not"
    done
done

# The simulated radio names its options when it is given one it does not know.
knobs="$("$binary" --radio sim:no-such-knob 2>&1 | sed -n 's/.*unknown option [^(]*(\(.*\)).*/\1/p' | tr -d ',')"
[ -n "$knobs" ] || fail "the program did not list the simulated radio's options"
for knob in $knobs; do
    grep -qE -- "(^|[ :,])${knob}" <<<"$source_text" || fail "the simulated radio takes $knob, the page does not name it"
done

# The page's title line names the version the program says it is.
version="$("$binary" --version | sed -n 's/.*Version //p')"
grep -qE "^\.TH QUILLON 1 [^ ]+ \"quillon ${version//./\\.}\"" "$page" ||
    fail "the page's .TH line does not name version ${version:-?} (quillon --version)"

[ "$failed" -eq 0 ] && echo "manual page: all checks passed"
exit "$failed"
