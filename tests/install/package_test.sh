#!/usr/bin/env bash
# The installation and the Debian package of a build: `cmake --install` into a temporary
# root (DESTDIR), `cpack -G DEB`, the package's file list, dependencies, version and
# hardening, the installed program, manual page, completion and documents' links put to
# use, and lintian on the package: no error, and no other tag that docs/packaging.md does
# not name with its reason.
# Usage: package_test.sh BUILD_DIR
set -uo pipefail
build="$(realpath "$1")"
work="$(mktemp -d "${TMPDIR:-/tmp}/quillon-package.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

for tool in cpack dpkg-deb dpkg-shlibdeps man file objdump lintian readelf; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (install dpkg-dev, man-db, file, lintian and binutils)" >&2; exit 1; }
done
top="$(cd "$(dirname "$0")/../.." && pwd)"
version="$("$build/quillon" --version)" || { echo "FAIL: the built program does not run" >&2; exit 1; }

files=(
    usr/bin/quillon
    usr/share/man/man1/quillon.1.gz
    usr/share/doc/quillon/README.md
    usr/share/doc/quillon/copyright
    usr/share/doc/quillon/changelog.Debian.gz
    usr/share/doc/quillon/docs/data-files.md
    usr/share/doc/quillon/docs/cli.md
    usr/share/doc/quillon/docs/log.md
    usr/share/doc/quillon/docs/packaging.md
    usr/share/doc/quillon/docs/examples/README.md
    usr/share/doc/quillon/docs/examples/FLEET.QDL
    usr/share/doc/quillon/docs/examples/fleet-channels.csv
    usr/share/bash-completion/completions/quillon
)

# Puts the installed tree under root to use: every file there, the program, its page, its completion.
check_tree() {  # what, root
    local what="$1" root="$2" f page
    for f in "${files[@]}"; do [ -f "$root/$f" ] || fail "$what: /$f missing"; done
    [ "$("$root/usr/bin/quillon" --version 2>&1)" = "$version" ] || fail "$what: the installed program's --version is not '$version'"
    page="$root/usr/share/man/man1/quillon.1.gz"
    local warnings
    warnings="$(MANWIDTH=80 man -l --warnings "$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "$what: man warns about the installed page: $warnings"
    MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^QUILLON(1)' || fail "$what: man -l does not render the installed page"
    bash -c '. /usr/share/bash-completion/bash_completion && . "$1" && complete -p quillon' _ \
        "$root/usr/share/bash-completion/completions/quillon" 2>/dev/null | grep -q -- '-F _quillon quillon' ||
        fail "$what: the installed completion does not set itself up for quillon"
    # Every relative link of an installed document reaches an installed file.
    local doc link target
    while IFS= read -r doc; do
        while IFS= read -r link; do
            target="${link%%#*}"
            [ -z "$target" ] && continue
            [ -e "$(dirname "$doc")/$target" ] || fail "$what: ${doc#"$root"} links to $link, which is not installed"
        done < <(grep -o '](\([^)]*\))' "$doc" | sed 's/^](//; s/)$//' | grep -vE '^[a-z]+:')
    done < <(find "$root/usr/share/doc/quillon" -name '*.md')
}

echo "--- cmake --install into a temporary root"
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
check_tree "cmake --install" "$work/root"

echo "--- cpack -G DEB"
(cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; echo "FAIL: cpack -G DEB failed" >&2; exit 1; }
deb=("$work"/package/quillon_*.deb)
[ -f "${deb[0]}" ] || { echo "FAIL: cpack made no quillon_*.deb" >&2; ls "$work/package" >&2; exit 1; }
echo "${deb[0]##*/}"
listing="$(dpkg-deb -c "${deb[0]}" | awk '{print $NF}')"
for f in "${files[@]}"; do grep -qx "\./$f" <<<"$listing" || fail "the package does not hold /$f"; done
grep -q 'build\|tests\|bench\|fuzz' <<<"$listing" && fail "the package holds build or test files: $listing"
depends="$(dpkg-deb -f "${deb[0]}" Depends)"
echo "Depends: $depends"
packages=" $(sed 's/ ([^)]*)//g; s/,/ /g; s/|/ /g' <<<"$depends") "
for lib in libc6 libncursesw6 libstdc++6; do
    [[ $packages == *" $lib "* ]] || fail "the package does not depend on $lib"
done
# libcups is loaded only for a cups: sink: recommended, not a dependency, and not needed
# by the program's file.
[[ $packages == *" libcups2 "* ]] && fail "the package depends on libcups2, which only a cups: sink needs"
[ "$(dpkg-deb -f "${deb[0]}" Recommends)" = libcups2 ] || fail "the package does not recommend libcups2"
objdump -p "$build/quillon" | grep -q 'NEEDED.*libcups' && fail "the program is linked with libcups"
[ "$(dpkg-deb -f "${deb[0]}" Package)" = quillon ] || fail "the package is not named quillon"
# The version: the program's, then the packaging's revision as debian/changelog's first entry has it.
package_version="$(dpkg-deb -f "${deb[0]}" Version)"
changelog_version="$(sed -n '1s/^quillon (\([^)]*\)).*/\1/p' "$top/debian/changelog")"
[ "$package_version" = "$changelog_version" ] ||
    fail "the package's version $package_version is not debian/changelog's first entry, $changelog_version"
[ "${package_version%-*}" = "${version##* }" ] || fail "the package's version $package_version is not the program's, ${version##* }"
maintainer="$(dpkg-deb -f "${deb[0]}" Maintainer)"
grep -q 'Quillon' <<<"$maintainer" || fail "the package's Maintainer does not name the project: $maintainer"

dpkg-deb -x "${deb[0]}" "$work/deb-root" || fail "dpkg-deb -x failed"
check_tree "the package" "$work/deb-root"
file -b "$work/deb-root/usr/bin/quillon" | grep -q 'ELF.*stripped' || fail "the packaged program is not a stripped ELF file"
file -b "$work/deb-root/usr/bin/quillon" | grep -q 'not stripped' && fail "the packaged program is not stripped"

# Debian's hardening: fortified functions, a position-independent executable, bindnow.
program="$work/deb-root/usr/bin/quillon"
grep -q 'DYN (Position-Independent Executable' <<<"$(readelf -h "$program")" || fail "the packaged program is not a PIE"
grep -q 'BIND_NOW' <<<"$(readelf -d "$program")" || fail "the packaged program is not linked with -z now"
grep -q '__[a-z]*_chk' <<<"$(readelf -W --dyn-syms "$program")" || fail "the packaged program calls no fortified function"

echo "--- lintian"
# Every level, experimental tags too; the tags docs/packaging.md explains are the only ones allowed.
lintian --fail-on none -E -I -L +pedantic --tag-display-limit 0 "${deb[0]}" >"$work/lintian.log" 2>"$work/lintian.err" ||
    { cat "$work/lintian.err" >&2; fail "lintian could not check the package"; }
cat "$work/lintian.log"
explained="$(grep -oE '^\| `[a-z0-9.+-]+`' "$top/docs/packaging.md" | tr -d '|` ')"
while read -r level _ tag _; do
    [ -n "$tag" ] || continue
    case $level in
        E:) fail "lintian: error $tag" ;;
        [WIPXC]:) grep -qx -- "$tag" <<<"$explained" || fail "lintian: $level $tag is not explained in docs/packaging.md" ;;
        N:) ;;
        *) fail "lintian: a line it was not expected to write: $level $tag" ;;
    esac
done <"$work/lintian.log"

[ "$failed" -eq 0 ] && echo "package: all checks passed"
exit "$failed"
