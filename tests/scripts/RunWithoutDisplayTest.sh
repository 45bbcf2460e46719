#!/usr/bin/env bash
# scripts/run with nothing to show its window on answers at once, saying what
# to do, and installs and builds nothing. The scripts are copied beside an
# empty tree with install-deps and build replaced by recorders.
#
#   RunWithoutDisplayTest.sh SOURCE_TREE
set -euo pipefail
source_tree=$1
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

mkdir -p "$work/scripts"
cp -r "$source_tree/scripts/." "$work/scripts/"
for step in install-deps build; do
    printf '#!/bin/sh\necho %s >>"%s/called"\nexit 0\n' "$step" "$work" >"$work/scripts/$step"
done

# name | the environment's display
cases=(
    "no DISPLAY at all|"
    "a DISPLAY nobody serves|:9876"
)
for row in "${cases[@]}"; do
    name=${row%%|*} display=${row#*|}
    rm -f "$work/called"
    env_args=(-u DISPLAY -u WAYLAND_DISPLAY)
    [ -n "$display" ] && env_args+=("DISPLAY=$display")
    status=0
    env "${env_args[@]}" timeout 30 "$work/scripts/run" >"$work/out" 2>&1 </dev/null || status=$?
    if [ "$display" != "" ] && ! command -v xdpyinfo >/dev/null; then
        echo "skipped: $name (no xdpyinfo to ask the display)"
    elif [ "$status" -eq 0 ] || [ "$status" -eq 124 ]; then
        fail "$name: scripts/run exits $status"
    elif [ -e "$work/called" ]; then
        fail "$name: scripts/run went on to $(tr '\n' ' ' <"$work/called")"
    elif ! grep -q 'scripts/screenshots' "$work/out" || ! grep -q 'ssh -X' "$work/out"; then
        cat "$work/out"
        fail "$name: the message says not what to do"
    else
        pass "$name: exits $status at once, nothing installed or built"
    fi
done

finish
