#!/usr/bin/env bash
# The program on a desktop that lacks something or has something unusual,
# watched from outside with the desktop's own tools, as the end-to-end test
# watches the normal one (tests/e2e/kolt_e2e.sh).
#
#   odd-desktop.sh CASE KOLT [XKB_PROBE]
#
# CASE: no-wm, no-panel, two-panels, panel-restart, no-sound, sound-later,
# no-ru-layout, screen-800x600, screen-1280x1024, screen-1920x1080, no-display.
# Every process started here is ended here, whatever the outcome.
set -euo pipefail

case=$1 kolt=$2 probe=${3:-}

# shellcheck source-path=SCRIPTDIR source=../../DesktopSession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../DesktopSession.sh"

fail() {
    echo "FAIL ($case): $*" >&2
    [ -n "${KOLT_ODD_SHOT:-}" ] && command -v import >/dev/null && import -window root "$KOLT_ODD_SHOT"
    exit 1
}

desktop_session "${KOLT_ODD_LEAKS:-0}"
unset QT_QPA_PLATFORM

# --- the desktop's parts ------------------------------------------------------------

# start_x WIDTHxHEIGHT [LAYOUTS]: the X server, its keymap us,ru unless told.
start_x() {
    start_xvfb "$1"
    setxkbmap -layout "${2:-us,ru}" || fail "setxkbmap"
}

# --- the program --------------------------------------------------------------

# Waits for the program to end and checks it ended by itself, with status 0.
kolt_ends_cleanly() {
    wait_for 10 "the program to end" kolt_gone
    kolt_reap
    [ "$kolt_exit" -eq 0 ] || fail "the program ended with status $kolt_exit"
}

# The keyboard goes to the window under the pointer when no window manager
# gives it to one, so the pointer goes there first.
focus_kolt() {
    read -r cx cy _ _ < <(client_geometry "$kolt_window")
    xdotool mousemove $((cx + 500)) $((cy + 300))
    wait_for 5 "the pointer on the window" pointer_at $((cx + 500)) $((cy + 300))
}

# The operator's way in: a right-click opens the window's menu (window
# managers keep Alt+Space for their own), its last item is "О программе",
# and OK in the About box confirms it.
begin_registration() {
    focus_kolt
    local tries menu mx my mw mh
    menu_window() {
        local w
        for w in $(xdotool search --onlyvisible --pid "$kolt_pid" 2>/dev/null); do
            [ "$w" = "$kolt_window" ] && continue
            xprop -id "$w" WM_NAME 2>/dev/null | grep -q '"About"' && continue
            menu=$w
            return 0
        done
        return 1
    }
    # The first click may only give the window the pointer.
    for ((tries = 0; tries < 50; tries++)); do
        [ $((tries % 10)) -eq 0 ] && xdotool click 3
        menu_window && break
        sleep 0.05
    done
    menu_window || fail "the window's menu did not open"
    read -r mx my mw mh < <(client_geometry "$menu")
    xdotool mousemove $((mx + mw / 2)) $((my + mh - 10)) click 1
    about=
    find_about() {
        local w
        for w in $(xdotool search --onlyvisible --pid "$kolt_pid" 2>/dev/null); do
            [ "$w" != "$kolt_window" ] && xprop -id "$w" WM_NAME 2>/dev/null | grep -q '= "About"$' && about=$w && return 0
        done
        return 1
    }
    wait_for 5 "the About box" find_about
    # The box is centred once shown; a click before it got there would land
    # on the main window. OK is at (111, 196), 75 x 25, in the box.
    local ax ay aw ah
    about_centred() {
        read -r ax ay aw ah < <(client_geometry "$about")
        [ $((2 * ax + aw - screen_w)) -ge -16 ] && [ $((2 * ax + aw - screen_w)) -le 16 ]
    }
    wait_for 5 "the About box centred" about_centred
    xdotool mousemove $((ax + 111 + 37)) $((ay + 196 + 12)) click 1
    wait_for 5 "the About box to close" about_closed
}

# Code "1", surname "x", the default birth date, Enter.
register() {
    focus_kolt
    xdotool key 1 Tab x Return
    wait_for 5 "the pointer at (510, 660)" pointer_at "$1" "$2"
}

# The try-out pair and all 108 pairs: tick A, Enter.
answer_all() {
    read -r cx cy _ _ < <(client_geometry "$kolt_window")
    local ax=$((cx + 12 + 200 + 8)) ay=$((cy + 450 + 175 + 13)) pair
    # Quick clicks on one spot make a double-click, which is one click: each
    # pair's click lands 14 px from the one before.
    for ((pair = 0; pair <= 108; pair++)); do
        xdotool mousemove "$((ax + pair % 2 * 14))" "$ay" click 1 key Return
    done
    wait_for 10 "the finish page (pointer at (0, 0))" pointer_at 0 0
}

close_by_escape() {
    focus_kolt
    xdotool key Escape
    kolt_ends_cleanly
}

# --- the cases ------------------------------------------------------------------

case $case in
no-wm)
    start_x 1024x768
    start_panel bar bottom
    start_kolt no-wm
    wait_for 5 "the panel to be hidden" unmapped "$panel_bar"
    wait_for 5 "the window to fill the screen" fills_screen
    pass "without a window manager: window fills the screen, panel hidden"
    begin_registration
    register 510 660
    pass "registration by keyboard without a window manager"
    kill -TERM "$kolt_pid"
    kolt_ends_cleanly
    wait_for 5 "the panel to come back" viewable "$panel_bar"
    pass "SIGTERM: program ended with 0, panel back"
    ;;
