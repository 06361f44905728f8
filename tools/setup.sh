# Sourced by ./run and ./test: makes sure the Debian packages the build needs are there,
# installing what is missing when we may (root, or sudo without a password).
# Usage: ensure_packages pkg...
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}" >&2
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo="sudo -n"
        else
            echo "Missing Debian packages: ${missing[*]}" >&2
            echo "Install them as root:  apt-get install ${missing[*]}" >&2
            return 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}" >&2; then
        $sudo apt-get update >&2 && $sudo apt-get install -y --no-install-recommends "${missing[@]}" >&2 || {
            echo "Could not install: ${missing[*]}" >&2
            return 1
        }
    fi
}

BUILD_PACKAGES=(g++ cmake ninja-build libncurses-dev libcups2-dev)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev tmux clang libclang-rt-14-dev python3 sigrok-cli cups
    man-db groff-base dpkg-dev bash-completion file srecord chirp lintian jq locales)
