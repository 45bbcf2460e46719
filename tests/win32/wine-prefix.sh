# A throw-away 32-bit Wine prefix on a private 1024 x 768 Xvfb, with a
# Russian locale (code page 1251, as the kiosk has) and a null sound device.
# Sourced by the Win32 test runners:
#   wine_prefix_start        makes $work, starts Xvfb, boots the prefix
#   wine_env CMD...          runs CMD with the prefix's locale
#   windows_path PATH        the Windows path (Z:) of a file here
#   wine_prefix_stop         ends every process of the prefix, Xvfb, $work
# shellcheck source=../../scripts/lib/xvfb.sh
. "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/xvfb.sh"

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
now() { date +%s.%N; }
since() { LC_ALL=C awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.1f", b - a }'; }

wine_locale=()
wine_env() { env "${wine_locale[@]}" "$@"; }

wine_prefix_stop() {
    # wineserver -k ends every process of the prefix, the desktop included.
    [ -d "$work/prefix" ] && WINEPREFIX="$work/prefix" timeout 20 wineserver -k 2>/dev/null || true
    xvfb_stop
    rm -rf "$work"
}

wine_prefix_start() {
    work=$(mktemp -d /tmp/kolt-wine.XXXXXX)
    xvfb_start 1024x768
    export HOME="$work" WINEPREFIX="$work/prefix" WINEARCH=win32 WINEDEBUG=-all
    # No Mono or Gecko installer dialogs: nothing here needs them.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # Sounds go to ALSA's null device: played in full, heard by no one.
    printf 'pcm.!default { type null }\n' >"$work/asound.conf"
    export ALSA_CONFIG_PATH="$work/asound.conf"
    # A Russian locale gives the prefix the Windows-1251 code page of the
    # kiosk; only Wine gets it (this shell cannot switch to a locale made
    # after it began).
    mkdir -p "$work/locale"
    if localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" 2>/dev/null; then
        wine_locale=(LOCPATH="$work/locale" LC_ALL=ru_RU.UTF-8)
    else
        echo "no ru_RU locale: running in the default code page"
    fi
    local start
    start=$(now)
    wine_env timeout 90 wineboot -i || { echo "wineboot failed ($?)"; return 1; }
    wine_env timeout 30 wineserver -w
    echo "wine prefix booted in $(since "$start") s"
    wine_env timeout 30 wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f >/dev/null
}

# Runs a test program on a virtual desktop that has the shell's taskbar; it
# gets its report file's name first, then the ARGs (an absolute path is
# handed on as its Windows path). Prints the report; the status is the
# program's, or 1 without a report.
#   wine_desktop_run TIMEOUT PROGRAM.exe [ARG...]
wine_desktop_run() {
    local timeout=$1 exe=$2 status=0 start arg
    shift 2
    local report="$work/report-$$-$RANDOM.txt"
    local args=()
    for arg in "$@"; do
        if [[ $arg == /* ]]; then args+=("$(windows_path "$arg")"); else args+=("$arg"); fi
    done
    start=$(now)
    # The desktop "shell" gets explorer's taskbar; explorer ends with the program.
    wine_env timeout "$timeout" wine explorer /desktop=shell,1024x768 "$exe" "$(windows_path "$report")" "${args[@]}" \
        >"$work/console.txt" 2>&1 || status=$?
    echo "test program ran in $(since "$start") s"
    if [ ! -s "$report" ]; then
        echo "no report from the test program (exit $status); its console:"
        cat "$work/console.txt"
        return 1
    fi
    # Written by a Windows program: CRLF line ends.
    tr -d '\r' <"$report" | tee "$work/last-report.txt"
    return "$status"
}
