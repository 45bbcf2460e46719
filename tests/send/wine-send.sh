#!/usr/bin/env bash
# kolt.exe under Wine sending to a real kolt-server on a real PostgreSQL over
# loopback (plain HTTP: Wine's TLS against a private authority is not tried
# here): the Win32 end-to-end driver runs its whole examination on
# kolt.exe --results DIR --send URL --token-file FILE; once the program has
# closed, the server's export equals the folder, every examination once,
# every table byte for byte, every sidecar equal.
#
#   wine-send.sh KOLT_WIN32_E2E_EXE KOLT_EXE KOLT_SERVER SEND_COMPARE
set -euo pipefail
e2e=$1
kolt_exe=$2
kolt_server=$3
send_compare=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() {
    echo "FAIL: $*" >&2
    [ -z "$server_root" ] || { echo "--- server log"; tail -n 20 "$server_root/server.log"; } >&2
    exit 1
}
# shellcheck source-path=SCRIPTDIR source=../DesktopSession.sh
. "$here/../DesktopSession.sh"  # wait_for
# shellcheck source-path=SCRIPTDIR source=ServerSession.sh
. "$here/ServerSession.sh"
work=$(mktemp -d /tmp/kolt-wine-send-XXXXXX)
trap 'server_cleanup; rm -rf "$work"' EXIT

server_init
server_start
server_enrol "lab-wine" "$work/token"
results=$work/results
"$here/../win32/run-under-wine" "$e2e" "$kolt_exe" --results "$results" \
    --program-arg --send --program-arg "$server_url" --program-arg --token-file --program-arg "$work/token" ||
    fail "the examination under Wine failed"
ls "$results"/*_beh.json >/dev/null 2>&1 || fail "kolt.exe wrote no examination"
server_holds "$results" || fail "the server does not hold what kolt.exe wrote: $(server_differences)"
sent=$(ls "$results"/*_beh.sent 2>/dev/null | wc -l)
[ "$sent" -eq "$(ls "$results"/*_beh.json | wc -l)" ] || fail "not every examination has its acknowledgement"
echo "ok: kolt.exe under Wine: $(ls "$results"/*_beh.json | wc -l) examination(s) on the server, equal to the folder"
echo "PASS"
