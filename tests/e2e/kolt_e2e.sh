#!/usr/bin/env bash
# The program on a real desktop, driven by real clicks and keys (XTest via
# xdotool) and watched only with the desktop's own tools: Xvfb at
# 1024 x 768, openbox, a tint2 panel, an us,ru keymap and a PulseAudio
# server whose null sink is recorded.
#
#   kolt_e2e.sh KOLT XKB_PROBE
#
# Every process started here is ended here, whatever the outcome.
set -euo pipefail

kolt=$1
probe=$2

# shellcheck source-path=SCRIPTDIR source=../DesktopSession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../DesktopSession.sh"

fail() {
    echo "FAIL: $*" >&2
    # For a look at what the screen showed: KOLT_E2E_SHOT=file.png (needs ImageMagick).
    if [ -n "${KOLT_E2E_SHOT:-}" ] && command -v import >/dev/null; then
        import -window root "$KOLT_E2E_SHOT" || true
    fi
    exit 1
}

# Leaks are the soak test's business; here only the desktop is watched.
desktop_session 0

# --- the desktop -----------------------------------------------------------

start_subject_desktop
start_panel bar bottom
panel=$panel_bar
pass "desktop on $DISPLAY, panel $panel"
start_pulse

# --- what the desktop shows ---------------------------------------------------

# Quiet over the last half second.
quiet_now() {
    local end
    end=$(recorded_bytes)
    [ "$end" -ge 22050 ] || return 1
    awk -v a="$(rms $((end - 22050)) "$end")" 'BEGIN { exit !(a < 0.005) }'
}

# --- one whole examination ------------------------------------------------------

# Start from another group and another pointer position than the program's.
"$probe" lock 1 >/dev/null
xdotool mousemove 300 300
start_bytes=$(recorded_bytes)
start_kolt examination
wait_for 5 "the panel to be hidden" unmapped "$panel"
pass "panel hidden while the program runs"
wait_for 5 "the window to fill the screen" fills_screen
pass "main window fills the 1024 x 768 screen"
wait_for 5 "the pointer at (0, 0)" pointer_at 0 0
pass "pointer parked at (0, 0)"
wait_for 5 "the English keyboard" keyboard_is "group=0 layout=us key=q"
pass "keyboard English at start: $(keyboard)"
wait_for 5 "the start chime" sound_since "$start_bytes"
pass "start chime recorded (RMS $(rms "$start_bytes"))"

read -r cx cy _ _ < <(client_geometry "$kolt_window")

# The operator's way in: the window's menu by a right-click, its last item
# "О программе", then OK in the About box.
menu=
# The first click may only give the window the pointer; a second one opens it.
open_menu || open_menu || fail "the window's menu did not open"
IFS='x+' read -r mw mh mx my <<<"$menu"
xdotool mousemove $((mx + mw / 2)) $((my + mh - 10)) click 1

about=
wait_for 5 "the About box" find_about
pass "About box opened from the window's menu"
read -r ax ay _ _ < <(client_geometry "$about")
xdotool mousemove $((ax + 111 + 37)) $((ay + 196 + 12)) click 1
wait_for 5 "the About box to close" about_closed

wait_for 5 "the Russian keyboard" keyboard_is "group=1 layout=ru key=Cyrillic_shorti"
pass "keyboard Russian when registration begins: $(keyboard)"

# Code (focus is in its field), then surname, both typed; the birth date
# field keeps its valid default.
xdotool key 1 2 3
xdotool mousemove $((cx + 303 + 16 + 150)) $((cy + 296 + 28 + 14)) click 1
xdotool key Cyrillic_shorti Cyrillic_a
keyboard_is "group=1 layout=ru key=Cyrillic_shorti" || fail "keyboard after typing: $(keyboard)"
pass "surname typed in the Russian layout"
xdotool key Return
wait_for 5 "the pointer at (510, 660)" pointer_at 510 660
pass "registration accepted, pointer at (510, 660)"

# The try-out pair and the 108 pairs: tick A, then Enter for Continue.
# Quick clicks on one spot make a double-click, which is one click: each
# pair's click lands 14 px from the one before.
image_a_x=$((cx + 12 + 200 + 8))
image_a_y=$((cy + 450 + 175 + 13))
for ((pair = 0; pair < 108; pair++)); do
    xdotool mousemove "$((image_a_x + pair % 2 * 14))" "$image_a_y" click 1 key Return
done
# The last pair: the start chime long over, so what plays now is the finish.
wait_for 10 "silence before the last pair" quiet_now
finish_bytes=$(recorded_bytes)
xdotool mousemove "$image_a_x" "$image_a_y" click 1 key Return
wait_for 10 "the pointer back at (0, 0)" pointer_at 0 0
pass "finish page reached, pointer at (0, 0)"
wait_for 5 "the finish chime" sound_since "$finish_bytes"
pass "finish chime recorded (RMS $(rms "$finish_bytes"))"
unmapped "$panel" || fail "panel shown before the window closed"

xdotool key alt+F4
wait_for 10 "the program to end" kolt_gone
kolt_reap
[ "$kolt_exit" -eq 0 ] || fail "the program ended with status $kolt_exit"
wait_for 5 "the panel to come back" viewable "$panel"
pass "window closed, panel back"

# --- stopped by a signal ----------------------------------------------------------

start_kolt sigterm
wait_for 5 "the panel to be hidden" unmapped "$panel"
kill -TERM "$kolt_pid"
wait_for 10 "the program to end on SIGTERM" kolt_gone
kolt_reap
wait_for 5 "the panel to come back after SIGTERM" viewable "$panel"
pass "SIGTERM closes the window, panel back"

start_kolt sigkill
wait_for 5 "the panel to be hidden" unmapped "$panel"
kill -KILL "$kolt_pid"
wait_for 10 "the program to die on SIGKILL" kolt_gone
kolt_reap
# Everything the program asked of the server is done once its connection
# is gone; a round trip of our own makes sure the server got that far.
xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null
unmapped "$panel" || fail "panel came back after SIGKILL"
pass "SIGKILL leaves the panel hidden"

echo "PASS"
