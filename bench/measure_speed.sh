#!/usr/bin/env bash
# Measures Velkoria's speed on Japan Post's official data: the postal index
# build alone, then velkoria-check end to end (read, index build, diagnose,
# export written to a file) on seeded generated address books of 10,000,
# 100,000 and 1,000,000 records, at the stored level, at level all, and at
# level all with tolerant matching: the median wall time and peak resident
# size of five runs each, from /usr/bin/time -v. Then what the postal code
# candidates (--suggest) add on the 100,000 book. Last, the benchmark harness.
# Everything it makes (the unzipped reference file, the books, the outputs)
# stays under BUILD_DIR/bench-data and is never committed.
#
#   bash bench/measure_speed.sh [BUILD_DIR]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$build/bench-data
runs=5
sizes=(${VELKORIA_BENCH_SIZES:-10000 100000 1000000})

cmake --build "$build" --target velkoria-check velkoria_index_build velkoria_bench >/dev/null
mkdir -p "$work/program/data"
[[ -f $work/program/data/KEN_ALL.CSV ]] ||
    unzip -o -q "$root/../shared/data/ken_all.zip" KEN_ALL.CSV -d "$work/program/data"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Runs the command once; prints its wall time (s) and peak RSS (MB).
time_once() {
    local report
    report=$(/usr/bin/time -v "$@" 2>&1 >/dev/null)
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0;
            for (k = 1; k <= n; k++) s = s * 60 + t[k]; wall = s }
        /Maximum resident set size/ { rss = $2 / 1024 } END { print wall, rss }' <<<"$report"
}

# Prints the median wall time and peak RSS of lines "wall rss".
medians() {
    local lines
    lines=$(cat)
    printf '%10s %14.1f\n' "$(cut -d' ' -f1 <<<"$lines" | median)" \
        "$(cut -d' ' -f2 <<<"$lines" | median)"
}

# Runs the command five times; prints the median wall time (s) and peak RSS (MB).
measure() {
    for ((i = 0; i < runs; i++)); do
        time_once "$@"
    done | medians
}

printf '%-40s %10s %14s\n' "what" "wall (s)" "peak RSS (MB)"
printf '%-40s ' "index build"
measure "$build/bench/velkoria_index_build" "$work/program"
for records in "${sizes[@]}"; do
    book=$work/book_$records.csv
    [[ -f $book ]] ||
        python3 "$root/bench/make_address_books.py" --records "$records" --seed 1 --out "$book"
    for level in stored all tolerant; do
        case $level in
        stored) level_option=() label="level stored" ;;
        all) level_option=(--level all) label="level all" ;;
        tolerant) level_option=(--level all --tolerant) label="level all, tolerant" ;;
        esac
        output=$work/export_$records.csv
        printf '%-40s ' "velkoria-check $records, $label"
        measure bash -c 'rm -f "$1"; shift; exec "$@"' _ "$output" \
            "$build/program/velkoria-check" --name 1 --postal 2 --address 3 --address2 4 \
            --header --quiet "${level_option[@]}" --program-folder "$work/program" \
            --output "$output" "$book"
    done
done

# The candidates against the same run without them, run by run in turn, so
# that a busy machine weighs on both alike.
book=$work/book_100000.csv
[[ -f $book ]] ||
    python3 "$root/bench/make_address_books.py" --records 100000 --seed 1 --out "$book"
output=$work/export_suggest.csv
check=(bash -c 'rm -f "$1"; shift; exec "$@"' _ "$output" "$build/program/velkoria-check"
    --name 1 --postal 2 --address 3 --address2 4 --header --quiet --level all
    --program-folder "$work/program" --output "$output" "$book")
plain=() suggest=()
for ((i = 0; i < runs; i++)); do
    plain+=("$(time_once "${check[@]}")")
    suggest+=("$(time_once "${check[@]}" --suggest)")
done
printf '%-40s ' "velkoria-check 100000, level all, paired"
printf '%s\n' "${plain[@]}" | medians
printf '%-40s ' "velkoria-check 100000, level all --suggest"
printf '%s\n' "${suggest[@]}" | medians
echo
"$build/bench/velkoria_bench" --benchmark_filter='IndexBuild|LoadAddressBook|LookUp|Diagnose|Export|Suggest'
