#!/usr/bin/env bash
# A build that fails must fail every script that builds, with the compiler's
# error shown, and must not let one go on with the binaries of an earlier
# build. The scripts are copied beside a tiny CMake project (they find the
# source tree by their own place), built once as it should be, then with a
# source that does not compile.
#
#   BrokenBuildTest.sh SOURCE_TREE
set -euo pipefail
source_tree=$1
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

mkdir -p "$work/scripts"
cp -r "$source_tree/scripts/." "$work/scripts/"
# What is installed is not the point here.
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/install-deps"

# The targets the scripts build or start, all from one source.
cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(broken_build_probe CXX)
add_executable(kolt main.cpp)
set_target_properties(kolt PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/screens)
add_executable(kolt_screenshot_tour main.cpp)
CMAKE
good_source() { printf '#include <cstdio>\nint main() { std::puts("the earlier build"); }\n' >"$work/main.cpp"; }
broken_source() { printf 'int main() { return name_nobody_declared; }\n' >"$work/main.cpp"; }

# Each script, the build tree it builds, and its arguments.
cases=(
    "build       build          build Debug"
    "run         build"
    "test        build"
    "bench       build-release"
    "soak        build-asan"
    "screenshots build-screens"
)

good_source
"$work/scripts/build" build Debug >"$work/good.log" 2>&1 || { cat "$work/good.log"; fail "a good build failed"; }
if [ -x "$work/build/screens/kolt" ]; then
    pass "a good build exits 0 and leaves the program"
else
    fail "a good build left no program"
fi

for row in "${cases[@]}"; do
    read -r script tree args <<<"$row"
    if [ "$script" = run ] && [ -z "${DISPLAY:-}" ]; then
        echo "skipped: scripts/run without a display stops before it builds"
        continue
    fi
    good_source
    "$work/scripts/build" "$tree" Debug >/dev/null 2>&1 || fail "$script: the earlier good build of $tree failed"
    broken_source
    status=0
    # shellcheck disable=SC2086 # the row's arguments are words
    timeout 120 "$work/scripts/$script" $args >"$work/$script.log" 2>&1 </dev/null || status=$?
    if [ "$status" -eq 0 ]; then
        fail "scripts/$script exits 0 on a broken build"
    elif ! grep -q "name_nobody_declared" "$work/$script.log"; then
        fail "scripts/$script does not show the compiler's error"
    elif grep -q "the earlier build" "$work/$script.log"; then
        fail "scripts/$script went on with the earlier build"
    else
        pass "scripts/$script exits $status on a broken build, with the compiler's error"
    fi
done

# A tree that does not even configure.
echo 'message(FATAL_ERROR "configuration_refused")' >>"$work/CMakeLists.txt"
good_source
status=0
"$work/scripts/build" build-fresh Debug >"$work/configure.log" 2>&1 || status=$?
if [ "$status" -ne 0 ] && grep -q configuration_refused "$work/configure.log"; then
    pass "a failed configuration exits $status, with CMake's error"
else
    fail "a failed configuration exits $status"
fi

finish
