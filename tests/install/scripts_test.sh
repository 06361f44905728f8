#!/usr/bin/env bash
# ./run, ./test and .ci/run as a new user meets them: after `./run --version` has
# configured build/ (without the tests), or after a build directory made by hand with
# another generator, `./test --quick` still builds and runs the tests; a test run that
# finds no test fails, and so does .ci/run. The three scripts are this tree's own; the
# project they build is a stand-in with the same options and one test, so that this
# takes seconds, not the minutes of a whole build.
# Usage: scripts_test.sh SOURCE_DIR
set -uo pipefail
source_dir="$(realpath "$1")"
work="$(mktemp -d "${TMPDIR:-/tmp}/quillon-scripts.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

tree="$work/tree"
mkdir -p "$tree/tools" "$tree/tests/install" "$tree/.ci"
cp "$source_dir/run" "$source_dir/test" "$tree/"
cp "$source_dir/tools/setup.sh" "$tree/tools/"
cp "$source_dir/.ci/run" "$tree/.ci/"
printf 'print("include graph: stand-in")\n' >"$tree/tools/include_graph.py"
printf 'echo "package: stand-in for $1"\n' >"$tree/tests/install/package_test.sh"
printf '#include <cstdio>\nint main() { std::puts("stand-in 1.0"); }\n' >"$tree/quillon.cpp"
cat >"$tree/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(standin LANGUAGES CXX)
option(QUILLON_WERROR "" OFF)
option(QUILLON_SANITIZE "" OFF)
option(QUILLON_TESTS "" ON)
option(QUILLON_BENCH "" ON)
option(QUILLON_FUZZ "" OFF)
option(QUILLON_HEADER_CHECK "" ON)
add_executable(quillon quillon.cpp)
if(QUILLON_WERROR)
  target_compile_options(quillon PRIVATE -Wall -Werror)
endif()
if(QUILLON_TESTS)
  enable_testing()
  # A tree whose tests have all gone.
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/no-tests)
    add_test(NAME standin.version COMMAND quillon)
    set_tests_properties(standin.version PROPERTIES PASS_REGULAR_EXPRESSION "stand-in 1.0")
  endif()
endif()
CMAKE

run_in_tree() {  # log name, command...
    local log="$work/$1.log"; shift
    (cd "$tree" && "$@") >"$log" 2>&1
}

run_in_tree run ./run --version || fail "./run --version failed: $(cat "$work/run.log")"
grep -qx "stand-in 1.0" "$work/run.log" || fail "./run --version did not start the program: $(cat "$work/run.log")"
grep -q '^QUILLON_TESTS:BOOL=OFF' "$tree/build/CMakeCache.txt" || fail "./run did not configure build/ without the tests"

run_in_tree quick ./test --quick || fail "./test --quick after ./run failed: $(tail -n 20 "$work/quick.log")"
grep -q '100% tests passed, 0 tests failed out of 1$' "$work/quick.log" ||
    fail "./test --quick after ./run did not run the test: $(tail -n 20 "$work/quick.log")"
grep -q '^QUILLON_WERROR:BOOL=ON' "$tree/build/CMakeCache.txt" || fail "./test did not build with warnings as errors"
run_in_tree again ./run --version || fail "./run after ./test failed: $(cat "$work/again.log")"

# A build directory made by hand, with make and without the tests.
rm -rf "$tree/build"
(cd "$tree" && cmake -S . -B build -G "Unix Makefiles" -DQUILLON_TESTS=OFF) >"$work/hand.log" 2>&1 ||
    fail "cmake by hand failed: $(cat "$work/hand.log")"
run_in_tree make ./test --quick || fail "./test --quick over a make build failed: $(tail -n 20 "$work/make.log")"
grep -q '100% tests passed, 0 tests failed out of 1$' "$work/make.log" ||
    fail "./test --quick over a make build did not run the test: $(tail -n 20 "$work/make.log")"

# No test left: ctest's "No tests were found" is a failure, for ./test and for CI alike.
touch "$tree/no-tests"
for script in "./test --quick" ".ci/run"; do
    log="none-${script//[^a-z]/}"
    if run_in_tree "$log" $script; then
        fail "$script passed with no test to run: $(tail -n 20 "$work/$log.log")"
    fi
    grep -q 'No tests were found' "$work/$log.log" ||
        fail "$script did not fail for want of tests: $(tail -n 20 "$work/$log.log")"
done

if [ "$failed" -ne 0 ]; then exit 1; fi
echo "scripts: all checks passed"
