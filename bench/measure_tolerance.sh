#!/usr/bin/env bash
# Measures what tolerant matching (velkoria-check --tolerant) forgives and
# what it lets through, on Japan Post's official data: a seeded book of real
# addresses written the ways people write them (bench/make_variant_book.py)
# is judged with the literal matching and with the tolerant one, at level
# all. For each variant and in all it prints
#   - of the records with their true code, the share judged 住所アンマッチ！;
#   - of the records whose code has one digit changed, the share let through
#     (ＯＫ！ or 一部を除きＯＫ！): "typo" changes a digit at random, "near"
#     only to another code that exists; the last column judges the same
#     records written as Japan Post writes them, literally.
# Everything it makes stays under BUILD_DIR/bench-data and is never committed.
#
#   bash bench/measure_tolerance.sh [BUILD_DIR] [RECORDS]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
records=${2:-100000}
work=$build/bench-data

cmake --build "$build" --target velkoria-check >/dev/null
mkdir -p "$work/program/data"
[[ -f $work/program/data/KEN_ALL.CSV ]] ||
    unzip -o -q "$root/../shared/data/ken_all.zip" KEN_ALL.CSV -d "$work/program/data"
book=$work/variants_$records.csv
[[ -f $book ]] ||
    python3 "$root/bench/make_variant_book.py" --records "$records" --seed 1 --out "$book"

check() {
    "$build/program/velkoria-check" --name 1 --name2 2 --postal 3 --header --quiet --level all \
        --encoding utf-8 --program-folder "$work/program" "$@" "$book"
}
check --address 4 --address2 5 >"$work/variants_literal.csv"
check --address 4 --address2 5 --tolerant >"$work/variants_tolerant.csv"
check --address 6 >"$work/variants_as_japan_post.csv"

python3 - "$work/variants_literal.csv" "$work/variants_tolerant.csv" \
    "$work/variants_as_japan_post.csv" <<'PY'
import collections, csv, sys

MISMATCH, OK, PARTIAL = "住所アンマッチ！", "ＯＫ！", "一部を除きＯＫ！"
runs = [list(csv.reader(open(path, encoding="utf-8")))[1:] for path in sys.argv[1:]]
counts = collections.Counter()
for literal, tolerant, as_japan_post in zip(*runs):
    kind, variant = literal[0], literal[1]
    for key in (variant, "all"):
        counts[kind, key, "n"] += 1
        for run, verdict in (("literal", literal[-1]), ("tolerant", tolerant[-1]),
                             ("as_japan_post", as_japan_post[-1])):
            counts[kind, key, run, "mismatch"] += verdict == MISMATCH
            counts[kind, key, run, "through"] += verdict in (OK, PARTIAL)

def share(kind, key, run, what):
    n = counts[kind, key, "n"]
    return f"{100 * counts[kind, key, run, what] / n:6.2f}%" if n else "     -"

print(f"{'':8} {'true code: 住所アンマッチ！':>24} {'typo: let through':>30} {'near: let through':>30}")
print(f"{'variant':8} {'literal':>11} {'tolerant':>11}" + 2 * f" {'literal':>9} {'tolerant':>9} {'as JP':>9}")
for key in ["gun", "digits", "ke", "no", "aza", "banchi", "ichien", "kanji", "all"]:
    line = f"{key:8} {share('true', key, 'literal', 'mismatch'):>11} {share('true', key, 'tolerant', 'mismatch'):>11}"
    for kind in ("typo", "near"):
        line += "".join(f" {share(kind, key, run, 'through'):>9}" for run in ("literal", "tolerant", "as_japan_post"))
    print(line)
print("records: " + ", ".join(f"{kind} {counts[kind, 'all', 'n']}" for kind in ("true", "typo", "near")))
PY
