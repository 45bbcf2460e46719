#!/usr/bin/env bash
# kolt-report.exe under Wine, in a throw-away prefix: reads a generated
# results folder whose name is Cyrillic (the wide command line) and writes
# the same tables the Linux build writes.
#   wine-report.sh KOLT_REPORT_EXE KOLT_REPORT_SAMPLE_EXE
set -euo pipefail
report=$(realpath "$1") sample=$(realpath "$2")
work=$(mktemp -d /tmp/kolt-report-wine.XXXXXX)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
# Wine turns the command line into Windows text by the locale's character
# set: without a UTF-8 locale (a fresh machine has no LANG) the Cyrillic
# folder arrives as mojibake. C.UTF-8 is on every Debian system.
export LC_ALL=C.UTF-8
cleanup() {
    [ -d "$WINEPREFIX" ] && timeout 20 wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

timeout 120 wine "$sample" "Z:${work//\//\\}\\results" 30 --seed 4 --per-folder 10 </dev/null >/dev/null 2>&1 ||
    fail "kolt-report-sample.exe failed"
mv "$work/results" "$work/Результаты"
timeout 120 wine "$report" "Z:${work//\//\\}\\Результаты" -o "Z:${work//\//\\}\\отчёт" </dev/null >"$work/said" 2>&1 ||
    { cat "$work/said"; fail "kolt-report.exe failed"; }
cat "$work/said"
grep -q '^30 examinations' "$work/said" || fail "not every examination read"
# Again into the same folder: the tables are replaced, not refused.
timeout 120 wine "$report" "Z:${work//\//\\}\\Результаты" -o "Z:${work//\//\\}\\отчёт" </dev/null >"$work/again" 2>&1 ||
    { cat "$work/again"; fail "kolt-report.exe failed over its own output"; }
[ "$(wc -l <"$work/отчёт/summary.tsv")" -eq 31 ] || fail "summary.tsv has not 30 rows"
grep -q 'Отчёт по обследованиям KOLT' "$work/отчёт/report.html" || fail "no report.html"
# Each examination's page, the folder replaced by the second run.
[ "$(find "$work/отчёт/examinations" -name 'e*.html' | wc -l)" -eq 30 ] || fail "not 30 examination pages"
[ ! -e "$work/отчёт/examinations.new" ] || fail "the pages' new folder was left beside"
echo ok
