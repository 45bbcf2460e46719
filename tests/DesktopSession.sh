# shellcheck shell=bash
# The desktop the tests that run the program from outside put together for
# themselves (tests/e2e/kolt_e2e.sh, tests/reliability/desktop/odd-desktop.sh):
# its parts started and ended, and what is asked of it.
#
# Sourcing this file only defines functions (with those of
# scripts/lib/xvfb.sh, which starts and ends the X server and openbox). The
# script that sources it sets kolt (the program) and probe (the keyboard
# probe) where it uses them, may define a fail MESSAGE of its own after
# sourcing (this file's reports and exits non-zero), and calls
# desktop_session before anything else.

# desktop_session LEAKS: a private folder ($work) and environment for the
# run; every process put in pids, and the program ($kolt_pid), ends on exit,
# whatever the outcome. LEAKS (0 or 1) turns the sanitizer's leak check on.
# shellcheck source=../scripts/lib/xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/xvfb.sh"

desktop_session() {
    work=$(mktemp -d)
    chmod 700 "$work"
    pids=()
    kolt_pid=
    kolt_window=
    trap desktop_cleanup EXIT
    trap 'exit 130' INT TERM

    mkdir -p "$work/home" "$work/run" "$work/pulse" "$work/logs"
    chmod 700 "$work/run" "$work/pulse"
    export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
    export PULSE_RUNTIME_PATH=$work/pulse PULSE_SERVER=unix:$work/pulse/native
    unset WAYLAND_DISPLAY
    # A bus address with nothing behind it: no client may launch a session
    # bus that would outlive the test.
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
    export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=$1
}

