# shellcheck shell=bash
# What the scripts' tests share, sourced after `set -euo pipefail`:
#   work         a temporary folder, removed on exit
#   pass/fail    one line per check; fail counts
#   finish       exits 1 with the count when any check failed, else says PASS
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
finish() {
    [ "$failures" -eq 0 ] || { echo "$failures failed" >&2; exit 1; }
    echo PASS
}
