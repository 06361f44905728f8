#!/usr/bin/env bash
# The screens in a user's locale whose decimal mark is a comma (German): the frames in its
# character set, and every frequency shown and typed with a point, as the files and the
# jobs have it.
binary="$(realpath "$1")"
. "$(dirname "$0")/lib.sh"

locales="$E2E_DIR/locales"
mkdir -p "$locales"
if ! localedef -i de_DE -f UTF-8 "$locales/de_DE.UTF-8" >"$E2E_DIR/localedef.out" 2>&1 ||
    [ "$(LOCPATH="$locales" LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null)" != "," ]; then
    echo "FAIL: the de_DE.UTF-8 locale cannot be made (tools/setup.sh installs 'locales'):" >&2
    cat "$E2E_DIR/localedef.out" >&2
    exit 1
fi

e2e_start_to_channel_data "env -u LC_ALL LOCPATH=$locales LANG=de_DE.UTF-8 $binary"
e2e_expect_at 1 1 "╔"
e2e_expect_at 9 14 "  0.00000"
e2e_type_channel_1 14612500 15050000
e2e_expect_at 9 14 "146.12500 150.50000"
e2e_quit
e2e_finish
