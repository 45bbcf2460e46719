#!/usr/bin/env bash
# The real program sending its journal to a real kolt-server on a real
# PostgreSQL (loopback), on a real desktop (Xvfb, openbox), driven by real
# clicks and keys:
#
#   kolt_send_e2e.sh KOLT XKB_PROBE KOLT_SERVER SEND_COMPARE
#
# - an address answers may not go to in plain HTTP: refused before any window;
# - the program SIGKILLed while it sends, started again: the examination of
#   the run it cut short reaches the server;
# - a whole examination with the server SIGKILLed at pair 40 and back at 70;
# - the whole outbox replayed (every acknowledgement gone): nothing changes.
# After each, the server's export equals the folder: every examination once,
# every table byte for byte, every sidecar (status included) equal.
set -euo pipefail

kolt=$1
probe=$2
kolt_server=$3
send_compare=$4

# shellcheck source-path=SCRIPTDIR source=../DesktopSession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../DesktopSession.sh"
# shellcheck source-path=SCRIPTDIR source=../send/ServerSession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../send/ServerSession.sh"

fail() {
    echo "FAIL: $*" >&2
    [ -z "$server_root" ] || { echo "--- server log"; tail -n 20 "$server_root/server.log"; } >&2
    exit 1
}
cleanup_all() {
    local status=$1
    set +e
    server_cleanup
    (exit "$status")
    desktop_cleanup
}

desktop_session 0
trap 'cleanup_all $?' EXIT
start_subject_desktop
pass "desktop on $DISPLAY"
RANDOM=20270103

# shellcheck source-path=SCRIPTDIR source=SubjectInput.sh
. "$(dirname "${BASH_SOURCE[0]}")/SubjectInput.sh"

server_init
server_start
token=$work/token
server_enrol "lab-e2e" "$token"
dir=$work/results
sending=(--results "$dir" --send "$server_url" --token-file "$token")
all_rows() { cat "$dir"/*_beh.tsv 2>/dev/null | wc -l; }
stored_rows() { cat "$server_root"/export/*_beh.tsv 2>/dev/null | wc -l; }
pass "kolt-server on $server_url"

# --- an address the answers may not go to ------------------------------------------

"$kolt" --results "$dir" --send http://192.0.2.1:8080 --token-file "$token" >"$work/logs/kolt-refused" 2>&1 &
kolt_pid=$!
wait_for 10 "the error box of the refused address" find_error_box
confirm_error_box
wait_for 10 "the refused program to end" kolt_gone
kolt_reap
[ "$kolt_exit" -eq 2 ] || fail "plain HTTP to another computer: exit $kolt_exit, not 2"
grep -q "https://" "$work/logs/kolt-refused" || fail "no reason on stderr: $(cat "$work/logs/kolt-refused")"
pass "plain HTTP to another computer: refused with the reason, exit 2"

# --- SIGKILL while sending, and the next run ----------------------------------------------

"$probe" lock 0 >/dev/null
start_kolt send-1 "${sending[@]}"
register 11
wait_for 5 "the sidecar" has_sidecar "$dir"
for ((i = 0; i < 45; i++)); do answer "$(random_side)"; done
wait_for 10 "row 45" has_rows "$dir" 45
answer A
answer B
kill -KILL "$kolt_pid"
wait_for 10 "the program to die" kolt_gone
kolt_reap
killed_with=$(rows_in "$dir")
pass "SIGKILLed with $killed_with rows in the table"

"$probe" lock 0 >/dev/null
# Not taken up again (--resume-within 0): a new examination begins beside it.
start_kolt send-2 "${sending[@]}" --resume-within 0
wait_for 60 "the cut-short examination on the server" server_holds "$dir"
pass "started again: the cut-short examination's $killed_with rows and its sidecar are on the server"

# --- a whole examination, the server killed at pair 40 and back at 70 ----------------------

register 12
for ((i = 1; i <= 108; i++)); do
    answer "$(random_side)"
    if [ "$i" -eq 40 ]; then server_kill; fi
    if [ "$i" -eq 70 ]; then server_start; fi
done
latest_status() { grep -l '"status": "complete"' "$dir"/*_beh.json >/dev/null 2>&1; }
# A click a loaded machine let go unseen leaves a pair unanswered: the
# subject goes on until the finish page.
for ((i = 0; i < 30; i++)); do
    latest_status && break
    rows=$(all_rows)
    answer "$(random_side)"
    # Its row, or (a click gone astray) nothing within a second.
    row_or_end() { latest_status || [ "$(all_rows)" -gt "$rows" ]; }
    deadline=$(($(date +%s%N) + 1000000000))
    until row_or_end || [ "$(date +%s%N)" -gt "$deadline" ]; do sleep 0.05; done
done
wait_for 10 "the second examination complete" latest_status
wait_for 60 "both examinations on the server" server_holds "$dir" || fail "$(server_differences)"
pass "the server killed at pair 40 and back at 70: both examinations there, equal to the folder"

xdotool key alt+F4
wait_for 10 "the program to end" kolt_gone
kolt_reap
[ "$kolt_exit" -eq 0 ] || fail "the program ended with status $kolt_exit"
server_holds "$dir" || fail "after closing: $(server_differences)"
rows_before=$(stored_rows)

# --- the whole outbox replayed -----------------------------------------------------------------

rm -f "$dir"/*_beh.sent
"$probe" lock 0 >/dev/null
start_kolt send-3 "${sending[@]}" --resume-within 0
acknowledged_again() { [ "$(ls "$dir"/*_beh.sent 2>/dev/null | wc -l)" -eq 2 ]; }
wait_for 60 "both examinations acknowledged again" acknowledged_again
server_holds "$dir" || fail "after the replay: $(server_differences)"
[ "$(stored_rows)" = "$rows_before" ] || fail "the replay changed the store: $rows_before -> $(stored_rows)"
xdotool key alt+F4
wait_for 10 "the program to end" kolt_gone
kolt_reap
pass "the whole outbox replayed: the store unchanged ($rows_before lines)"

echo "PASS"
