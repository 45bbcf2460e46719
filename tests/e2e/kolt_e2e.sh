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

work=$(mktemp -d)
chmod 700 "$work"
pids=()

kolt_pid=
cleanup() {
    local status=$?
    if [ -n "$kolt_pid" ]; then
        kill -KILL "$kolt_pid" 2>/dev/null || true
        wait "$kolt_pid" 2>/dev/null || true
    fi
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null || true
    done
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        wait "${pids[i]}" 2>/dev/null || true
    done
    if [ "$status" -ne 0 ] && [ -d "$work/logs" ]; then
        for log in "$work"/logs/*; do
            echo "--- $(basename "$log")"
            tail -n 20 "$log"
        done
    fi
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "FAIL: $*" >&2
    # For a look at what the screen showed: KOLT_E2E_SHOT=file.png (needs ImageMagick).
    if [ -n "${KOLT_E2E_SHOT:-}" ] && command -v import >/dev/null; then
        import -window root "$KOLT_E2E_SHOT" || true
    fi
    exit 1
}

pass() {
    echo "ok: $*"
}

# wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$(($(date +%s%N) + seconds * 1000000000))
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || fail "timed out ($seconds s) waiting for: $what"
        sleep 0.05
    done
}

mkdir -p "$work/home" "$work/run" "$work/pulse" "$work/logs"
chmod 700 "$work/run" "$work/pulse"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export PULSE_RUNTIME_PATH=$work/pulse PULSE_SERVER=unix:$work/pulse/native
unset WAYLAND_DISPLAY
# A bus address with nothing behind it: no client may launch a session bus
# that would outlive the test.
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
# Leaks are the soak test's business; here only the desktop is watched.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# --- the desktop -----------------------------------------------------------

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/logs/xvfb" &
pids+=($!)
display_written() { grep -q . "$work/display"; }
wait_for 10 "Xvfb" display_written
export DISPLAY=:$(head -n 1 "$work/display")

openbox --sm-disable >"$work/logs/openbox" 2>&1 &
pids+=($!)
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 10 "openbox" wm_running

setxkbmap -layout us,ru || fail "setxkbmap"

cat >"$work/tint2rc" <<'EOF'
panel_items = TC
panel_size = 100% 30
panel_position = bottom center horizontal
panel_dock = 0
wm_menu = 0
strut_policy = follow_size
autohide = 0
time1_format = %H:%M
EOF
tint2 -c "$work/tint2rc" >"$work/logs/tint2" 2>&1 &
pids+=($!)

map_state() { xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: //p'; }
viewable() { [ "$(map_state "$1")" = IsViewable ]; }
unmapped() { [ "$(map_state "$1")" != IsViewable ]; }

find_panel() {
    local window
    for window in $(xdotool search --class tint2 2>/dev/null); do
        if xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DOCK &&
            viewable "$window"; then
            panel=$window
            return 0
        fi
    done
    return 1
}
panel=
wait_for 20 "the tint2 panel" find_panel
pass "desktop on $DISPLAY, panel $panel"

pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --log-target=stderr --log-level=warning \
    -L "module-null-sink sink_name=kolt_sink rate=22050 channels=1" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" \
    >"$work/logs/pulseaudio" 2>&1 &
pids+=($!)
pulse_up() { pactl info >/dev/null 2>&1; }
wait_for 10 "the PulseAudio server" pulse_up

parec -d kolt_sink.monitor --format=s16le --rate=22050 --channels=1 --latency-msec=20 >"$work/sound.raw" \
    2>"$work/logs/parec" &
pids+=($!)
recording() { [ -s "$work/sound.raw" ]; }
wait_for 10 "the recording" recording

# --- what the desktop shows ---------------------------------------------------

recorded_bytes() { stat -c %s "$work/sound.raw"; }
# The RMS amplitude of what was recorded from byte FROM on (to byte TO).
rms() {
    local from=$1 to=${2:-}
    local length=$(($(recorded_bytes) - from))
    [ -n "$to" ] && length=$((to - from))
    [ "$length" -ge 2000 ] || { echo 0; return; }
    tail -c +"$((from + 1))" "$work/sound.raw" | head -c "$length" |
        sox -t raw -r 22050 -e signed -b 16 -c 1 - -n stat 2>&1 | awk '/^RMS +amplitude/ { print $3 }'
}
sound_since() { awk -v a="$(rms "$1")" 'BEGIN { exit !(a > 0.02) }'; }
# Quiet over the last half second.
quiet_now() {
    local end
    end=$(recorded_bytes)
    [ "$end" -ge 22050 ] || return 1
    awk -v a="$(rms $((end - 22050)) "$end")" 'BEGIN { exit !(a < 0.005) }'
}

pointer_at() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [ "$X" = "$1" ] && [ "$Y" = "$2" ]
}

keyboard() { "$probe"; }
keyboard_is() { [ "$(keyboard)" = "$1" ]; }

kolt_window=
start_kolt() {
    "$kolt" >"$work/logs/kolt-$1" 2>&1 &
    kolt_pid=$!
    kolt_window=
    find_window() {
        local window
        for window in $(xdotool search --all --onlyvisible --pid "$kolt_pid" 2>/dev/null); do
            if xprop -id "$window" WM_NAME 2>/dev/null | grep -q 'KOLT - '; then
                kolt_window=$window
                return 0
            fi
        done
        return 1
    }
    wait_for 20 "the main window" find_window
}
kolt_gone() { ! kill -0 "$kolt_pid" 2>/dev/null; }
# The program's exit status, once it has ended.
kolt_status() {
    local status=0
    wait "$kolt_pid" || status=$?
    kolt_pid=
    echo "$status"
}

# Geometry of a window as "x y width height" of its client area.
client_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}

fills_screen() {
    local x y w h left right top bottom
    read -r x y w h < <(client_geometry "$kolt_window")
    read -r left right top bottom < <(xprop -id "$kolt_window" _NET_FRAME_EXTENTS |
        sed -n 's/.*= //p' | tr -d ',')
    [ $((x - left)) -eq 0 ] && [ $((y - top)) -eq 0 ] &&
        [ $((w + left + right)) -eq 1024 ] && [ $((h + top + bottom)) -eq 768 ]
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
find_menu() {
    local line
    line=$(xwininfo -root -children | grep '"kolt": ("kolt" "kolt")' | head -n 1) || return 1
    [ -n "$line" ] || return 1
    menu=$(grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' <<<"$line" | head -n 1)
}
open_menu() {
    xdotool mousemove $((cx + 500)) $((cy + 300))
    wait_for 5 "the pointer on the window" pointer_at $((cx + 500)) $((cy + 300))
    xdotool click 3
    local deadline=$(($(date +%s%N) + 2000000000))
    until find_menu; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}
# The first click may only give the window the pointer; a second one opens it.
open_menu || open_menu || fail "the window's menu did not open"
IFS='x+' read -r mw mh mx my <<<"$menu"
xdotool mousemove $((mx + mw / 2)) $((my + mh - 10)) click 1

about=
find_about() { about=$(xdotool search --all --onlyvisible --pid "$kolt_pid" --name '^About$' 2>/dev/null | head -n 1); [ -n "$about" ]; }
wait_for 5 "the About box" find_about
pass "About box opened from the window's menu"
read -r ax ay _ _ < <(client_geometry "$about")
xdotool mousemove $((ax + 111 + 37)) $((ay + 196 + 12)) click 1
about_closed() { ! viewable "$about"; }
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
image_a_x=$((cx + 12 + 200 + 15))
image_a_y=$((cy + 450 + 175 + 13))
for ((pair = 0; pair < 108; pair++)); do
    xdotool mousemove "$image_a_x" "$image_a_y" click 1 key Return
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
kolt_status >"$work/status"
status=$(cat "$work/status")
[ "$status" -eq 0 ] || fail "the program ended with status $status"
wait_for 5 "the panel to come back" viewable "$panel"
pass "window closed, panel back"

# --- stopped by a signal ----------------------------------------------------------

start_kolt sigterm
wait_for 5 "the panel to be hidden" unmapped "$panel"
kill -TERM "$kolt_pid"
wait_for 10 "the program to end on SIGTERM" kolt_gone
kolt_status >"$work/status"
wait_for 5 "the panel to come back after SIGTERM" viewable "$panel"
pass "SIGTERM closes the window, panel back"

start_kolt sigkill
wait_for 5 "the panel to be hidden" unmapped "$panel"
kill -KILL "$kolt_pid"
wait_for 10 "the program to die on SIGKILL" kolt_gone
kolt_status >"$work/status"
# Everything the program asked of the server is done once its connection
# is gone; a round trip of our own makes sure the server got that far.
xprop -root _NET_SUPPORTING_WM_CHECK >/dev/null
unmapped "$panel" || fail "panel came back after SIGKILL"
pass "SIGKILL leaves the panel hidden"

echo "PASS"
