#!/usr/bin/env bash
# The results journal of the real program on a real desktop (Xvfb, openbox),
# driven by real clicks and keys (XTest via xdotool):
#
#   kolt_results_e2e.sh KOLT XKB_PROBE RESULTS_CHECK SCREEN_PROBE [RUNS [SEED]]
#
# - the start check: a folder that cannot be written gives the reason on
#   stderr and in the error box, and a failing exit before any main window;
# - crash runs: RUNS examinations (seeded) killed with SIGKILL at a random
#   pair, some Continues still in flight: every pair whose row the test had
#   seen is in the table, no pair beyond the last Continue sent, no torn row,
#   the sidecar "in progress";
# - a full disk: a small tmpfs (or, where nothing can be mounted, a folder
#   that becomes a plain file) filled mid-examination: one box for the
#   subject, the examination goes on, and once there is room again every
#   answer is there, the log beside the results says what happened and the
#   closing box tells the operator;
# - interrupted examinations taken up again from the window's menu (killed
#   after pair 40, closed by Alt+F4 mid-topic, killed on a topic's last pair):
#   the program started again on the folder, the operator's item chosen and
#   confirmed by Enter, the first pair not answered on screen as it was, the
#   rest answered, one table of 108 rows; and nothing offered for a complete
#   examination, another workstation's or one begun too long ago.
#
# Every process started here is ended here, whatever the outcome.
set -euo pipefail

kolt=$1
probe=$2
check=$3
screen_probe=$4
runs=${5:-12}
seed=${6:-${KOLT_RESULTS_SEED:-20261224}}

# shellcheck source-path=SCRIPTDIR source=../DesktopSession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../DesktopSession.sh"

small_mount=
# The mount goes first, then the desktop session's own clean-up, which ends
# the processes and shows the logs of a failed run.
cleanup_all() {
    local status=$1
    set +e
    if [ -n "$small_mount" ]; then umount "$small_mount" 2>/dev/null || umount -l "$small_mount" 2>/dev/null; fi
    (exit "$status")
    desktop_cleanup
}

desktop_session 0
trap 'cleanup_all $?' EXIT

start_subject_desktop
pass "desktop on $DISPLAY"

RANDOM=$seed

# shellcheck source-path=SCRIPTDIR source=SubjectInput.sh
. "$(dirname "${BASH_SOURCE[0]}")/SubjectInput.sh"

# --- help and the start check -----------------------------------------------------

"$kolt" --help >"$work/help" || fail "--help ended with status $?"
grep -q -- "--results DIR" "$work/help" || fail "--help does not tell of --results"
pass "--help tells of --results DIR"

echo "in the way" >"$work/not-a-folder"
"$kolt" --results "$work/not-a-folder/results" >"$work/logs/kolt-refused" 2>&1 &
kolt_pid=$!
wait_for 10 "the error box of the start check" find_error_box
for window in $(xdotool search --onlyvisible --pid "$kolt_pid" 2>/dev/null); do
    xprop -id "$window" WM_NAME 2>/dev/null | grep -q 'KOLT - ' && fail "the main window came up before the check"
done
confirm_error_box
wait_for 10 "the refused program to end" kolt_gone
kolt_reap
[ "$kolt_exit" -ne 0 ] || fail "an unwritable results folder still let the program start"
grep -q "cannot be written to $work/not-a-folder/results" "$work/logs/kolt-refused" ||
    fail "no reason on stderr: $(cat "$work/logs/kolt-refused")"
pass "unwritable folder: error box, reason on stderr, exit $kolt_exit, no main window"

# --- crash runs -------------------------------------------------------------------------

