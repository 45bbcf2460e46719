#!/usr/bin/env bash
# The Windows zip as a user gets it: what it holds, and its kolt.exe started
# under Wine from a folder with no other file in it, its main window shown,
# closed with Alt+F4, exit status 0.
#
#   windows-zip.sh ZIP
set -euo pipefail
zip=$(realpath "$1")

# shellcheck source-path=SCRIPTDIR source=../DesktopSession.sh
. "$(dirname "${BASH_SOURCE[0]}")/../DesktopSession.sh"

desktop_session 0

# What the zip holds: one folder with the three programs, the texts, the
# kiosk's configuration and its set-up scripts, nothing else.
listing=$(unzip -Z1 "$zip" | sort)
expected=$(sort <<'LIST'
kolt/
kolt/README.txt
kolt/LICENCE.txt
kolt/kiosk-windows.txt
kolt/kolt.conf
kolt/kolt.exe
kolt/kolt-report.exe
kolt/kolt-kiosk.exe
kolt/kiosk/
kolt/kiosk/shell-launcher.ps1
kolt/kiosk/user-shell.cmd
LIST
)
[ "$listing" = "$expected" ] || fail "the zip holds: $listing"
unzip -p "$zip" kolt/README.txt | grep -q -- '--results' || fail "README.txt says nothing of --results"
pass "zip holds $(tr '\n' ' ' <<<"$listing")"

# kolt.exe alone in a folder.
mkdir "$work/alone"
unzip -q -j "$zip" kolt/kolt.exe -d "$work/alone"
[ "$(ls -A "$work/alone")" = kolt.exe ] || fail "the folder holds more than kolt.exe"

start_xvfb 1024x768
export WINEPREFIX=$work/prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
printf 'pcm.!default { type null }\n' >"$work/asound.conf"
export ALSA_CONFIG_PATH=$work/asound.conf
wineserver_down() { timeout 20 wineserver -k 2>/dev/null || true; }
trap 'status=$?; set +e; wineserver_down; (exit $status); desktop_cleanup' EXIT
timeout 120 wineboot -i >"$work/logs/wineboot" 2>&1 || fail "wineboot"
timeout 60 wineserver -w
pass "wine prefix ready"

(cd "$work/alone" && exec wine ./kolt.exe) >"$work/logs/kolt-exe" 2>&1 &
kolt_pid=$!
window=
find_window() { window=$(xdotool search --onlyvisible --name '^KOLT - ' 2>/dev/null | head -n 1); [ -n "$window" ]; }
wait_for 60 "kolt.exe's main window" find_window
pass "kolt.exe from a folder of its own shows its main window"

xdotool windowfocus --sync "$window" 2>/dev/null || true
xdotool key --window "$window" alt+F4
wait_for 20 "kolt.exe to end" kolt_gone
kolt_reap
[ "$kolt_exit" -eq 0 ] || fail "kolt.exe ended with status $kolt_exit"
pass "Alt+F4 ends kolt.exe, status 0"
echo "PASS"
