#!/usr/bin/env bash
# Where the form library the windows were drawn for behaves otherwise than
# Qt, tried on a real desktop (Xvfb at 1024 x 768, openbox, an us,ru keymap)
# by real clicks and keys (XTest via xdotool), and watched from outside: the
# screen's pixels, the windows the server knows, the pointer.
#
#   form_library_e2e.sh KOLT SCREEN_PROBE
#
# A double-click on a choice box, Tab and the covered panel, a click on a
# box with a bad birth date behind, the greyed Continue, a key after the
# focus went to a parent, the focus kept over minimise and restore, a
# click outside the open calendar, the
# restored window, the field groups' captions,
# the About box's place and the ways to open the window's menu.
# Every process started here is ended here, whatever the outcome.
set -euo pipefail

kolt=$1
screen_probe=$2

# shellcheck source-path=SCRIPTDIR source=../DesktopSession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../DesktopSession.sh"


# KOLT_E2E_KEEP_GOING=1: every failed check is reported and the run goes
# on, to see all that a faulty build gets wrong; it fails at the end.
failures=0
if [ -n "${KOLT_E2E_KEEP_GOING:-}" ]; then
    fail() {
        echo "FAIL: $*" >&2
        failures=$((failures + 1))
    }
    reported=0
    pass() {
        if [ "$failures" -eq "$reported" ]; then echo "ok: $*"; else echo "not ok: $*"; fi
        reported=$failures
    }
    wait_for() {
        local seconds=$1 what=$2
        shift 2
        local deadline=$(($(date +%s%N) + seconds * 1000000000))
        until "$@"; do
            if [ "$(date +%s%N)" -ge "$deadline" ]; then
                fail "timed out ($seconds s) waiting for: $what"
                return 0
            fi
            sleep 0.05
        done
    }
fi

desktop_session 0
start_subject_desktop
pass "desktop on $DISPLAY"

# --- what the screen shows ------------------------------------------------------

