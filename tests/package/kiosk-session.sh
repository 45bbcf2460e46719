#!/usr/bin/env bash
# The "KOLT kiosk" session as the package installs it, on desktops of the
# test's own, driven by real input (XTest via xdotool) and watched from
# outside.
#
#   kiosk-session.sh wm stock [KOLT]
#                                openbox's own configuration with the program:
#                                every way out in the table below works (the
#                                control: each check can see its escape)
#   kiosk-session.sh wm kiosk [RC_XML KOLT]
#                                the kiosk's rc.xml with the program: none works
#                                but the program's own "Свернуть", which the
#                                window manager cannot refuse
#   kiosk-session.sh session     the installed session script: no way out
#                                works, "Свернуть" is undone, Alt+Space reaches
#                                "О программе", an examination, the program
#                                closed, killed and crashed comes back, and
#                                only Ctrl+Alt+Shift+End ends the session
#
# By default the installed files; CTest gives the build tree's rc.xml and
# program instead. Every process started here is ended here, whatever the
# outcome; the session's configuration file is put back as it was.
set -euo pipefail

mode=${1:?mode: wm stock, wm kiosk or session}
config=${2:-}
kolt=/usr/bin/kolt
session=/usr/libexec/kolt/kolt-kiosk-session
kiosk_rc=/usr/share/kolt/openbox/rc.xml
conf=/etc/kolt/kolt.conf
case "$mode $config" in
    "wm stock") kolt=${3:-$kolt}; needed=("$kolt") ;;
    "wm kiosk") kiosk_rc=${3:-$kiosk_rc} kolt=${4:-$kolt}; needed=("$kolt" "$kiosk_rc") ;;
    *) needed=("$kolt" "$session" "$kiosk_rc" "$conf") ;;
esac

# shellcheck source-path=SCRIPTDIR source=../DesktopSession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../DesktopSession.sh"

for file in "${needed[@]}"; do
    [ -e "$file" ] || fail "$file is not there"
done

desktop_session 0
# The crash below is a signal, not a fault to keep a core of.
ulimit -c 0

# --- what the desktop shows -------------------------------------------------------

root_property() { xprop -root "$1" 2>/dev/null | sed -n 's/^[^=]*= *//p'; }
window_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
maximised() { window_state "$1" | grep -q _NET_WM_STATE_MAXIMIZED_HORZ && window_state "$1" | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }

# The viewable top-level windows, to tell what an input made appear.
viewable_windows() {
    local w
    for w in $(xwininfo -root -children 2>/dev/null | grep -o '^ *0x[0-9a-f]*'); do
        if viewable "$w"; then echo "$w"; fi
    done | sort
}
# (Kept as it is for a second try of the same input.)
note_windows() { [ -n "${keep_windows:-}" ] || viewable_windows >"$work/windows-before"; }
# A window appeared that is not the program's own: a menu of the window
# manager, its window-cycling popup, anything it started.
foreign_window_appeared() {
    local w
    for w in $(comm -13 "$work/windows-before" <(viewable_windows)); do
        xprop -id "$w" WM_CLASS 2>/dev/null | grep -q '"kolt"' || return 0
    done
    return 1
}

# The program's main window, in kolt_window, for the program kolt_pid.
find_kolt_window() {
    local window
    kolt_window=
    for window in $(xdotool search --onlyvisible --pid "$kolt_pid" 2>/dev/null); do
        if xprop -id "$window" WM_NAME 2>/dev/null | grep -q 'KOLT - '; then
            kolt_window=$window
            return 0
        fi
    done
    return 1
}
restart_program() {
    kill -TERM "$kolt_pid"
    wait_for 10 "the program to end" kolt_gone
    kolt_reap
    start_kolt again
    wait_for 5 "the window maximised" maximised "$kolt_window"
}
program_left() { ! viewable "$kolt_window" || iconic "$kolt_window"; }
title_bar_y() { local y; read -r _ y _ _ < <(client_geometry "$kolt_window"); echo $((y > 9 ? y - 9 : 0)); }

# --- the ways out, as a table ---------------------------------------------------------
# Each row: NAME | the input | whether the subject got out | what puts the
# desktop back for the next row where the way out worked | (after_) where
# it did not. (Escape must reach the program only to close its own menu:
# on the blank window it would close the program.)

escape_show_desktop() { xdotool key super+d; }
escaped_show_desktop() { [ "$(root_property _NET_SHOWING_DESKTOP)" = 1 ] || program_left; }
undo_show_desktop() { xdotool key super+d; }

