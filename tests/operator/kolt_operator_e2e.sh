#!/usr/bin/env bash
# The operator watching a real examination: the real kolt, driven by real
# clicks and keys on Xvfb, sends to a real kolt-server on a real PostgreSQL,
# and the operator's room page in headless Chromium shows the workstation
# and its pair count rising as the subject answers, then the finish.
#
#   kolt_operator_e2e.sh KOLT XKB_PROBE KOLT_SERVER
set -euo pipefail

kolt=$1
probe=$2
kolt_server=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source-path=SCRIPTDIR source=../DesktopSession.sh
. "$here/../DesktopSession.sh"
# shellcheck source-path=SCRIPTDIR source=../send/ServerSession.sh
. "$here/../send/ServerSession.sh"

cleanup_all() {
    local status=$1
    set +e
    [ -z "${watcher:-}" ] || kill "$watcher" 2>/dev/null
    server_cleanup
    (exit "$status")
    desktop_cleanup
}

desktop_session 0
trap 'cleanup_all $?' EXIT
start_subject_desktop
RANDOM=20270103
# shellcheck source-path=SCRIPTDIR source=../e2e/SubjectInput.sh
. "$here/../e2e/SubjectInput.sh"

password="пароль оператора"
server_init
printf '%s\n%s\n' "$password" "$password" | "$kolt_server" operator add anna --data "$server_data" \
    >"$work/logs/operator-add" 2>&1 || fail "operator add: $(cat "$work/logs/operator-add")"
server_start
server_enrol "lab-e2e" "$work/token"
pass "kolt-server on $server_url with an operator"

dir=$work/results
seen=$work/seen
"$probe" lock 0 >/dev/null
start_kolt watched --results "$dir" --send "$server_url" --token-file "$work/token"
# The operator opens the room now, and watches it while the subject answers.
python3 "$here/watch_room.py" "$server_url" anna "$password" lab-e2e "$seen" \
    "10 из 108" "40 из 108" '$1' >"$work/logs/watcher" 2>&1 &
watcher=$!
register 11
for ((i = 0; i < 10; i++)); do answer "$(random_side)"; done
saw() { grep -qx "$1" "$seen" 2>/dev/null; }
wait_for 90 "the room to show 10 pairs" saw "10 из 108" || fail "$(cat "$work/logs/watcher")"
pass "the room shows the workstation at 10 of 108"
for ((i = 10; i < 40; i++)); do answer "$(random_side)"; done
wait_for 90 "the room to show 40 pairs" saw "40 из 108" || fail "$(cat "$work/logs/watcher")"
pass "the room shows 40 of 108, refreshed in place"
for ((i = 40; i < 108; i++)); do answer "$(random_side)"; done
wait_for 20 "the finish" status_is "$dir" complete
wait "$watcher" || fail "the watcher: $(cat "$work/logs/watcher")"
watcher=
pass "the examination finished with the room open"