# dark_in / maroon_in / green_in X Y W H: pixels of that kind in the rectangle.
probe_count() {
    local kind=$1 out
    shift
    out=$("$screen_probe" "$@")
    out=${out##*"$kind"=}
    echo "${out%% *}"
}
dark_in() { probe_count dark "$@"; }
maroon_in() { probe_count maroon "$@"; }
green_in() { probe_count green "$@"; }

# The client area's place: cx, cy.
where_is_kolt() { read -r cx cy _ _ < <(client_geometry "$kolt_window"); }

# The controls, by their places in the questionnaire panel.
box_a() { echo $((cx + 12 + 200)) $((cy + 450 + 175)) 30 26; }
box_b() { echo $((cx + 12 + 776)) $((cy + 450 + 175)) 30 26; }
continue_caption() { echo $((cx + 394 + 8)) $((cy + 680 + 5)) 206 20; }
# shellcheck disable=SC2046 # the rectangles are meant to split
ticked() { [ "$(green_in $("box_$1"))" -gt 10 ]; }
only_a() { ticked a && ! ticked b; }
# Continue has run: both boxes empty again.
boxes_empty() { ! ticked a && ! ticked b; }
# The questionnaire panel in front: the boxes' black outlines show.
# shellcheck disable=SC2046
questionnaire_shown() { [ "$(dark_in $(box_a))" -gt 10 ]; }
# shellcheck disable=SC2046
continue_grey() { [ "$(dark_in $(continue_caption))" -eq 0 ]; }
# shellcheck disable=SC2046
continue_black() { [ "$(dark_in $(continue_caption))" -gt 30 ]; }

# Clicks (xdotool click options after the box) on box a or b. Box A is
# clicked at two points in turn, further apart than a double-click reaches,
# so that two quick clicks one after the other are two clicks.
a_point=0
click_box() {
    local x=$((cx + 12 + 200 + 8)) y=$((cy + 450 + 175 + 13))
    if [ "$1" = a ]; then
        x=$((x + a_point * 14))
        a_point=$((1 - a_point))
    else
        x=$((cx + 12 + 776 + 15))
    fi
    xdotool mousemove "$x" "$y" click "${@:2}" 1
}

# --- the window's menu, the About box, the error box ------------------------------

menu=
no_menu() { ! find_menu; }
# A right-click on the bare panel at the window's left edge: nothing there
# takes the focus.
# The menu by a right click near the window's left edge.
open_menu_at_edge() {
    where_is_kolt
    open_menu 2 || open_menu 2 || fail "the window's menu did not open"
}
close_menu() {
    xdotool key Escape
    wait_for 5 "the menu to close" no_menu
}
# Everything sent before it has been handled once the menu is up.
settle() {
    open_menu_at_edge
    close_menu
}
# The menu's items from the bottom: О программе, Закрыть, Развернуть.
choose_from_bottom() {
    local i
    for ((i = 0; i < $1; i++)); do xdotool key Up; done
    xdotool key Return
    wait_for 5 "the menu to close" no_menu
}
choose_about() {
    local mw mh mx my
    IFS='x+' read -r mw mh mx my <<<"$menu"
    xdotool mousemove $((mx + mw / 2)) $((my + mh - 10)) click 1
    wait_for 5 "the About box" find_about
}

about=
confirm_about() {
    local ax ay
    read -r ax ay _ _ < <(client_geometry "$about")
    xdotool mousemove $((ax + 111 + 37)) $((ay + 196 + 12)) click 1
    wait_for 5 "the About box to close" about_closed
}

error_box=
error_boxes() { xdotool search --all --onlyvisible --pid "$kolt_pid" --name "$(error_box_name)" 2>/dev/null | wc -l; }
accept_error_box() {
    wait_for 5 "the error box" find_error_box
    [ "$(error_boxes)" -eq 1 ] || fail "$(error_boxes) error boxes at once"
    xdotool windowactivate --sync "$error_box" key Return
    wait_for 5 "the error box to close" no_error_box
}

# Keys go to the main window once the window manager has made it active.
kolt_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$kolt_window" ]; }

# --- the window's place -------------------------------------------------------------

frame_extents() {
    left=0 right=0 top=0 bottom=0
    local extents
    extents=$(xprop -id "$kolt_window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ',')
    [ -n "$extents" ] && read -r left right top bottom <<<"$extents"
    return 0
}
# The designed place: the window at (6, 87), its client area 1014 x 506.
at_designed_place() {
    local x y w h
    read -r x y w h < <(client_geometry "$kolt_window")
    frame_extents
    [ "$w" -eq 1014 ] && [ "$h" -eq 506 ] && [ $((x - left)) -eq 6 ] && [ $((y - top)) -eq 87 ]
}
fixed_size() {
    local hints
    hints=$(xprop -id "$kolt_window" WM_NORMAL_HINTS)
    grep -q 'minimum size: 1014 by 506' <<<"$hints" && grep -q 'maximum size: 1014 by 506' <<<"$hints"
}
free_size() { ! grep -q 'maximum size: 1014 by 506' <<<"$(xprop -id "$kolt_window" WM_NORMAL_HINTS)"; }

# ==== one run from the blank start to the restored window ===========================

start_kolt form-library
wait_for 5 "the window to fill the screen" fills_screen
where_is_kolt

# Enter at the blank start: registration begins, the hidden code field
# cannot take the focus, and the step that captions the field groups never
# runs.
wait_for 5 "the main window active" kolt_active
xdotool key Return
accept_error_box
pass "Enter at the blank start: one error box"

# The About box, four times: by a right-click, by the menu key, by
# Shift+F10 (openbox keeps Alt+Space for its own window menu), by a
# right-click again; closed by its close box (Alt+F4 to the window manager)
# but the last time. Centred each time, by its client area.
about_places=()
for way in right-click Menu shift+F10 right-click; do
    if [ "$way" = right-click ]; then
        open_menu_at_edge
    else
        wait_for 5 "the main window active" kolt_active
        xdotool key "$way"
        wait_for 5 "the menu by $way" find_menu
    fi
    choose_about
    read -r ax ay aw ah < <(client_geometry "$about")
    [ $((2 * ax + aw - screen_w)) -ge -1 ] && [ $((2 * ax + aw - screen_w)) -le 1 ] &&
        [ $((2 * ay + ah - screen_h)) -ge -1 ] && [ $((2 * ay + ah - screen_h)) -le 1 ] ||
        fail "About box (${way}) at $ax,$ay ${aw}x$ah, not centred on ${screen_w}x$screen_h"
    about_places+=("$ax,$ay")
    [ ${#about_places[@]} -eq 4 ] && break
    xdotool key alt+F4
    wait_for 5 "the About box to close by its close box" about_closed
done
for place in "${about_places[@]}"; do
    [ "$place" = "${about_places[0]}" ] || fail "About box at ${about_places[*]}"
done
pass "About box centred every time (client at ${about_places[0]}), by right-click, Menu and Shift+F10"
confirm_about

# The groups the About box reveals have their captions (maroon text).
# shellcheck disable=SC2046
code_caption=$(maroon_in $((cx + 303 + 4)) $((cy + 208)) 330 18)
# shellcheck disable=SC2046
name_caption=$(maroon_in $((cx + 303 + 4)) $((cy + 296)) 330 18)
[ "$code_caption" -gt 20 ] && [ "$name_caption" -gt 20 ] ||
    fail "field groups without captions (maroon pixels: $code_caption, $name_caption)"
pass "field groups captioned though the step that sets the captions never ran"

# The birth date's calendar opened by its button; a click on "Esc - Выход"
# while it is open only closes it: the program goes on.
kolt_windows() { xdotool search --all --onlyvisible --pid "$kolt_pid" 2>/dev/null | wc -l; }
windows_before=$(kolt_windows)
calendar_open() { [ "$(kolt_windows)" -gt "$windows_before" ]; }
calendar_closed() { [ "$(kolt_windows)" -eq "$windows_before" ]; }
xdotool mousemove $((cx + 303 + 112 + 115 - 14)) $((cy + 64 + 90 + 14)) click 1
wait_for 5 "the calendar to open" calendar_open
xdotool mousemove $((cx + 528 + 72)) $((cy + 408 + 16)) click 1
wait_for 5 "the calendar to close" calendar_closed
settle
kill -0 "$kolt_pid" 2>/dev/null || fail "the click on Esc - Выход that closed the calendar ended the program"
pass "a click on Esc - Выход with the calendar open only closes the calendar"

# Minimised and brought back, the window gives the keys to the code field
# clicked before: the digit typed then is the code (a registration without
# a code is refused, the pointer stays).
xdotool mousemove $((cx + 303 + 16 + 150)) $((cy + 208 + 28 + 14)) click 1
xdotool windowminimize --sync "$kolt_window"
xdotool windowactivate --sync "$kolt_window"
wait_for 5 "the window to fill the screen again" fills_screen
wait_for 5 "the main window active" kolt_active
xdotool key 1
# The refused Enter action of the About box left the focus in the surname.
xdotool mousemove $((cx + 303 + 16 + 150)) $((cy + 296 + 28 + 14)) click 1 key x Return
wait_for 5 "the pointer at (510, 660) after the code typed past minimise and restore" pointer_at 510 660
pass "minimised and restored: the keys go to the code field that had the focus"
wait_for 5 "the instruction page" questionnaire_shown
wait_for 5 "Continue's caption grey while it is disabled" continue_grey
pass "instruction page: Continue disabled, its caption grey"

click_box a
wait_for 5 "the tick in A" only_a
wait_for 5 "Continue enabled" continue_black
pass "a tick: Continue enabled, its caption black"

# Tab from the pair group: 9 and 10 times, then Enter, as far as Tab went
# on the form library; Shift+Tab too. Each time Enter only continues: no
# covered button is pressed (the record reset moves the pointer; Esc - Выход
# closes the program).
xdotool mousemove 100 100
for keys in "9 Tab" "10 Tab" "3 shift+Tab"; do
    read -r times key <<<"$keys"
    wait_for 5 "Continue enabled" continue_black
    for ((i = 0; i < times; i++)); do xdotool key "$key"; done
    xdotool key Return
    wait_for 5 "Continue after $times x $key and Enter" boxes_empty
    kill -0 "$kolt_pid" 2>/dev/null || fail "the program ended after $times x $key and Enter"
    pointer_at 100 100 || fail "the record was reset after $times x $key and Enter"
    click_box a
    xdotool mousemove 100 100
done
pass "Tab and Shift+Tab stay on the questionnaire; Enter continues"

# A double-click on box A is one click; a triple click on B is two.
wait_for 5 "the tick in A" only_a
xdotool key Return
wait_for 5 "the next pair" boxes_empty
click_box a --repeat 2 --delay 60
settle
wait_for 2 "A ticked by the double-click" only_a
pass "double-click on A: A ticked"
xdotool key Return
wait_for 5 "the next pair" boxes_empty
click_box b --repeat 3 --delay 60
settle
wait_for 2 "A ticked by the triple click on B" only_a
pass "triple click on B: two clicks, A ticked"

# A key the memo takes, then the focus to its parent, the pair group (the
# About box confirmed again accepts the registration anew): the first Enter
# continues.
where_is_kolt
xdotool mousemove $((cx + 12 + 16 + 200)) $((cy + 450 + 48 + 57)) click 1 key Down
open_menu_at_edge
choose_about
confirm_about
wait_for 5 "the pointer at (510, 660)" pointer_at 510 660
continue_black || fail "Continue not enabled before Enter"
wait_for 5 "the main window active" kolt_active
xdotool key Return
wait_for 5 "the first Enter after the focus moved to continue" boxes_empty
pass "Enter after a key in memo A and the focus on its group continues"

# Restored by a double-click on the title bar: the designed place, the title
# bar on screen, a size the window manager keeps fixed; the window's menu
# maximises it again, and restores it again.
frame_extents
where_is_kolt
xdotool mousemove 500 $((cy - top / 2)) click --repeat 2 --delay 80 1
wait_for 5 "the designed place after the title bar's double-click" at_designed_place
wait_for 5 "a fixed size" fixed_size
pass "restored by the title bar: client 1014 x 506, window at (6, 87), fixed size"
open_menu_at_edge
choose_from_bottom 3
wait_for 5 "the window to fill the screen again" fills_screen
free_size || fail "maximised with a fixed size"
open_menu_at_edge
xdotool key Down Return
wait_for 5 "the menu to close" no_menu
wait_for 5 "the designed place after Восстановить" at_designed_place
wait_for 5 "a fixed size" fixed_size
open_menu_at_edge
choose_from_bottom 3
wait_for 5 "the window to fill the screen again" fills_screen
pass "Развернуть and Восстановить from the window's menu"

xdotool key alt+F4
wait_for 10 "the program to end" kolt_gone
kolt_reap

# ==== a bad birth date accepted with Enter =============================================

start_kolt bad-date
wait_for 5 "the window to fill the screen" fills_screen
open_menu_at_edge
choose_about
confirm_about
where_is_kolt
wait_for 5 "the main window active" kolt_active
xdotool key 1
xdotool mousemove $((cx + 303 + 16 + 150)) $((cy + 296 + 28 + 14)) click 1 key x
xdotool mousemove $((cx + 303 + 112 + 30)) $((cy + 64 + 90 + 14)) click 1 key Home 3 1 0 2 1 9 8 0 Return
accept_error_box
wait_for 5 "the instruction page" questionnaire_shown
menu_or_error_box() { find_menu || find_error_box; }
for box in a b a; do
    click_box "$box"
    # Once the window's menu is up, the click has been handled; a report
    # would have come up first, and kept the menu from opening.
    xdotool mousemove $((cx + 2)) $((cy + 300)) click 3
    wait_for 5 "the window's menu (or an error box)" menu_or_error_box
    no_error_box || fail "a click on box $box reported the date again"
    close_menu
done
wait_for 2 "A ticked" only_a
pass "with the bad date behind, clicks on the boxes tick and report nothing"
xdotool key alt+F4
wait_for 10 "the program to end" kolt_gone
kolt_reap

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