escape_other_desktop() { xdotool key ctrl+alt+Left ctrl+alt+Up ctrl+alt+Down ctrl+alt+Right; }
escaped_other_desktop() { [ "$(root_property _NET_CURRENT_DESKTOP)" != 0 ] || program_left; }
undo_other_desktop() { xdotool key ctrl+alt+Left ctrl+alt+Up; }

escape_super_desktop() { xdotool key super+F2; }
escaped_super_desktop() { escaped_other_desktop; }
undo_super_desktop() { xdotool key super+F1; }

escape_window_cycling() { note_windows; xdotool keydown alt key Tab; }
escaped_window_cycling() { foreign_window_appeared; }
undo_window_cycling() { xdotool keyup alt; }
after_window_cycling() { xdotool keyup alt; }

escape_window_menu_key() { note_windows; xdotool key alt+space; }
escaped_window_menu_key() { foreign_window_appeared; }
undo_window_menu_key() { xdotool key Escape; }
# Where the program gets Alt+Space it opens its own menu: closed again.
after_window_menu_key() { xdotool key Escape; }

# Menus are asked for by the press; the button is held while the test
# looks, since a release over a menu's first item would choose it.
escape_window_menu_mouse() { note_windows; xdotool mousemove 600 "$(title_bar_y)" mousedown 3; }
escaped_window_menu_mouse() { foreign_window_appeared; }
undo_window_menu_mouse() { xdotool key Escape mouseup 3; }
after_window_menu_mouse() { xdotool mouseup 3; }

escape_title_double_click() { xdotool mousemove 600 "$(title_bar_y)" click --repeat 2 --delay 80 1; }
escaped_title_double_click() { ! maximised "$kolt_window"; }
# Un-maximised, the title bar may be off the screen: a new program instead.
undo_title_double_click() { restart_program; }

# The program's own window menu offers "Свернуть" (second item). (Under
# openbox's own configuration Alt+Space opens openbox's menu instead.)
escape_minimise_item() {
    note_windows
    xdotool key alt+space
    menu_shown() { comm -13 "$work/windows-before" <(viewable_windows) | grep -q .; }
    wait_for 5 "a window menu" menu_shown
    xdotool key Down Down Return
}
escaped_minimise_item() { program_left; }
undo_minimise_item() { xdotool windowactivate "$kolt_window"; wait_for 5 "the window back" viewable "$kolt_window"; }

# With no program window: the desktop itself.
escape_root_menu() { note_windows; xdotool mousemove 500 400 mousedown 3; }
escaped_root_menu() { foreign_window_appeared; }
undo_root_menu() { xdotool key Escape mouseup 3; }
after_root_menu() { xdotool mouseup 3; }

escape_root_list_menu() { note_windows; xdotool mousemove 500 400 mousedown 2; }
escaped_root_list_menu() { foreign_window_appeared; }
undo_root_list_menu() { xdotool key Escape mouseup 2; }
after_root_list_menu() { xdotool mouseup 2; }

escape_root_wheel() { xdotool mousemove 500 400 click 5 click 5; }
escaped_root_wheel() { [ "$(root_property _NET_CURRENT_DESKTOP)" != 0 ]; }
undo_root_wheel() { xdotool mousemove 500 400 click 4 click 4; }

desktop_rows=(root_menu root_list_menu root_wheel)
window_rows=(show_desktop other_desktop super_desktop window_cycling window_menu_key window_menu_mouse
             title_double_click minimise_item)

