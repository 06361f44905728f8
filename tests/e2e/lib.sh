# Helpers for end-to-end tests: the built program in a real terminal (tmux, 80x25).
# Usage in a test: . lib.sh; e2e_start "$binary args..."; e2e_wait_for "text"; ...
set -euo pipefail
export LC_ALL=C.UTF-8
E2E_SOCKET="quillon-e2e-$$"
E2E_DIR="$(mktemp -d "${TMPDIR:-/tmp}/quillon-e2e.XXXXXX")"
E2E_FAILED=0
# The program reads none of the configuration files of whoever runs the tests.
export XDG_CONFIG_HOME="$E2E_DIR/no-config-home" QUILLON_SYSTEM_CONFIG=

e2e_cleanup() {
    tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1 || true
    rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# Starts a command in a fresh 80x25 terminal, in E2E_DIR. The command runs under a shell
# that records the terminal settings before and after it and its exit status.
e2e_start() {
    local cmd="$1" cols="${2:-80}" rows="${3:-25}"
    cat >"$E2E_DIR/wrap.sh" <<WRAP
cd "$E2E_DIR"
stty -g >"$E2E_DIR/stty.before"
$cmd
echo \$? >"$E2E_DIR/status"
stty -g >"$E2E_DIR/stty.after"
sleep 30
WRAP
    # No status line: the configuration says so, so that starting is one command. A server
    # just killed (a test starting a second terminal) may still be going away on the socket:
    # the new session then fails at once ("server exited unexpectedly"), before the command
    # runs; start again.
    echo "set -g status off" >"$E2E_DIR/tmux.conf"
    local tries
    for tries in $(seq 1 50); do
        tmux -L "$E2E_SOCKET" -f "$E2E_DIR/tmux.conf" new-session -d -x "$cols" -y "$rows" -s e2e "bash $E2E_DIR/wrap.sh" \
            2>/dev/null && return 0
        sleep 0.1
    done
    echo "FAIL: tmux could not start a terminal" >&2
    exit 1
}

e2e_screen() { tmux -L "$E2E_SOCKET" capture-pane -p -t e2e; }

# Line n (1-based) of the screen.
e2e_line() { e2e_screen | sed -n "${1}p"; }

# Waits until the text stands on the screen (10 s at most, or the seconds given).
e2e_wait_for() {
    local text="$1" tenths=$((${2:-10} * 10)) i
    for i in $(seq 1 "$tenths"); do
        if e2e_screen | grep -qF -- "$text"; then return 0; fi
        sleep 0.1
    done
    echo "FAIL: timed out waiting for '$text'. Screen:" >&2
    e2e_screen >&2
    exit 1
}

# Waits until the program has ended (its status file exists). A program stopped while it
# programs the radio ends only after the whole write and its pause, some 5 s, longer under
# the sanitizers: 30 s.
e2e_wait_exit() {
    local i
    for i in $(seq 1 300); do
        [ -f "$E2E_DIR/stty.after" ] && return 0
        sleep 0.1
    done
    echo "FAIL: the program did not end. Screen:" >&2
    e2e_screen >&2
    exit 1
}

# The pid of the program started by e2e_start (the child of the wrapping shell).
e2e_program_pid() {
    local shell_pid
    shell_pid="$(tmux -L "$E2E_SOCKET" list-panes -t e2e -F '#{pane_pid}')"
    pgrep -P "$shell_pid" -x "$(basename "${1:-quillon}")" | head -n 1
}

# Starts the program (again) and goes from the title screen to the Channel Data page.
e2e_start_to_channel_data() {
    rm -f "$E2E_DIR/status" "$E2E_DIR/stty.after"
    e2e_start "$1"
    e2e_wait_for "Press space bar"
    e2e_keys Space
    e2e_wait_for "HQ520 Channel Data"
}

# On the Channel Data page: from the top (Hardware Type, Order code, Serial no passed
# over, Channel number) to channel 1's TX frequency, then each frequency given typed in
# as its digits ("14612500" is 146.12500), one field after another.
e2e_type_channel_1() {
    local digits keys
    e2e_keys Tab Tab Tab
    e2e_wait_for "Enter frequency"
    for digits in "$@"; do
        mapfile -t keys < <(grep -o . <<<"$digits")
        e2e_keys "${keys[@]}" Tab
    done
    sleep 0.3
}

# PROGRAM RADIO started and its question answered 'Y'.
e2e_program_radio() {
    e2e_keys F1
    e2e_wait_for "'Y' to start" 20
    e2e_keys y
}

# QUIT answered with Y: the program ends with status 0.
e2e_quit() {
    e2e_keys F8
    e2e_wait_for "return to DOS"
    e2e_keys y
    e2e_wait_exit
    e2e_expect "exit status 0" test "$(cat "$E2E_DIR/status")" = 0
}

e2e_keys() { tmux -L "$E2E_SOCKET" send-keys -t e2e "$@"; }

# Asserts that the text stands on screen row `row` from column `col` (both 1-based).
e2e_expect_at() {
    local row="$1" col="$2" text="$3" line
    line="$(e2e_line "$row")"
    local got="${line:$((col - 1)):${#text}}"
    if [ "$got" != "$text" ]; then
        echo "FAIL: row $row col $col: expected '$text', got '$got'" >&2
        echo "  line: '$line'" >&2
        E2E_FAILED=1
    fi
}

e2e_expect() {  # description, condition command...
    local what="$1"; shift
    if ! "$@"; then
        echo "FAIL: $what" >&2
        E2E_FAILED=1
    fi
}

e2e_finish() {
    if [ "$E2E_FAILED" -ne 0 ]; then
        echo "Screen at the end:" >&2
        e2e_screen >&2
        exit 1
    fi
    echo "PASS"
}
