#!/usr/bin/env bash
# kolt.exe (linked stripped) stays within its 1 MB: one include of
# std::filesystem or the iostreams in code it links brings the whole locale
# library in and doubles it, which nothing else would show before it ships.
#   size.sh KOLT_EXE
set -euo pipefail
exe=$1
limit=$((1024 * 1024))
size=$(stat -c %s "$exe")
if [ "$size" -gt "$limit" ]; then
    echo "FAIL: kolt.exe is $size bytes, over $limit"
    exit 1
fi
echo "ok: kolt.exe is $size bytes (at most $limit)"
