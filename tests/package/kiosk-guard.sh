#!/usr/bin/env bash
# The kiosk session's guard against the program's own "Свернуть", on a
# desktop of the test's own (a private Xvfb, openbox with the kiosk's
# rc.xml, the guard from the source tree): the window minimised from its
# menu, by real keys (XTest via xdotool), comes back maximised, filling the
# screen, its _NET_WM_STATE saying so, every time.
#
#   kiosk-guard.sh GUARD RC_XML KOLT [TRIES]
#
# Every process started here is ended here, whatever the outcome.
set -euo pipefail

guard=$1
rc_xml=$2
kolt=$3
tries=${4:-5}

# shellcheck source-path=SCRIPTDIR source=../DesktopSession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../DesktopSession.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

desktop_session 0
start_xvfb 1024x768
openbox --config-file "$rc_xml" --sm-disable >"$work/logs/openbox" 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 20 "openbox" wm_ready
"$guard" 2>"$work/logs/guard" &
pids+=($!)

window_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null; }
maximised() {
    window_state "$1" | grep -q _NET_WM_STATE_MAXIMIZED_HORZ && window_state "$1" | grep -q _NET_WM_STATE_MAXIMIZED_VERT
}
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
back_maximised() { viewable "$kolt_window" && ! iconic "$kolt_window" && maximised "$kolt_window" && fills_screen; }
minimised_or_back() { iconic "$kolt_window" || grep -q "restoring it" "$work/logs/guard"; }

start_kolt guard
wait_for 20 "the window maximised" back_maximised
pass "the program maximised on $DISPLAY"

menu_open() { xwininfo -root -children | grep -q '"kolt": ("kolt" "kolt")'; }
for ((try = 1; try <= tries; try++)); do
    : >"$work/logs/guard"
    xdotool windowactivate --sync "$kolt_window" 2>/dev/null || true
    # The program's own menu (Alt+Space), its second item "Свернуть".
    xdotool key alt+space
    wait_for 10 "the window's menu" menu_open
    xdotool key Down Down Return
    wait_for 10 "the window minimised (or already given back)" minimised_or_back
    wait_for 10 "the window back, maximised" back_maximised
    pass "try $try: minimised by \"Свернуть\", back maximised: $(window_state "$kolt_window" | sed 's/.*= //')"
done
echo "PASS"
