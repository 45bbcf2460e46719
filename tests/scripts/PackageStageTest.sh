#!/usr/bin/env bash
# The package stage never touches a kolt the tests did not install: with one
# on the machine (installed, or removed with its kolt.conf kept) or an
# /etc/kolt of its own, it says so and calls neither scripts/package nor
# apt-get nor dpkg; with none, or with the one its marker says an earlier run
# installed, it goes on. The stage runs in a copied tree whose
# scripts/package, apt-get, dpkg, dpkg-query and id are stand-ins that
# record their calls; /etc and /var/lib are folders of the test's
# (KOLT_PACKAGE_SYSROOT).
#
#   PackageStageTest.sh SOURCE_TREE
set -euo pipefail
source_tree=$1
# shellcheck source=lib.sh
. "$(dirname "$0")/lib.sh"

mkdir -p "$work/tree/scripts/test.d" "$work/bin"
cp "$source_tree/scripts/test.d/package" "$work/tree/scripts/test.d/package"
recorder() { printf '#!/bin/sh\necho "%s $*" >>"%s/called"\n%s\n' "$1" "$work" "$2" >"$3"; chmod +x "$3"; }
# scripts/package fails at once: a stage that goes on stops there.
recorder scripts/package 'exit 3' "$work/tree/scripts/package"
recorder apt-get 'exit 0' "$work/bin/apt-get"
recorder dpkg 'exit 1' "$work/bin/dpkg"
printf '#!/bin/sh\n[ -n "$FAKE_KOLT_STATUS" ] || exit 1\nprintf %%s "$FAKE_KOLT_STATUS"\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
chmod +x "$work/bin/dpkg-query" "$work/bin/id"

# name | dpkg's status of kolt | /etc/kolt there | marker there | expected
cases=(
    "an installed kolt|installed|yes|no|skip"
    "a removed kolt with its kolt.conf|config-files|yes|no|skip"
    "a half-installed kolt|half-installed|no|no|skip"
    "an /etc/kolt without a package|not-installed|yes|no|skip"
    "/etc/kolt, kolt unknown to dpkg||yes|no|skip"
    "no kolt at all||no|no|run"
    "the kolt an interrupted run installed|installed|yes|yes|run"
)
for row in "${cases[@]}"; do
    IFS='|' read -r name status conf mark expected <<<"$row"
    sysroot=$work/sysroot
    rm -rf "$sysroot" "$work/called"
    mkdir -p "$sysroot/etc" "$sysroot/var/lib"
    [ "$conf" = yes ] && { mkdir -p "$sysroot/etc/kolt"; echo 'results = ~/r' >"$sysroot/etc/kolt/kolt.conf"; }
    [ "$mark" = yes ] && { mkdir -p "$sysroot/var/lib/kolt-tests"; : >"$sysroot/var/lib/kolt-tests/package-installed-by-tests"; }
    rc=0
    PATH="$work/bin:$PATH" FAKE_KOLT_STATUS=$status KOLT_PACKAGE_SYSROOT=$sysroot \
        timeout 60 bash "$work/tree/scripts/test.d/package" >"$work/out" 2>&1 </dev/null || rc=$?
    called=$(cat "$work/called" 2>/dev/null | tr '\n' ';' || true)
    if [ "$expected" = skip ]; then
        if [ "$rc" -ne 0 ] || ! grep -q '^skipped: .*tests did not' "$work/out"; then
            cat "$work/out"
            fail "$name: no clear skip (exit $rc)"
        elif [ -n "$called" ]; then
            fail "$name: the stage called $called"
        elif [ "$conf" = yes ] && ! grep -q 'results = ~/r' "$sysroot/etc/kolt/kolt.conf"; then
            fail "$name: kolt.conf changed"
        else
            pass "$name: skipped, nothing called"
        fi
    else
        if [[ $called != "scripts/package"* ]]; then
            cat "$work/out"
            fail "$name: the stage did not go on to scripts/package first (called: ${called:-nothing})"
        else
            pass "$name: goes on to build and install"
        fi
    fi
done

finish