desktop_cleanup() {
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
    wm_stop
    xvfb_stop
    if [ "$status" -ne 0 ] && [ -d "$work/logs" ]; then
        for log in "$work"/logs/*; do
            echo "--- $(basename "$log")"
            tail -n 20 "$log"
        done
    fi
    rm -rf "$work"
    exit "$status"
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
pass() { echo "ok: $*"; }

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

# --- the desktop's parts ------------------------------------------------------

# start_xvfb WIDTHxHEIGHT: an X server of that size, in DISPLAY; the size in
# screen_w and screen_h.
start_xvfb() {
    screen_w=${1%x*} screen_h=${1#*x}
    xvfb_log=$work/logs/xvfb xvfb_start "$1" -noreset || fail "Xvfb did not start"
}

start_wm() {
    wm_log=$work/logs/openbox wm_start || fail "openbox did not start"
}

# The subject's desktop: the designed 1024 x 768 screen under openbox, with
# the two keyboard layouts the program switches between.
start_subject_desktop() {
    start_xvfb 1024x768
    start_wm
    setxkbmap -layout us,ru || fail "setxkbmap"
}

map_state() { xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: //p'; }
viewable() { [ "$(map_state "$1")" = IsViewable ]; }
unmapped() { [ "$(map_state "$1")" != IsViewable ]; }
all_viewable() { local w; for w in "$@"; do viewable "$w" || return 1; done; }
all_unmapped() { local w; for w in "$@"; do unmapped "$w" || return 1; done; }

# start_panel NAME top|bottom: a tint2 panel, configured in $work/tint2-NAME;
# its window id lands in panel_NAME, its process id in panel_pid_NAME.
start_panel() {
    local name=$1 position=$2
    cat >"$work/tint2-$name" <<RC
panel_items = TC
panel_size = 100% 30
panel_position = $position center horizontal
panel_dock = 0
wm_menu = 0
strut_policy = follow_size
autohide = 0
time1_format = %H:%M
RC
    tint2 -c "$work/tint2-$name" >"$work/logs/tint2-$name" 2>&1 &
    local pid=$!
    pids+=("$pid")
    eval "panel_pid_$name=$pid"
    find_panel() {
        local window
        for window in $(xdotool search --pid "$pid" --class tint2 2>/dev/null); do
            if xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DOCK &&
                viewable "$window"; then
                eval "panel_$name=$window"
                return 0
            fi
        done
        return 1
    }
    wait_for 20 "the $name panel" find_panel
}

# A PulseAudio server with a null sink, whose sound is recorded from then on
# into $work/sound.raw (22050 Hz, mono, 16 bits).
start_pulse() {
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
}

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
# Sound louder than silence recorded from byte $1 on.
sound_since() { awk -v a="$(rms "$1")" 'BEGIN { exit !(a > 0.02) }'; }

# --- the program ----------------------------------------------------------------

# start_kolt NAME [ARGUMENTS...]: the program, its output in
# $work/logs/kolt-NAME, its process in kolt_pid; waits for its main window,
# kolt_window.
start_kolt() {
    "$kolt" "${@:2}" >"$work/logs/kolt-$1" 2>&1 &
    kolt_pid=$!
    kolt_window=
    find_window() {
        local window
        for window in $(xdotool search --onlyvisible --pid "$kolt_pid" 2>/dev/null); do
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
# Collects the ended program's exit status into kolt_exit.
kolt_reap() {
    kolt_exit=0
    wait "$kolt_pid" || kolt_exit=$?
    kolt_pid=
}

# --- what the desktop shows -------------------------------------------------------

pointer_at() {
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    [ "$X" = "$1" ] && [ "$Y" = "$2" ]
}

# Geometry of a window as "x y width height" of its client area.
client_geometry() {
    xwininfo -id "$1" | awk '
        /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /^ *Width:/ { w = $NF } /^ *Height:/ { h = $NF }
        END { print x, y, w, h }'
}
# The main window with its frame covers the whole screen.
fills_screen() {
    local x y w h left=0 right=0 top=0 bottom=0 extents
    read -r x y w h < <(client_geometry "$kolt_window")
    extents=$(xprop -id "$kolt_window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
    [ -n "$extents" ] && read -r left right top bottom <<<"$extents"
    [ $((x - left)) -eq 0 ] && [ $((y - top)) -eq 0 ] &&
        [ $((w + left + right)) -eq "$screen_w" ] && [ $((h + top + bottom)) -eq "$screen_h" ]
}

keyboard() { "$probe"; }
keyboard_is() { [ "$(keyboard)" = "$1" ]; }

# --- the program's windows -----------------------------------------------------

# find_menu: the window's menu (the program's own system menu) is open; its
# geometry WxH+X+Y in menu.
find_menu() {
    local line
    line=$(xwininfo -root -children | grep '"kolt": ("kolt" "kolt")' | head -n 1) || return 1
    [ -n "$line" ] || return 1
    menu=$(grep -o '[0-9]*x[0-9]*+[0-9]*+[0-9]*' <<<"$line" | head -n 1)
}

# open_menu [X]: a right click X pixels (500 unless given) into the window
# whose client area starts at cx, cy; false when no menu opened within 2 s.
open_menu() {
    local x=$((cx + ${1:-500})) y=$((cy + 300))
    xdotool mousemove "$x" "$y"
    wait_for 5 "the pointer on the window" pointer_at "$x" "$y"
    xdotool click 3
    local deadline=$(($(date +%s%N) + 2000000000))
    until find_menu; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# find_about: the program's About box is shown; its window in about.
find_about() {
    about=$(xdotool search --all --onlyvisible --pid "$kolt_pid" --name '^About$' 2>/dev/null | head -n 1)
    [ -n "$about" ]
}
about_closed() { ! viewable "$about"; }

# error_box_name: the pattern xdotool finds the program's error box by, its
# caption being the application title (KOLT_APPLICATION_TITLE, which CTest
# sets from the build).
error_box_name() {
    echo "^$(sed 's/[].[*^$\\]/\\&/g' <<<"${KOLT_APPLICATION_TITLE:?the application title, from CTest}")\$"
}

# find_error_box: the program's error box is shown; its window in error_box.
find_error_box() {
    error_box=$(xdotool search --all --onlyvisible --pid "$kolt_pid" --name "$(error_box_name)" 2>/dev/null | head -n 1)
    [ -n "$error_box" ]
}
no_error_box() { ! find_error_box; }
