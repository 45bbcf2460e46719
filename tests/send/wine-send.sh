#!/usr/bin/env bash
# kolt.exe under Wine sending to a real kolt-server on a real PostgreSQL over
# loopback: the Win32 end-to-end driver runs its whole examination on
# kolt.exe --results DIR --send URL --token-file FILE; once the program has
# closed, the server's export equals the folder, every examination once,
# every table byte for byte, every sidecar equal.
#
#   wine-send.sh KOLT_WIN32_E2E_EXE KOLT_EXE KOLT_SERVER SEND_COMPARE [ADD_ROOT_EXE]
#
# With ADD_ROOT_EXE (kolt_add_root.exe) the same again over HTTPS, the
# server's certificate signed by a test authority put into the prefix's
# "Root" store first, as a centre puts its own into Windows' store.
set -euo pipefail
e2e=$1
kolt_exe=$2
kolt_server=$3
send_compare=$4
add_root=${5:-}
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
# examine_under_wine FOLDER [--any]: the driver's whole examination on
# kolt.exe sending to $server_url; then the server holds exactly what kolt.exe
# wrote (--any: besides what it held before).
examine_under_wine() {
    local results=$1 any=${2:-}
    "$here/../win32/run-under-wine" "$e2e" "$kolt_exe" --results "$results" \
        --program-arg --send --program-arg "$server_url" --program-arg --token-file --program-arg "$work/token" ||
        fail "the examination under Wine failed ($server_url)"
    ls "$results"/*_beh.json >/dev/null 2>&1 || fail "kolt.exe wrote no examination"
    server_holds "$results" $any || fail "the server does not hold what kolt.exe wrote: $(server_differences)"
    local sent
    sent=$(ls "$results"/*_beh.sent 2>/dev/null | wc -l)
    [ "$sent" -eq "$(ls "$results"/*_beh.json | wc -l)" ] || fail "not every examination has its acknowledgement"
    echo "ok: kolt.exe under Wine to $server_url: $sent examination(s) on the server, equal to the folder"
}

examine_under_wine "$work/results"
if [ -n "$add_root" ]; then
    server_stop
    server_certificates
    server_start --tls
    KOLT_WINE_FIRST="$add_root $server_root/tls/ca.pem" examine_under_wine "$work/results-tls" --any
fi
echo "PASS"
