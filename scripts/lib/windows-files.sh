# The files a Windows user gets, the same in the zip and in the installer:
# the three programs (stripped), the README and the licence (UTF-8 with its
# byte-order mark, which older Notepads need for Cyrillic, and Windows line
# ends), the kiosk's configuration, set-up scripts and guide.
# Usage: windows_stage MINGW_TREE DEST VERSION   (ROOT: the source tree)

windows_text() { # SOURCE DEST VERSION
    {
        printf '\357\273\277'
        sed "s/@VERSION@/$3/g; s/\$/\r/" "$1"
    } >"$2"
}

windows_stage() {
    local tree=$1 dest=$2 version=$3 exe found
    mkdir -p "$dest/kiosk"
    for exe in kolt.exe kolt-report.exe kolt-kiosk.exe; do
        found=$(find "$tree" -name "$exe" -type f -not -path '*/CMakeFiles/*' | head -n 1)
        if [ -z "$found" ]; then
            echo "no $exe in $tree" >&2
            return 1
        fi
        cp "$found" "$dest/$exe"
    done
    i686-w64-mingw32-strip "$dest"/*.exe
    windows_text "$ROOT/packaging/windows-readme.txt" "$dest/README.txt" "$version"
    windows_text "$ROOT/packaging/copyright" "$dest/LICENCE.txt" "$version"
    windows_text "$ROOT/docs/kiosk-windows-operator.md" "$dest/kiosk-windows.txt" "$version"
    windows_text "$ROOT/packaging/windows/kolt.conf" "$dest/kolt.conf" "$version"
    windows_text "$ROOT/packaging/windows/shell-launcher.ps1" "$dest/kiosk/shell-launcher.ps1" "$version"
    # cmd.exe reads a batch file in the OEM code page: no byte-order mark.
    sed 's/$/\r/' "$ROOT/packaging/windows/user-shell.cmd" >"$dest/kiosk/user-shell.cmd"
}