crash_start=$(date +%s)
for ((run = 1; run <= runs; run++)); do
    dir=$work/crash-$run
    "$probe" lock 0 >/dev/null
    start_kolt "crash-$run" --results "$dir"
    register "$run"
    wait_for 5 "the sidecar" has_sidecar "$dir"
    sides=
    pairs=$((RANDOM % 100))
    for ((i = 0; i < pairs; i++)); do answer "$(random_side)"; done
    # The events are handled in order: once the last row is there, all are.
    wait_for 10 "row $pairs" has_rows "$dir" "$pairs"
    confirmed=$pairs
    # Continues still on their way when the program dies, and a random moment.
    for ((i = 0; i < RANDOM % 3; i++)); do answer "$(random_side)"; done
    sleep "0.0$((RANDOM % 10))"
    kill -KILL "$kolt_pid"
    wait_for 10 "the program to die" kolt_gone
    kolt_reap
    result=$("$check" "$dir" "$sides" "$confirmed" "${#sides}" "in progress") ||
        fail "crash run $run (seed $seed): $result"
    for file in "$dir"/*_beh.*; do
        [ "$(stat -c %a "$file")" = 600 ] || fail "crash run $run: $file is mode $(stat -c %a "$file")"
    done
    pass "crash run $run: killed after $confirmed seen, ${#sides} sent: $result, sidecar in progress"
done
pass "$runs crash runs in $(($(date +%s) - crash_start)) s"

# --- a full disk ---------------------------------------------------------------------------

small=$work/small
mkdir -p "$small"
if [ -z "${KOLT_RESULTS_NO_MOUNT:-}" ] && mount -t tmpfs -o size=256k,mode=700 kolt-results "$small" 2>/dev/null; then
    small_mount=$small
    way="a full 256 KiB tmpfs"
else
    way="the folder replaced by a file"
fi
dir=$small/results
"$probe" lock 0 >/dev/null
start_kolt full --results "$dir"
register 999
wait_for 5 "the sidecar" has_sidecar "$dir"
sides=
if [ -n "$small_mount" ]; then
    dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null || true
else
    rm -rf "$dir"
    echo "in the way" >"$dir"
fi
# Answered until a row no longer fits: the error box, at once. Each answer
# waits for its row or the box, so that no Enter of the subject's lands on it.
row_or_box() { has_rows "$dir" "$1" || find_error_box; }
for ((i = 1; i <= 100; i++)); do
    answer "$(random_side)"
    wait_for 5 "row $i or the error box" row_or_box "$i"
    find_error_box && break
done
find_error_box || fail "no error box with $way"
grep -q "could not be written to $dir" "$work/logs/kolt-full" || fail "no failure on stderr"
failed_at=${#sides}
known=$sides
confirm_error_box
pass "$way: the error box after $failed_at answers"
# The examination goes on, with nothing on the disk for now, and no box on
# every pair (a box would show within a tenth of a second).
for ((i = 0; i < 5; i++)); do
    answer "$(random_side)"
    sleep 0.1
    no_error_box || fail "a second error box while the folder still fails"
done
# Room again: the next Continue writes everything. That is the operator's
# news: in the log beside the results and on stderr, no box for the subject.
if [ -n "$small_mount" ]; then rm -f "$small/filler"; else rm -f "$dir"; fi
answer "$(random_side)"
log_says_again() { grep -q "written to $dir again" "$dir/kolt.log" 2>/dev/null; }
wait_for 10 "the log beside the results saying all is written again" log_says_again
grep -q "could not be written to $dir" "$dir/kolt.log" || fail "the failure is not in $dir/kolt.log"
grep -q "written to $dir again" "$work/logs/kolt-full" || fail "no recovery on stderr"
no_error_box || fail "a box for the subject when the folder works again"
# Keys sent while a box comes and goes may not all reach the questionnaire,
# so from the first box on, the subject answers until the finish page: the
# record then has 108 answers, and so must the table.
for ((i = 0; i < 150; i++)); do
    status_is "$dir" complete && break
    answer "$(random_side)"
done
wait_for 10 "the sidecar to say complete" status_is "$dir" complete
xdotool key alt+F4
# The closing box tells the operator what happened to the folder.
wait_for 10 "the closing box for the operator" find_error_box
# On the screen whole, however long the paths in it.
eval "$(xdotool getwindowgeometry --shell "$error_box")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le "$screen_w" ] && [ $((Y + HEIGHT)) -le "$screen_h" ] ||
    fail "the closing box is not on the screen: ${WIDTH}x${HEIGHT} at ($X, $Y)"
pass "the closing box fits the screen: ${WIDTH}x${HEIGHT} at ($X, $Y)"
kolt_window=
confirm_error_box
wait_for 10 "the program to end" kolt_gone
kolt_reap
[ "$kolt_exit" -eq 0 ] || fail "the program ended with status $kolt_exit"
result=$("$check" "$dir" "$known*" 108 108 complete) || fail "after $way: $result"
pass "$way: every answer written once there was room again ($result), status complete"
# The registration as the window held it, the fields the flow does not read included.
sidecar=$(sidecar_of "$dir")
for entry in '"code": "999"' '"surname_initials": "йа"' '"sex": "(Мужской|Женский)"' \
    '"education": "(Высшее|Среднее)"' '"birth_date": "1980-11-11"' '"birth_date_text": "11.11.1980"'; do
    grep -Eq "$entry" "$sidecar" || fail "the sidecar lacks $entry: $(grep -A7 registration "$sidecar")"
done
pass "the sidecar holds the registration as entered"

# --- interrupted examinations taken up again -------------------------------------------

memo_a() { "$screen_probe" $((cx + 12 + 16)) $((cy + 450 + 48)) 409 114; }
memo_b() { "$screen_probe" $((cx + 12 + 572)) $((cy + 450 + 48)) 409 114; }
topic_label() { "$screen_probe" $((cx + 12 + 300)) $((cy + 450 + 10)) 400 34; }
on_screen() { echo "$(memo_a) / $(memo_b) / $(topic_label)"; }
# What the pair on screen shows once the paint has settled: two reads alike.
settled_screen() {
    local first second
    first=$(on_screen)
    for ((i = 0; i < 100; i++)); do
        sleep 0.05
        second=$(on_screen)
        [ "$first" = "$second" ] && { echo "$first"; return; }
        first=$second
    done
    fail "the screen does not settle"
}
screen_is() { [ "$(on_screen)" = "$1" ]; }
# The menu's last item by the keyboard: what it opens goes in opened.
last_menu_item() {
    local attempt deadline
    read -r cx cy _ _ < <(client_geometry "$kolt_window")
    for attempt in 1 2 3; do
        open_menu || open_menu || fail "the window's menu did not open"
        xdotool key Up Return
        deadline=$(($(date +%s%N) + 5000000000))
        until find_about || find_error_box || [ "$(date +%s%N)" -gt "$deadline" ]; do sleep 0.05; done
        if find_about; then opened=about; return; fi
        if find_error_box; then opened=question; return; fi
    done
    fail "the menu's last item opened nothing"
}

resume_start=$(date +%s)
for way in "kill 40" "close 50" "kill 35"; do
    read -r how answered <<<"$way"
    dir=$work/resume-$how-$answered
    "$probe" lock 0 >/dev/null
    start_kolt "interrupted-$how-$answered" --results "$dir"
    register 4$answered
    sides=
    for ((i = 0; i < answered; i++)); do answer "$(random_side)"; done
    wait_for 10 "row $answered" has_rows "$dir" "$answered"
    # The pair the subject had on screen when it ended.
    before=$(settled_screen)
    if [ "$how" = kill ]; then
        kill -KILL "$kolt_pid"
        expected="in progress"
    else
        xdotool key alt+F4
        expected=closed
    fi
    wait_for 10 "the program to end" kolt_gone
    kolt_reap
    status_is "$dir" "$expected" || fail "$way: the sidecar does not say $expected"

    "$probe" lock 0 >/dev/null
    start_kolt "resumed-$how-$answered" --results "$dir"
    wait_for 5 "the window to fill the screen" fills_screen
    last_menu_item
    [ "$opened" = question ] || fail "$way: the menu's last item opened the About box, not the question"
    # Enter confirms: the box holds the focus.
    box_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$error_box" ]; }
    xdotool windowactivate "$error_box" 2>/dev/null || true
    wait_for 5 "the question to have the focus" box_focused
    xdotool key Return
    wait_for 5 "the question to close" no_error_box
    wait_for 5 "the pointer between the boxes" pointer_at 510 660
    wait_for 5 "pair $((answered + 1)) on screen as it was" screen_is "$before"
    read -r cx cy _ _ < <(client_geometry "$kolt_window")
    image_a_x=$((cx + 12 + 200 + 8))
    image_b_x=$((cx + 12 + 776 + 8))
    image_y=$((cy + 450 + 175 + 13))
    # Continue is disabled until a tick: Enter alone records nothing.
    xdotool key Return
    for ((i = answered; i < 108; i++)); do answer "$(random_side)"; done
    wait_for 10 "the sidecar to say complete" status_is "$dir" complete
    result=$("$check" "$dir" "$sides" 108 108 complete) || fail "$way, taken up again: $result"
    grep -q '"answers_before": '"$answered" "$(sidecar_of "$dir")" || fail "$way: the sidecar does not tell of the resumption"
    xdotool key alt+F4
    wait_for 10 "the program to end" kolt_gone
    kolt_reap
    pass "$way: taken up again at pair $((answered + 1)) as it was shown ($before), one table ($result), complete"
done

# Nothing to take up: the menu's last item is "О программе".
not_offered() {
    start_kolt "not-offered-$1" --results "$2" "${@:3}"
    wait_for 5 "the window to fill the screen" fills_screen
    last_menu_item
    [ "$opened" = about ] || fail "$1: an examination was offered"
    xdotool key --window "$about" Escape 2>/dev/null || true
    kill -TERM "$kolt_pid"
    wait_for 10 "the program to end" kolt_gone
    kolt_reap
    pass "$1: nothing offered"
}
not_offered "a complete examination" "$work/resume-kill-40"
dir=$work/resume-other
start_kolt other --results "$dir"
register 777
for ((i = 0; i < 10; i++)); do answer A; done
wait_for 10 "row 10" has_rows "$dir" 10
kill -KILL "$kolt_pid"
wait_for 10 "the program to end" kolt_gone
kolt_reap
not_offered "one begun longer ago than --resume-within" "$dir" --resume-within 0
sed -i 's/"workstation": "[^"]*"/"workstation": "another-lab-pc"/' "$(sidecar_of "$dir")"
not_offered "another workstation's" "$dir"
pass "resumptions in $(($(date +%s) - resume_start)) s"

echo "PASS"