no-panel)
    start_x 1024x768
    start_wm
    start_kolt no-panel
    wait_for 5 "the window to fill the screen" fills_screen
    begin_registration
    register 510 660
    xdotool key alt+F4
    kolt_ends_cleanly
    pass "without a panel: runs, registers, closes with 0"
    ;;
two-panels)
    start_x 1024x768
    start_wm
    start_panel top top
    start_panel bottom bottom
    start_kolt two-panels
    wait_for 5 "both panels hidden" all_unmapped "$panel_top" "$panel_bottom"
    pass "both panels hidden"
    close_by_escape
    wait_for 5 "both panels back" all_viewable "$panel_top" "$panel_bottom"
    pass "both panels back after Escape"
    ;;
panel-restart)
    start_x 1024x768
    start_wm
    start_panel old bottom
    start_kolt panel-restart
    wait_for 5 "the panel to be hidden" unmapped "$panel_old"
    kill "$panel_pid_old"
    wait "$panel_pid_old" 2>/dev/null || true
    # The new panel maps itself; the program must take it off screen again.
    tint2 -c "$work/tint2-old" >"$work/logs/tint2-new" 2>&1 &
    pids+=($!)
    new_pid=$!
    new_panel=
    find_new() {
        local window
        for window in $(xdotool search --pid "$new_pid" --class tint2 2>/dev/null); do
            xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DOCK || continue
            new_panel=$window
            return 0
        done
        return 1
    }
    wait_for 20 "the restarted panel's window" find_new
    # Give it the time to map itself; then it must be off screen.
    stays_hidden() {
        local i
        for ((i = 0; i < 20; i++)); do
            unmapped "$new_panel" || return 1
            sleep 0.05
        done
    }
    wait_for 10 "the restarted panel to be hidden" stays_hidden
    pass "a panel restarted while the program runs is hidden too"
    close_by_escape
    wait_for 5 "the restarted panel to come back" viewable "$new_panel"
    pass "the restarted panel is back after closing"
    ;;
no-sound)
    start_x 1024x768
    start_wm
    start_kolt no-sound
    begin_registration
    register 510 660
    answer_all
    pass "without a sound server: whole examination, finish page"
    xdotool key alt+F4
    kolt_ends_cleanly
    pass "closed with 0"
    ;;
sound-later)
    start_x 1024x768
    start_wm
    start_kolt sound-later
    start_pulse
    start_bytes=$(recorded_bytes)
    begin_registration
    register 510 660
    answer_all
    # Qt's sound output binds to the server it finds at start-up and does
    # not look again: the chime is skipped, as any sound that cannot play.
    heard=skipped
    for ((i = 0; i < 40; i++)); do
        sound_since "$start_bytes" && heard=played && break
        sleep 0.05
    done
    pass "a sound server that starts after the program: whole examination, finish chime $heard"
    xdotool key alt+F4
    kolt_ends_cleanly
    ;;
no-ru-layout)
    [ -x "$probe" ] || fail "needs the keyboard probe"
    start_x 1024x768 us
    start_wm
    start_kolt no-ru-layout
    wait_for 5 "the English keyboard" keyboard_is "group=0 layout=us key=q"
    begin_registration
    # Loaded when needed, as the layout switch on the original system does.
    russian() { "$probe" | grep -q 'layout=ru key=Cyrillic_shorti'; }
    wait_for 5 "the Russian keyboard" russian
    register 510 660
    pass "a keymap without a Russian layout gets one: $("$probe"), registration works"
    xdotool key alt+F4
    kolt_ends_cleanly
    ;;
screen-800x600)
    start_x 800x600
    start_wm
    start_panel bar bottom
    start_kolt small
    wait_for 5 "the window to fill the screen" fills_screen
    wait_for 5 "the pointer at (0, 0)" pointer_at 0 0
    begin_registration
    # (510, 660) lies below the screen: the pointer stops at its edge.
    register 510 599
    pass "800 x 600: fills the screen, pointer at the edge below (510, 660)"
    xdotool key alt+F4
    kolt_ends_cleanly
    wait_for 5 "the panel to come back" viewable "$panel_bar"
    ;;
screen-1280x1024 | screen-1920x1080)
    start_x "${case#screen-}"
    start_wm
    start_panel bar bottom
    start_kolt large
    wait_for 5 "the window to fill the screen" fills_screen
    wait_for 5 "the pointer at (0, 0)" pointer_at 0 0
    begin_registration
    register 510 660
    answer_all
    pass "${case#screen-}: fills the screen, pointer at (510, 660), whole examination"
    xdotool key alt+F4
    kolt_ends_cleanly
    wait_for 5 "the panel to come back" viewable "$panel_bar"
    ;;
no-display)
    for display in "" ":$((RANDOM % 1000 + 5000))"; do
        status=0
        if [ -z "$display" ]; then
            env -u DISPLAY timeout 20 "$kolt" >"$work/logs/kolt-nodisplay" 2>&1 || status=$?
        else
            DISPLAY=$display timeout 20 "$kolt" >"$work/logs/kolt-nodisplay" 2>&1 || status=$?
        fi
        [ "$status" -ne 0 ] || fail "DISPLAY='$display': exit status 0"
        [ "$status" -lt 124 ] || fail "DISPLAY='$display': exit status $status (crash or hang)"
        grep -q 'cannot start without a display' "$work/logs/kolt-nodisplay" ||
            fail "DISPLAY='$display': no message about the display"
        pass "DISPLAY='$display': status $status, $(grep -m1 'cannot start' "$work/logs/kolt-nodisplay" | cut -c1-60)"
    done
    ;;
*)
    fail "unknown case"
    ;;
esac
echo PASS
