#!/usr/bin/env bash
# Renders the report in a real headless Chromium and checks what a reader
# would see: the first page and an examination's page load with no console
# message, every chart of the file is in the DOM, the screenshots are not
# blank, printed on A4 each examination's page takes exactly one page and the
# first page's headings stay with what they head, and
# the first page of 3000 examinations stays under 5 MB and loads whole.
#   render-report.sh KOLT_REPORT KOLT_REPORT_SAMPLE WORKDIR [DOCS_DIR]
# With DOCS_DIR the two screenshots of the README are written there.
set -euo pipefail
report=$(realpath "$1") sample=$(realpath "$2") work=$3 docs=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
png="python3 $here/pngcheck.py"
rm -rf "$work"
mkdir -p "$work"

chrome() {
    chromium --headless=new --no-sandbox --disable-gpu --hide-scrollbars --no-first-run \
        --user-data-dir="$work/profile" --enable-logging=stderr --v=0 "$@"
}
fail() { echo "FAIL: $*"; exit 1; }

# A folder like a real share: several workstations, every ending, some damage.
"$sample" "$work/results" 9 --seed 3 --per-folder 3 >/dev/null
damaged=$(ls "$work"/results/ws001/*_beh.json | head -n1)
head -c 300 "$damaged" >"$damaged.cut" && mv "$damaged.cut" "$damaged"
torn=$(ls "$work"/results/ws002/*_beh.tsv | head -n1)
truncate -s -7 "$torn"
"$report" "$work/results" -o "$work/out" >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "kolt-report failed"; }
html=$work/out/report.html
exam=$(ls "$work"/out/examinations/0001/e*.html | head -n1)

# Each loads with no console message (there is no script; a parse problem, a
# stylesheet not found or a blocked fetch would show here), every chart in
# the DOM, the Russian text there, the screenshot not blank.
# page | fewest charts | fewest bars | a text it shows
checks=(
    "$html|7|100|Отчёт по обследованиям KOLT"
    "$exam|4|36|Рабочее место"
)
for row in "${checks[@]}"; do
    IFS='|' read -r page charts least_bars text <<<"$row"
    name=${page#"$work/out/"}
    chrome --dump-dom "file://$page" >"$work/dom.html" 2>"$work/chrome.log" || { cat "$work/chrome.log"; fail "chromium failed on $name"; }
    if grep -E 'CONSOLE|Uncaught|Not allowed to load|Failed to load' "$work/chrome.log"; then fail "console messages on $name"; fi
    in_file=$(grep -o '<svg' "$page" | wc -l)
    in_dom=$(grep -o '<svg' "$work/dom.html" | wc -l)
    bars=$(grep -o '<rect' "$work/dom.html" | wc -l)
    echo "$name: svg elements: $in_file in the file, $in_dom in the DOM; $bars rectangles"
    [ "$in_file" -ge "$charts" ] || fail "$name: too few charts in the file"
    [ "$in_dom" -eq "$in_file" ] || fail "$name: charts missing from the DOM"
    [ "$bars" -ge "$least_bars" ] || fail "$name: charts without bars"
    grep -q "$text" "$work/dom.html" || fail "$name: \"$text\" is not in the DOM"
    chrome --window-size=1000,1400 --screenshot="$work/shot.png" "file://$page" 2>>"$work/chrome.log" >/dev/null
    $png check "$work/shot.png" || fail "$name: blank screenshot"
done

# Printed on A4: each examination's page is one page, every ending and the
# damaged ones included.
pages() { python3 -c "import re,sys; print(len(re.findall(rb'/Type\s*/Page[^s]', open(sys.argv[1],'rb').read())))" "$1"; }
printed=0
for page in "$work"/out/examinations/0001/e*.html; do
    chrome --no-pdf-header-footer --print-to-pdf="$work/exam.pdf" "file://$page" 2>>"$work/chrome.log" >/dev/null
    n=$(pages "$work/exam.pdf")
    [ "$n" -eq 1 ] || fail "${page#"$work/out/"} prints on $n A4 pages"
    printed=$((printed + 1))
done
echo "A4 pages: each of $printed examinations' pages prints on one"
[ "$printed" -ge 8 ] || fail "too few examination pages"

# The first page printed: the C4 heading stays on the page of its first
# chart wherever the page breaks (a heading alone at the foot of a page, its
# chart on the next, was the fault). The C4 section alone is printed below a
# blank of 200 to 275 mm, which brings the end of the first A4 page across
# the heading, its words and the chart.
for blank in 200 215 230 245 260 275; do
    python3 - "$html" "$work/out/shifted.html" "$blank" <<'PY'
import sys
page = open(sys.argv[1], encoding="utf-8").read()
main, c4 = page.index("<main>") + len("<main>"), page.index('<div class="keep">')
spacer = f'<div style="height:{sys.argv[3]}mm"></div>'
open(sys.argv[2], "w", encoding="utf-8").write(page[:main] + spacer + page[c4:])
PY
    chrome --no-pdf-header-footer --print-to-pdf="$work/shifted.pdf" "file://$work/out/shifted.html" 2>>"$work/chrome.log" >/dev/null
    python3 "$here/pdftext.py" "$work/shifted.pdf" >"$work/shifted.txt" || fail "the printed page cannot be read"
    python3 - "$work/shifted.txt" "$blank" <<'PY' || fail "printed below $blank mm, the C4 heading is parted from its chart"
import sys
pages = open(sys.argv[1], encoding="utf-8").read().split("\f")
page = next(p for p in pages if "Согласованность выборов" in p)
# The first chart's title, "Тема 1: ...", after the heading on its page.
sys.exit(0 if "Тема 1" in page[page.index("Согласованность выборов"):] else 1)
PY
done
echo "printed: the C4 heading stays with its first chart wherever the page ends"

# Many examinations: the first page stays small and loads whole (the
# timings at 10^4 and 10^5 are in scripts/bench).
"$sample" "$work/many" 3000 --seed 6 --per-folder 300 >/dev/null
"$report" "$work/many" -o "$work/many-out" >/dev/null 2>&1 || fail "kolt-report failed on 3000 examinations"
size=$(stat -c %s "$work/many-out/report.html")
echo "3000 examinations: the first page is $size bytes"
[ "$size" -lt 5000000 ] || fail "the first page is 5 MB or more"
chrome --dump-dom "file://$work/many-out/report.html" >"$work/dom.html" 2>>"$work/chrome.log" || fail "chromium failed on 3000"
grep -q 'index-0006.html' "$work/dom.html" || fail "the first page of 3000 lacks its last index page"

if [ -n "$docs" ]; then
    # A group the size of a real study, reported from inside its folder so the
    # page names it as a user would.
    "$sample" "$work/docs/results" 60 --seed 12 --per-folder 20 >/dev/null
    cut=$(ls "$work"/docs/results/ws001/*_beh.tsv | head -n1)
    truncate -s -7 "$cut"
    (cd "$work/docs" && "$report" results -o out >/dev/null 2>&1)
    chrome --window-size=1000,1400 --screenshot="$work/docs/report.png" "file://$work/docs/out/report.html" 2>>"$work/chrome.log" >/dev/null
    mkdir -p "$docs"
    $png check "$work/docs/report.png" >/dev/null || fail "blank screenshot for the docs"
    cp "$work/docs/report.png" "$docs/report.png"
    # One examination's page as printed, at the size of A4 on screen.
    first=$(ls "$work"/docs/out/examinations/0001/e1.html)
    sed -e 's#@media print#@media all#' "$work/docs/out/report.css" >"$work/print.css"
    sed -e "s#href=\"../../report.css\"#href=\"file://$work/print.css\"#" \
        -e 's#</head>#<style>main{padding:10mm}</style></head>#' "$first" >"$(dirname "$first")/print-view.html"
    chrome --window-size=794,1123 --screenshot="$work/exam.png" "file://$(dirname "$first")/print-view.html" 2>>"$work/chrome.log" >/dev/null
    $png check "$work/exam.png" >/dev/null || fail "blank examination page"
    cp "$work/exam.png" "$docs/report-examination.png"
    echo "screenshots written to $docs"
fi
echo "ok"
