#!/usr/bin/env bash
# Installing and building say how far they are: install-deps passes apt's
# own lines on as they come (and keeps them in its log), and fails with them
# when apt fails; scripts/build prints a line per tenth of the build. apt,
# dpkg and id are stand-ins; the build is a tiny project of twenty sources.
#
#   ProgressTest.sh SOURCE_TREE
set -euo pipefail
source_tree=$1
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

mkdir -p "$work/scripts" "$work/bin"
cp -r "$source_tree/scripts/." "$work/scripts/"
printf 'cmake\nwine32:i386\n' >"$work/scripts/packages.txt"
cat >"$work/bin/dpkg" <<'SH'
#!/bin/sh
[ "$1" = --print-foreign-architectures ] && { echo i386; exit 0; }
exit 1
SH
cat >"$work/bin/apt-get" <<'SH'
#!/bin/sh
[ "$1" = update ] && { echo "Hit:1 stand-in bookworm InRelease"; exit 0; }
echo "Get:1 stand-in bookworm/main amd64 cmake"
echo "Setting up cmake"
exit "${FAKE_APT_STATUS:-0}"
SH
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
chmod +x "$work/bin/"*

for status in 0 100; do
    rc=0
    PATH="$work/bin:$PATH" FAKE_APT_STATUS=$status "$work/scripts/install-deps" >"$work/out" 2>&1 || rc=$?
    if ! grep -q '^Installing 2 missing packages' "$work/out"; then
        cat "$work/out"
        fail "apt $status: no line saying what is installed"
    elif ! grep -q '^Get:1 stand-in' "$work/out" || ! grep -q '^Setting up cmake' "$work/out"; then
        cat "$work/out"
        fail "apt $status: apt's lines not shown"
    elif [ "$status" -eq 0 ] && [ "$rc" -ne 0 ]; then
        fail "apt 0: install-deps exits $rc"
    elif [ "$status" -ne 0 ] && { [ "$rc" -eq 0 ] || ! grep -q 'installing failed' "$work/out"; }; then
        fail "apt $status: install-deps exits $rc without saying it failed"
    else
        pass "apt $status: apt's lines shown, install-deps exits $rc"
    fi
done

cat >"$work/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(progress_probe CXX)
foreach(n RANGE 1 20)
    file(WRITE ${PROJECT_BINARY_DIR}/s${n}.cpp "int f${n}() { return ${n}; }\n")
    list(APPEND sources ${PROJECT_BINARY_DIR}/s${n}.cpp)
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/main.cpp "int main() {}\n")
add_executable(probe ${PROJECT_BINARY_DIR}/main.cpp ${sources})
CMAKE
"$work/scripts/build" build Debug >"$work/build.log" 2>&1 || { cat "$work/build.log"; fail "the tiny build failed"; }
lines=$(grep -c '^  building build: [0-9]*% ([0-9]* of [0-9]* steps)$' "$work/build.log" || true)
if [ "$lines" -ge 5 ] && [ "$lines" -le 11 ] && grep -q '^  building build: 100% ' "$work/build.log" &&
    ! grep -q '^\[' "$work/build.log"; then
    pass "the build says how far it is in $lines lines"
else
    cat "$work/build.log"
    fail "the build's progress: $lines lines"
fi
finish
