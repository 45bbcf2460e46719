#!/usr/bin/env bash
# kolt.exe imports only the system's own libraries it is meant to, each by
# name: a new dependency (a DLL no Windows has, or one more of the system's)
# shows here before it ships.
#   imports.sh OBJDUMP KOLT_EXE
set -euo pipefail
objdump=$1
exe=$2
expected="comctl32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll winhttp.dll winmm.dll"
actual=$("$objdump" -p "$exe" | sed -n 's/^\tDLL Name: //p' | tr 'A-Z' 'a-z' | sort | tr '\n' ' ' | sed 's/ $//')
if [ "$actual" != "$expected" ]; then
    echo "FAIL: kolt.exe imports: $actual"
    echo "      expected:         $expected"
    exit 1
fi
echo "ok: kolt.exe imports $actual"
