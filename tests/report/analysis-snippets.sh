#!/usr/bin/env bash
# The README's R and pandas snippets, taken from the README as they stand,
# run on a folder of journals, one of them with its header row only: each
# reads every table with every column of its own type.
#   analysis-snippets.sh README KOLT_REPORT_SAMPLE WORKDIR
set -euo pipefail
readme=$(realpath "$1") sample=$(realpath "$2") work=$3
export LC_ALL=C.UTF-8
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

"$sample" "$work/DIR" 6 --seed 21 --per-folder 3 >/dev/null
full=$(ls "$work"/DIR/ws000/*_beh.tsv | head -n1)
empty=$(ls "$work"/DIR/ws001/*_beh.tsv | head -n1)
head -n1 "$empty" >"$empty.header" && mv "$empty.header" "$empty"

# The fenced block after the line that names it, with the README's example
# file and folder put in place of ours.
snippet() {
    awk -v head="$1" '
        index($0, head) == 1 { found = 1; next }
        found && /^```/ { if (inside) exit; inside = 1; next }
        inside { print }' "$readme" |
        sed -e "s#sub-017_ses-[A-Za-z0-9]*_task-kolt_beh.tsv#$2#" -e "s#\"DIR#\"$work/DIR#"
}

# The types every column must have, in each language's words.
columns="participant trial_index topic pair_number left_id right_id response chosen_id shown_at onset response_time row_check"
r_types="character integer integer integer character character character character character numeric numeric character"
pandas_types="object Int64 Int64 Int64 object object object object object float64 float64 object"

check_r() {
    local file=$1 rows=$2 code
    code=$(snippet '**In R**' "$file")
    [ -n "$code" ] || fail "no R snippet in the README"
    Rscript --vanilla - >"$work/r.out" 2>&1 <<R || { cat "$work/r.out"; fail "the R snippet failed on $(basename "$file")"; }
$code
for (frame in list(d, all)) cat("types:", paste(sapply(frame, class), collapse = " "), "\n")
cat("types:", nrow(d), nrow(all), "\n")
R
    local got
    got=$(grep "^types: " "$work/r.out" | sed -n 1p | cut -c8- | xargs)
    [ "$got" = "$r_types" ] || { cat "$work/r.out"; fail "R: $(basename "$file") gives types: $got"; }
    got=$(grep "^types: " "$work/r.out" | sed -n 2p | cut -c8- | xargs)
    [ "$got" = "$r_types" ] || fail "R: the folder's frame gives types: $got"
    [ "$(grep "^types: " "$work/r.out" | sed -n 3p | cut -c8- | xargs)" = "$rows $total" ] || { cat "$work/r.out"; fail "R: rows read"; }
    echo "ok: R reads $(basename "$file") ($rows rows) and the folder, every column typed"
}

check_pandas() {
    local file=$1 rows=$2 code
    code=$(snippet '**In Python (pandas)**' "$file")
    [ -n "$code" ] || fail "no pandas snippet in the README"
    /usr/bin/python3 - >"$work/py.out" 2>&1 <<PY || { cat "$work/py.out"; fail "the pandas snippet failed on $(basename "$file")"; }
$code
for frame in (d, all):
    assert list(frame.columns) == "$columns".split(), list(frame.columns)
    print("types:", " ".join(str(t) for t in frame.dtypes))
print("types:", len(d), len(all))
PY
    local got
    got=$(grep "^types: " "$work/py.out" | sed -n 1p | cut -c8-)
    [ "$got" = "$pandas_types" ] || { cat "$work/py.out"; fail "pandas: $(basename "$file") gives types: $got"; }
    got=$(grep "^types: " "$work/py.out" | sed -n 2p | cut -c8-)
    [ "$got" = "$pandas_types" ] || fail "pandas: the folder's frame gives types: $got"
    [ "$(grep "^types: " "$work/py.out" | sed -n 3p | cut -c8-)" = "$rows $total" ] || { cat "$work/py.out"; fail "pandas: rows read"; }
    echo "ok: pandas reads $(basename "$file") ($rows rows) and the folder, every column typed"
}

rows_full=$(($(wc -l <"$full") - 1))
total=0
for f in "$work"/DIR/*/*_beh.tsv; do total=$((total + $(wc -l <"$f") - 1)); done
if command -v Rscript >/dev/null; then
    check_r "$full" "$rows_full"
    check_r "$empty" 0
else
    echo "skipped: R (r-base-core) is not installed"
fi
if /usr/bin/python3 -c 'import pandas' 2>/dev/null; then
    check_pandas "$full" "$rows_full"
    check_pandas "$empty" 0
else
    echo "skipped: pandas (python3-pandas) is not installed"
fi
echo PASS
