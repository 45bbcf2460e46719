#!/usr/bin/env bash
# The kolt-server package as made from this tree: its files, its control
# data, its maintainer scripts and unit, checked with dpkg-deb (and lintian
# where it is installed); nothing is installed.
#   package-contents.sh MAKE_DEB BINARY VERSION WORKDIR
set -euo pipefail
export LC_ALL=C.UTF-8
make_deb=$1 binary=$2 version=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
deb=$("$make_deb" "$binary" "$version" "$work")
fail() { echo "FAIL: $*" >&2; exit 1; }

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/kolt-server ./lib/systemd/system/kolt-server.service ./etc/kolt-server/kolt-server.conf \
    ./usr/share/doc/kolt-server/copyright ./usr/share/doc/kolt-server/changelog.gz \
    ./usr/share/doc/kolt-server/server.md ./usr/share/man/man1/kolt-server.1.gz; do
    grep -q " $path\$" <<<"$contents" || fail "no $path in the package"
done
grep -q 'root/root.* ./usr/bin/kolt-server$' <<<"$contents" || fail "files not owned by root"
! grep -q '/var/lib/kolt-server/.' <<<"$contents" || fail "data shipped in the package"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kolt-server ] || fail "package name"
[ "$(field Version)" = "$version" ] || fail "version"
grep -q 'postgresql-15' <<<"$(field Depends)" || fail "does not depend on postgresql-15"
grep -q 'libpqxx' <<<"$(field Depends)" || fail "shared libraries missing from Depends: $(field Depends)"

control=$work/control
dpkg-deb -e "$deb" "$control"
grep -qx /etc/kolt-server/kolt-server.conf "$control/conffiles" || fail "the settings are no conffile"
grep -q 'adduser --system' "$control/postinst" || fail "postinst makes no system user"
for script in postinst prerm postrm; do sh -n "$control/$script" || fail "$script does not parse"; done

files=$work/files
dpkg-deb -x "$deb" "$files"
unit=$files/lib/systemd/system/kolt-server.service
grep -qx 'User=kolt-server' "$unit" || fail "the unit does not run as its own user"
grep -q -- '--data /var/lib/kolt-server' "$unit" || fail "the unit's data is not under /var/lib/kolt-server"
grep -qx 'KillMode=mixed' "$unit" || fail "the unit would kill PostgreSQL with the server"
if command -v systemd-analyze >/dev/null; then
    systemd-analyze verify "$unit" 2>&1 | grep -v 'not executable\|No such file\|Failed to\|kolt-server.conf\|man kolt-server' | grep . && fail "systemd-analyze" || true
fi
"$files/usr/bin/kolt-server" --help | grep -q 'workstation add' || fail "the packaged binary does not run"

if command -v lintian >/dev/null; then
    out=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
    [ -n "$out" ] && echo "$out"
    ! grep -q '^E: ' <<<"$out" || fail "lintian reports errors"
fi
echo "kolt-server package: $deb checked"
