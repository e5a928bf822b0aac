#!/usr/bin/env bash
# Measures what tolerant matching (velkoria-check --tolerant) forgives and
# what it lets through, on Japan Post's official data. Two seeded books of
# real addresses written the ways people write them (bench/make_variant_book.py)
# are judged with the literal matching and with the tolerant one, at level
# all: one with every variant where it fits, half of the time, and one with a
# single variant a record, the variants in turn. For each variant (the
# records it was applied to, alone or with others) and in all it prints
#   - of the records with their true code, the share judged 住所アンマッチ！;
#   - of the records whose code has one digit changed, the share let through
#     (ＯＫ！ or 一部を除きＯＫ！): "typo" changes a digit at random, "near"
#     only to another code that exists; "as JP" judges the same records
#     written as Japan Post writes them, literally.
# Everything it makes stays under BUILD_DIR/bench-data and is never committed.
#
#   bash bench/measure_tolerance.sh [BUILD_DIR] [RECORDS]
#
# VELKORIA_BENCH_SEED chooses other books (the seed is 1 otherwise).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
records=${2:-100000}
seed=${VELKORIA_BENCH_SEED:-1}
work=$build/bench-data

cmake --build "$build" --target velkoria-check >/dev/null
mkdir -p "$work/program/data"
[[ -f $work/program/data/KEN_ALL.CSV ]] ||
    unzip -o -q "$root/../shared/data/ken_all.zip" KEN_ALL.CSV -d "$work/program/data"
measure() {
    local book=$1 variants=$2
    [[ -f $book ]] || python3 "$root/bench/make_variant_book.py" --records "$records" \
        --seed "$seed" $variants --out "$book"
    check() {
        "$build/program/velkoria-check" --name 1 --name2 2 --postal 3 --header --quiet \
            --level all --encoding utf-8 --program-folder "$work/program" "$@" "$book"
    }
    check --address 4 --address2 5 >"$work/variants_literal.csv"
    check --address 4 --address2 5 --tolerant >"$work/variants_tolerant.csv"
    check --address 6 >"$work/variants_as_japan_post.csv"
    python3 - "$work/variants_literal.csv" "$work/variants_tolerant.csv" \
        "$work/variants_as_japan_post.csv" <<'PY'
import collections, csv, sys

MISMATCH, OK, PARTIAL = "住所アンマッチ！", "ＯＫ！", "一部を除きＯＫ！"
VARIANTS = ["gun", "digits", "ke", "no", "aza", "banchi", "ichien", "kanji"]
runs = [list(csv.reader(open(path, encoding="utf-8")))[1:] for path in sys.argv[1:]]
counts = collections.Counter()
for literal, tolerant, as_japan_post in zip(*runs):
    kind, applied = literal[0], literal[1].split("+")
    for key in [name for name in applied if name in VARIANTS] + [literal[1] == "none" and "none", "all"]:
        if not key:
            continue
        counts[kind, key, "n"] += 1
        for run, verdict in (("literal", literal[-1]), ("tolerant", tolerant[-1]),
                             ("as_japan_post", as_japan_post[-1])):
            counts[kind, key, run, "mismatch"] += verdict == MISMATCH
            counts[kind, key, run, "through"] += verdict in (OK, PARTIAL)

def share(kind, key, run, what):
    n = counts[kind, key, "n"]
    return f"{100 * counts[kind, key, run, what] / n:.2f}%" if n else "-"

print(f"{'':8} {'true code: 住所アンマッチ！':>31} {'typo: let through':>30} {'near: let through':>30}")
print(f"{'variant':8} {'records':>7} {'literal':>10} {'tolerant':>10}" + 2 * f" {'literal':>9} {'tolerant':>9} {'as JP':>9}")
for key in VARIANTS + ["none", "all"]:
    if not counts["true", key, "n"]:
        continue
    line = (f"{key:8} {counts['true', key, 'n']:>7} {share('true', key, 'literal', 'mismatch'):>10}"
            f" {share('true', key, 'tolerant', 'mismatch'):>10}")
    for kind in ("typo", "near"):
        line += "".join(f" {share(kind, key, run, 'through'):>9}" for run in ("literal", "tolerant", "as_japan_post"))
    print(line)
print("records: " + ", ".join(f"{kind} {counts[kind, 'all', 'n']}" for kind in ("true", "typo", "near")))
PY
}

echo "Every variant where it fits, half of the time (seed $seed):"
measure "$work/variants_${records}_seed$seed.csv" ""
echo
echo "One variant a record, the variants in turn (seed $seed):"
measure "$work/variants_each_${records}_seed$seed.csv" --each-variant
