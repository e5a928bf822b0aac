#!/usr/bin/env bash
# Times velkoria-check on generated address books of 10,000 and 100,000
# records: the median wall time and peak resident size of five runs each.
# Everything it makes (the unzipped reference file, the books) stays under
# BUILD_DIR/bench-data and is never committed.
#
#   bash bench/time_velkoria_check.sh [BUILD_DIR]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$build/bench-data
command=$build/program/velkoria-check
runs=5

mkdir -p "$work/program/data"
[[ -f $work/program/data/KEN_ALL.CSV ]] ||
    unzip -o -q "$root/../shared/data/ken_all.zip" KEN_ALL.CSV -d "$work/program/data"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

printf '%-8s %-14s %14s %14s\n' records level "wall (s)" "peak RSS (MB)"
for records in 10000 100000; do
    book=$work/book_$records.csv
    [[ -f $book ]] ||
        python3 "$root/bench/make_address_books.py" --records "$records" --seed 1 --out "$book"
    for level in stored all; do
        level_option=()
        [[ $level == stored ]] || level_option=(--level "$level")
        walls=() rss=()
        for ((i = 0; i < runs; i++)); do
            report=$(/usr/bin/time -v "$command" --name 1 --postal 2 --address 3 --address2 4 \
                --header --quiet "${level_option[@]}" --program-folder "$work/program" "$book" \
                2>&1 >/dev/null)
            walls+=("$(awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":");
                s = 0; for (k = 1; k <= n; k++) s = s * 60 + t[k]; print s }' <<<"$report")")
            rss+=("$(awk -F': ' '/Maximum resident set size/ { print $2 / 1024 }' <<<"$report")")
        done
        printf '%-8s %-14s %14s %14.1f\n' "$records" "$level" \
            "$(printf '%s\n' "${walls[@]}" | median)" "$(printf '%s\n' "${rss[@]}" | median)"
    done
done