# seen_within SECONDS COMMAND...: whether COMMAND succeeds within the time.
seen_within() {
    local deadline=$(($(date +%s%N) + $1 * 1000000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# try_escape ROW EXPECT: EXPECT "out" (the way out must work) or "none".
# A way out that must not work is watched for a second.
try_escape() {
    local row=$1 expect=$2 got=none
    "escape_$row"
    if [ "$expect" = out ]; then
        # A second try where the first went unseen: under load openbox may
        # take a first press before it is listening.
        if ! seen_within 3 "escaped_$row"; then
            if declare -F "after_$row" >/dev/null; then "after_$row"; fi
            keep_windows=1 "escape_$row"
        fi
        wait_for 5 "$row to take the subject out" "escaped_$row"
        got=out
    else
        local deadline=$(($(date +%s%N) + 1000000000))
        while [ "$(date +%s%N)" -lt "$deadline" ]; do
            if "escaped_$row"; then got=out; break; fi
            sleep 0.05
        done
    fi
    # Put back what the way out did, or what the input did where it got
    # nowhere (the program's own menu open, Alt held down).
    if [ "$got" = out ]; then
        "undo_$row"
    elif declare -F "after_$row" >/dev/null; then
        "after_$row"
    fi
    [ "$got" = "$expect" ] || fail "$row: expected '$expect', got '$got'"
    pass "$row: $got"
}

# --- the window manager alone ----------------------------------------------------

start_openbox() {
    openbox --config-file "$1" --sm-disable >"$work/logs/openbox" 2>&1 &
    pids+=($!)
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_for 10 "openbox" wm_running
}

if [ "$mode" = wm ]; then
    case $config in
        stock) rc=/etc/xdg/openbox/rc.xml expect=out ;;
        kiosk) rc=$kiosk_rc expect=none ;;
        *) fail "wm: stock or kiosk" ;;
    esac
    start_xvfb 1024x768
    start_openbox "$rc"
    pass "openbox with $rc on $DISPLAY"
    # The program framed and maximised: openbox is past its start-up and
    # answering, so an input it would act on is not left waiting.
    start_kolt "wm-$config"
    managed() { xprop -id "$kolt_window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }
    wait_for 10 "openbox to frame the window" managed
    wait_for 5 "the window maximised" maximised "$kolt_window"
    for row in "${window_rows[@]}"; do
        if [ "$row" = minimise_item ]; then
            # The program's menu, which openbox's own configuration keeps
            # from Alt+Space; under the kiosk's, the program's own request
            # to be iconified, which no openbox setting refuses.
            [ "$config" = stock ] && continue
            try_escape "$row" out
        else
            try_escape "$row" "$expect"
        fi
    done
    # Then the bare desktop.
    kill -TERM "$kolt_pid"
    wait_for 10 "the program to end" kolt_gone
    kolt_reap
    for row in "${desktop_rows[@]}"; do try_escape "$row" "$expect"; done
    echo "PASS"
    exit 0
fi

[ "$mode" = session ] || fail "unknown mode $mode"

# --- the session ----------------------------------------------------------------------

# The session reads the program's options from the installed file: results
# into the session user's home, put back as it was on the way out.
cp -p "$conf" "$work/kolt.conf.saved"
restore_conf() { cp -p "$work/kolt.conf.saved" "$conf"; }
# desktop_cleanup takes the script's status from $?: handed on as it was.
trap 'status=$?; set +e; restore_conf; (exit $status); desktop_cleanup' EXIT
results=$HOME/kolt-results
cat >"$conf" <<CONF
# written by the test
results = ~/kolt-results
options =
CONF

start_xvfb 1024x768
# English only: kolt adds the Russian layout when registration begins,
# compiling a new keymap, which must keep the session's options.
setxkbmap -layout us || fail "setxkbmap"
# What a greeter's window manager may leave on the server.
xprop -root -f _NET_NUMBER_OF_DESKTOPS 32c -set _NET_NUMBER_OF_DESKTOPS 4
# A key that switches to a text console (Ctrl+Alt+F1 on Xorg).
console_keys() { xkbcomp -xkb "$DISPLAY" - 2>/dev/null | grep 'symbols\[Group1\].*XF86Switch_VT_' || true; }
[ -n "$(console_keys)" ] || fail "the test server's keymap switches no console to start with"

"$session" >"$work/logs/session" 2>&1 &
session_pid=$!
pids+=("$session_pid")

# child_named PARENT NAME: the process id of a child of PARENT whose command
# (as the kernel names it, at most 15 characters) is NAME. Found among the
# children of a process this test started, never by name alone.
child_named() {
    local stat pid comm ppid
    for stat in /proc/[0-9]*/stat; do
        read -r pid comm _ ppid _ <"$stat" 2>/dev/null || continue
        if [ "$ppid" = "$1" ] && [ "$comm" = "($2)" ]; then
            echo "$pid"
            return 0
        fi
    done
    return 1
}

# The program the session runs now, with its window.
session_kolt() {
    kolt_pid=$(child_named "$session_pid" kolt || true)
    [ -n "$kolt_pid" ] && find_kolt_window && maximised "$kolt_window"
}
# A program started after the one in $1.
kolt_replaced() { session_kolt && [ "$kolt_pid" != "$1" ]; }
wait_for 20 "the session's program" session_kolt
pass "session on $DISPLAY: kolt $kolt_pid, window maximised"

[ "$(root_property _NET_NUMBER_OF_DESKTOPS)" = 1 ] || fail "desktops: $(root_property _NET_NUMBER_OF_DESKTOPS)"
pass "one desktop, whatever was left on the server"
[ -z "$(console_keys)" ] || fail "the keymap still switches to consoles: $(console_keys | head -n 1)"
pass "no console switching or server zapping in the keymap"
cmdline=$(tr '\0' ' ' <"/proc/$kolt_pid/cmdline")
[ "$cmdline" = "$kolt --results $results " ] || fail "the program's command line: $cmdline"
pass "options from $conf: $cmdline"

# Every way out, with the session's own configuration and guard.
for row in "${window_rows[@]}"; do
    if [ "$row" = minimise_item ]; then
        escape_minimise_item
        back() { viewable "$kolt_window" && ! iconic "$kolt_window" && maximised "$kolt_window"; }
        wait_for 5 "the minimised window back" back
        pass "minimise_item: the window is back at once"
    else
        try_escape "$row" none
    fi
done

# The operator's path by the keyboard, and a short examination.
about=
xdotool key alt+space
wait_for 5 "the program's window menu" find_menu
xdotool key Up Return
wait_for 5 "the About box" find_about
pass "Alt+Space, Up, Enter: \"О программе\", the About box"
xdotool key Return
wait_for 5 "the About box to close" about_closed

read -r cx cy _ _ < <(client_geometry "$kolt_window")
xdotool key 4 5 6
xdotool mousemove $((cx + 303 + 16 + 150)) $((cy + 296 + 28 + 14)) click 1
xdotool key Cyrillic_shorti Cyrillic_a
xdotool key Return
wait_for 5 "the pointer at (510, 660)" pointer_at 510 660
pass "registration accepted"
xprop -root _XKB_RULES_NAMES | grep -q '"us,ru"' || fail "kolt added no Russian layout: $(xprop -root _XKB_RULES_NAMES)"
[ -z "$(console_keys)" ] || fail "the keymap with the Russian layout switches to consoles again"
pass "Russian layout added by kolt, still no console keys"
# Quick clicks on one spot make a double-click, which is one click: each
# pair's click lands 14 px from the one before.
image_a_x=$((cx + 12 + 200 + 8))
image_a_y=$((cy + 450 + 175 + 13))
for pair in 0 1 2 3; do
    xdotool mousemove "$((image_a_x + pair % 2 * 14))" "$image_a_y" click 1 key Return
done
pass "try-out and three pairs answered"

# The answers are in the results folder.
rows_written() { find "$results" -name '*.tsv' -exec cat {} + 2>/dev/null | grep -c . | awk '{ exit !($1 >= 4) }'; }
wait_for 10 "three rows in $results" rows_written
pass "results written into $results"

# Closed by the operator, killed, crashed: each time a new one comes.
previous=$kolt_pid
xdotool key alt+F4
wait_for 20 "a new program after Alt+F4" kolt_replaced "$previous"
pass "closed with Alt+F4: kolt $kolt_pid in its place"
for signal in KILL SEGV; do
    previous=$kolt_pid
    kill -"$signal" "$kolt_pid"
    wait_for 20 "a new program after SIG$signal" kolt_replaced "$previous"
    pass "SIG$signal: kolt $kolt_pid in its place"
done
fills_screen || fail "the new program's window does not fill the screen"
pass "the new program's window fills the screen again"

# Nothing above ended the session; the operator's keys do.
kill -0 "$session_pid" 2>/dev/null || fail "the session ended before the operator's keys"
last_kolt=$kolt_pid
wm_pid=$(child_named "$session_pid" openbox)
guard_pid=$(child_named "$session_pid" kolt-kiosk-guar)
spy_pid=$(child_named "$guard_pid" xprop)
xdotool key ctrl+alt+shift+End
session_gone() { ! kill -0 "$session_pid" 2>/dev/null; }
wait_for 15 "the session to end" session_gone
session_status=0
wait "$session_pid" || session_status=$?
[ "$session_status" -eq 0 ] || fail "the session ended with status $session_status"
kill -0 "$last_kolt" 2>/dev/null && fail "kolt outlived the session"
kill -0 "$wm_pid" 2>/dev/null && fail "openbox outlived the session"
# The guard's window watcher gets its signal last: a moment to go.
guard_gone() { ! kill -0 "$guard_pid" 2>/dev/null && ! kill -0 "$spy_pid" 2>/dev/null; }
wait_for 5 "the guard and its watcher to end" guard_gone
pass "Ctrl+Alt+Shift+End ends the session (status 0), kolt, openbox and the guard gone"

# The display manager ending the session (logging out, shutting down): the
# program is closed and everything of the session ends.
"$session" >"$work/logs/session-2" 2>&1 &
session_pid=$!
pids+=("$session_pid")
wait_for 20 "the session's program" session_kolt
last_kolt=$kolt_pid
wm_pid=$(child_named "$session_pid" openbox)
kill -TERM "$session_pid"
wait_for 15 "the session to end on SIGTERM" session_gone
kolt_gone_now() { ! kill -0 "$last_kolt" 2>/dev/null && ! kill -0 "$wm_pid" 2>/dev/null; }
wait_for 5 "kolt and openbox to end with the session" kolt_gone_now
pass "SIGTERM to the session ends it, kolt and openbox with it"
echo "PASS"
