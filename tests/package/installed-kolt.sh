#!/usr/bin/env bash
# The installed program (/usr/bin/kolt from the Debian package) on a desktop
# of its own, driven by real input (XTest via xdotool): the operator's path
# by the keyboard (Alt+Space, "О программе", OK), the registration, the
# try-out and the first pair, then Alt+F4, under the package's openbox
# configuration. The sound module must be loaded
# from its installed place and play the start chime.
#
#   installed-kolt.sh [KOLT]     (default /usr/bin/kolt)
set -euo pipefail

kolt=${1:-/usr/bin/kolt}
module_dir=$(dirname "$(dirname "$kolt")")/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/kolt
module=$module_dir/libkolt_sound_effects.so

# shellcheck source-path=SCRIPTDIR source=../DesktopSession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../DesktopSession.sh"

[ -x "$kolt" ] || fail "$kolt is not installed"
[ -f "$module" ] || fail "no sound module at $module"

# openbox with the package's kiosk configuration, which leaves Alt+Space to
# the program (openbox's own default takes it for its window menu).
start_kiosk_wm() {
    openbox --config-file "$1" --sm-disable >"$work/logs/openbox" 2>&1 &
    pids+=($!)
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_for 10 "openbox" wm_running
}

desktop_session 0
start_xvfb 1024x768
start_kiosk_wm "$(dirname "$(dirname "$kolt")")/share/kolt/openbox/rc.xml"
setxkbmap -layout us,ru || fail "setxkbmap"
start_pulse
pass "desktop on $DISPLAY"

start_bytes=$(recorded_bytes)
start_kolt installed
wait_for 5 "the window to fill the screen" fills_screen
pass "installed program's window fills the screen"

# The module is loaded by the first sound, the start chime, and from the
# installed folder: nothing of a build tree is looked at.
module_mapped() { grep -qF "$module" "/proc/$kolt_pid/maps"; }
wait_for 10 "the sound module mapped from $module" module_mapped
other=$(grep -o '/[^ ]*libkolt_sound_effects\.so' "/proc/$kolt_pid/maps" | sort -u | grep -vxF "$module" || true)
[ -z "$other" ] || fail "a sound module from elsewhere is mapped: $other"
pass "sound module loaded from $module"
wait_for 5 "the start chime" sound_since "$start_bytes"
pass "start chime recorded (RMS $(rms "$start_bytes"))"

read -r cx cy _ _ < <(client_geometry "$kolt_window")

# The operator's path by the keyboard: the window menu, its last item
# "О программе", then Enter on the About box's default button.
about=
xdotool key alt+space
wait_for 5 "the window menu" find_menu
xdotool key Up Return
wait_for 5 "the About box" find_about
pass "Alt+Space, Up, Enter: the About box"
xdotool key Return
wait_for 5 "the About box to close" about_closed

# Registration: code (the focus is there), surname, Enter.
xdotool key 1 2 3
xdotool mousemove $((cx + 303 + 16 + 150)) $((cy + 296 + 28 + 14)) click 1
xdotool key Cyrillic_shorti Cyrillic_a
xdotool key Return
wait_for 5 "the pointer at (510, 660)" pointer_at 510 660
pass "registration accepted"

# The try-out, then the first pair: a tick on the left box and Enter.
# Quick clicks on one spot make a double-click, which is one click: the
# second lands 14 px from the first.
image_a_x=$((cx + 12 + 200 + 8))
image_a_y=$((cy + 450 + 175 + 13))
for pair in 0 1; do
    xdotool mousemove "$((image_a_x + pair * 14))" "$image_a_y" click 1 key Return
done
kill -0 "$kolt_pid" || fail "the program ended during the examination"
pass "try-out and first pair answered"

xdotool key alt+F4
wait_for 10 "the program to end" kolt_gone
kolt_reap
[ "$kolt_exit" -eq 0 ] || fail "the program ended with status $kolt_exit"
pass "Alt+F4 ends the installed program, status 0"
echo "PASS"
