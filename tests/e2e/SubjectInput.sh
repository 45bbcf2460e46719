# shellcheck shell=bash
# The operator and the subject at the real program, by real clicks and keys
# (XTest via xdotool), for the tests that drive whole examinations
# (tests/e2e/kolt_results_e2e.sh, tests/e2e/kolt_send_e2e.sh). Sourced after
# tests/DesktopSession.sh, with the program started by start_kolt
# ($kolt_pid, $kolt_window).
#
# register DIGITS: from the window's menu through the About box to an
# accepted registration and past the try-out; answer A|B: one pair;
# the results folder's tables and sidecars looked at; the error box confirmed.
menu=
about=
focus_on_kolt() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$kolt_window" ]; }

# register DIGITS: the way in from the window's menu, then a registration
# with that code: the questionnaire.
register() {
    # Where the controls are once the window is maximised.
    wait_for 5 "the window to fill the screen" fills_screen
    read -r cx cy _ _ < <(client_geometry "$kolt_window")
    # The menu's last item, "О программе", by the keyboard: a click on a menu
    # that has only just been mapped can go unseen by a loaded machine. The
    # menu is opened again until the About box shows.
    local attempt deadline
    for attempt in 1 2 3; do
        open_menu || open_menu || fail "the window's menu did not open"
        xdotool key Up Return
        deadline=$(($(date +%s%N) + 5000000000))
        until find_about || [ "$(date +%s%N)" -gt "$deadline" ]; do sleep 0.05; done
        find_about && break
    done
    wait_for 5 "the About box" find_about
    local ax ay
    read -r ax ay _ _ < <(client_geometry "$about")
    xdotool mousemove $((ax + 111 + 37)) $((ay + 196 + 12)) click 1
    wait_for 5 "the About box to close" about_closed
    # Registration has begun when the keyboard turns Russian; the keys go
    # to the main window once the window manager has given it the focus back.
    wait_for 5 "the Russian keyboard" keyboard_is "group=1 layout=ru key=Cyrillic_shorti"
    wait_for 5 "the focus back on the main window" focus_on_kolt
    # The code in digits, the surname in the Russian layout registration
    # switched to; each field clicked and its text selected first, so that
    # what is typed replaces it. Keys typed while the window manager is still
    # handing the focus back can go astray: a refused registration (the
    # pointer stays) is typed again.
    local digit attempt
    for ((attempt = 0; attempt < 4; attempt++)); do
        xdotool mousemove $((cx + 303 + 16 + 150)) $((cy + 208 + 28 + 14)) click 1 key Home shift+End
        for digit in $(grep -o . <<<"$1"); do xdotool key "$digit"; done
        xdotool mousemove $((cx + 303 + 16 + 150)) $((cy + 296 + 28 + 14)) click 1 key Home shift+End
        xdotool key Cyrillic_shorti Cyrillic_a Return
        accepted() { pointer_at 510 660; }
        deadline=$(($(date +%s%N) + 1500000000))
        until accepted || [ "$(date +%s%N)" -gt "$deadline" ]; do sleep 0.05; done
        accepted && break
    done
    wait_for 5 "the registration to be accepted" pointer_at 510 660
    image_a_x=$((cx + 12 + 200 + 8))
    image_b_x=$((cx + 12 + 776 + 8))
    image_y=$((cy + 450 + 175 + 13))
    # The try-out pair: not recorded. Clicked off the spot of the first answer.
    xdotool mousemove "$((image_a_x + 14))" "$image_y" click 1 key Return
}

# answer A|B: ticks that box and presses Enter; sides gets the letter.
# Quick clicks on one spot make a double-click, which is one click: each
# answer's click lands 14 px from the one before.
sides=
answer() {
    # About 60 ms a pair: a quick hand (xdotool alone would take 0.1 s).
    local x=$image_a_x
    [ "$1" = A ] || x=$image_b_x
    xdotool mousemove "$((x + ${#sides} % 2 * 14))" "$image_y" click --delay 40 1 key Return
    sides+=$1
}
random_side() { if ((RANDOM % 2)); then echo A; else echo B; fi; }

table_of() { ls "$1"/*_beh.tsv 2>/dev/null | head -n 1; }
sidecar_of() { ls "$1"/*_beh.json 2>/dev/null | head -n 1; }
rows_in() {
    local table
    table=$(table_of "$1")
    [ -n "$table" ] || { echo 0; return; }
    echo $(($(wc -l <"$table") - 1))
}
has_rows() { [ "$(rows_in "$1")" -ge "$2" ]; }
has_sidecar() { [ -n "$(sidecar_of "$1")" ]; }
status_is() { grep -q "\"status\": \"$2\"" "$(sidecar_of "$1")" 2>/dev/null; }

error_box=
confirm_error_box() {
    xdotool windowactivate --sync "$error_box" 2>/dev/null || true
    xdotool key --window "$error_box" Return 2>/dev/null || true
    wait_for 5 "the error box to close" no_error_box
    # The first click after the box may only bring the window back: it is
    # spent on the instruction, where a click does nothing.
    if [ -n "$kolt_window" ]; then
        wait_for 5 "the focus back on the main window" focus_on_kolt
        xdotool mousemove $((cx + 500)) $((cy + 200)) click 1
    fi
}
