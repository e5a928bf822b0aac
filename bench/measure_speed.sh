#!/usr/bin/env bash
# Measures Velkoria's speed on Japan Post's official data, every figure that
# the speed targets name, in one run:
#   - the postal index build, as a process and in the process;
#   - on seeded generated address books of 10,000, 100,000 and 1,000,000
#     records: the yardstick (bench/floor_main.cpp: read the book, split
#     every field, write four fields per record) and velkoria-check end to
#     end (read, index build, diagnose, export written to a file) at the
#     stored level, at level all, and at level all with tolerant matching,
#     each as the median wall time, CPU time (user + system) and peak
#     resident size of five runs, from /usr/bin/time; and the command's wall
#     time as a multiple of the yardstick's;
#   - the window on the 100,000-record book, from the start of the run to
#     the painted grid (median of five), and as a multiple of the command's
#     time on the same book;
#   - what the postal code candidates (--suggest) add on the 100,000 book,
#     against the same run without them, eleven pairs;
#   - last, the benchmark harness.
# The load average is printed first and last: other work on the machine
# slows every wall time. Everything it makes (the unzipped reference file,
# the books, the outputs) stays under BUILD_DIR/bench-data and is never
# committed.
#
#   bash bench/measure_speed.sh [BUILD_DIR]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=$build/bench-data
runs=5
sizes=(${VELKORIA_BENCH_SIZES:-10000 100000 1000000})
window_records=100000

targets=(velkoria-check velkoria_index_build velkoria_floor velkoria_bench)
window_timing=$build/bench/velkoria_result_window_timing
if grep -q '^VELKORIA_BUILD_GUI:BOOL=ON' "$build/CMakeCache.txt"; then
    targets+=(velkoria_result_window_timing)
fi
cmake --build "$build" --target "${targets[@]}" >/dev/null
# The postal index cache of the runs below, never the user's: the first run
# builds it, and the later ones take it as a user's later runs do.
export XDG_CACHE_HOME=$work/cache
mkdir -p "$work/program/data"
[[ -f $work/program/data/KEN_ALL.CSV ]] ||
    unzip -o -q "$root/../shared/data/ken_all.zip" KEN_ALL.CSV -d "$work/program/data"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

# Runs the command once; prints its wall time (s), CPU time (s) and peak
# RSS (MB).
time_once() {
    /usr/bin/time -f '%e %U %S %M' "$@" 2>&1 >/dev/null | tail -n 1 |
        awk '{ print $1, $2 + $3, $4 / 1024 }'
}

# Prints the medians of lines "wall cpu rss", and leaves the median wall time
# in $wall.
medians() {
    local lines
    lines=$(cat)
    wall=$(cut -d' ' -f1 <<<"$lines" | median)
    printf '%9.2f %9.2f %9.1f\n' "$wall" "$(cut -d' ' -f2 <<<"$lines" | median)" \
        "$(cut -d' ' -f3 <<<"$lines" | median)"
}

# Runs the command five times; prints the median wall time (s), CPU time
# (s) and peak RSS (MB), and leaves the median wall time in $wall.
measure() {
    local lines=()
    for ((i = 0; i < runs; i++)); do
        lines+=("$(time_once "$@")")
    done
    medians < <(printf '%s\n' "${lines[@]}")
}

row() { printf '%-46s ' "$1"; }

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-46s %9s %9s %9s\n' what "wall (s)" "cpu (s)" "RSS (MB)"
row "index build (process)"
measure "$build/bench/velkoria_index_build" "$work/program"
builds=()
for ((i = 0; i < runs; i++)); do
    builds+=("$("$build/bench/velkoria_index_build" "$work/program" |
        sed -n 's/.*built in \([0-9.]*\) ms/\1/p')")
done
row "index build in the process, ms"
printf '%9s\n' "$(printf '%s\n' "${builds[@]}" | median)"

declare -A command_wall
for records in "${sizes[@]}"; do
    book=$work/book_$records.csv
    [[ -f $book ]] ||
        python3 "$root/bench/make_address_books.py" --records "$records" --seed 1 --out "$book"
    output=$work/export_$records.csv
    row "floor $records (yardstick)"
    measure bash -c 'rm -f "$1"; exec "$2" "$3" "$1"' _ "$output" "$build/bench/velkoria_floor" "$book"
    floor_wall=$wall
    for level in stored all tolerant; do
        case $level in
        stored) level_option=() label="level stored" ;;
        all) level_option=(--level all) label="level all" ;;
        tolerant) level_option=(--level all --tolerant) label="level all, tolerant" ;;
        esac
        row "velkoria-check $records, $label"
        measure bash -c 'rm -f "$1"; shift; exec "$@"' _ "$output" \
            "$build/program/velkoria-check" --name 1 --postal 2 --address 3 --address2 4 \
            --header --quiet "${level_option[@]}" --program-folder "$work/program" \
            --output "$output" "$book"
        command_wall[$records,$level]=$wall
        row "  as a multiple of the floor"
        printf '%9s\n' "$(ratio "$wall" "$floor_wall")"
    done
done

book=$work/book_$window_records.csv
if [[ -x $window_timing && -f $book ]]; then
    times=()
    for ((i = 0; i < runs; i++)); do
        times+=("$(QT_QPA_PLATFORM=offscreen "$window_timing" "$work/program" "$book" 2>/dev/null |
            sed -n 's/^start of the run to the grid: *\([0-9.]*\) s/\1/p')")
    done
    window=$(printf '%s\n' "${times[@]}" | median)
    row "window $window_records, run start to painted grid"
    printf '%9s\n' "$window"
    if [[ -n ${command_wall[$window_records,stored]:-} ]]; then
        row "  as a multiple of velkoria-check, level stored"
        printf '%9s\n' "$(ratio "$window" "${command_wall[$window_records,stored]}")"
    fi
fi
# The candidates against the same run without them, run by run in turn, so
# that a busy machine weighs on both alike.
book=$work/book_100000.csv
[[ -f $book ]] ||
    python3 "$root/bench/make_address_books.py" --records 100000 --seed 1 --out "$book"
output=$work/export_suggest.csv
check=(bash -c 'rm -f "$1"; shift; exec "$@"' _ "$output" "$build/program/velkoria-check"
    --name 1 --postal 2 --address 3 --address2 4 --header --quiet --level all
    --program-folder "$work/program" --output "$output" "$book")
# Each pair's ratio is taken from a wall clock finer than /usr/bin/time's
# hundredths, which alone are a few percent of these runs.
pairs=11
plain=() suggest=() ratios=()
for ((i = 0; i < pairs; i++)); do
    start=$EPOCHREALTIME
    plain+=("$(time_once "${check[@]}")")
    middle=$EPOCHREALTIME
    suggest+=("$(time_once "${check[@]}" --suggest)")
    end=$EPOCHREALTIME
    ratios+=("$(awk -v a="$start" -v b="$middle" -v c="$end" 'BEGIN { print (c - b) / (b - a) }')")
done
row "velkoria-check 100000, level all, paired"
medians < <(printf '%s\n' "${plain[@]}")
row "velkoria-check 100000, level all --suggest"
medians < <(printf '%s\n' "${suggest[@]}")
row "  as a multiple, median of the pairs"
printf '%9.3f\n' "$(printf '%s\n' "${ratios[@]}" | median)"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
"$build/bench/velkoria_bench" --benchmark_filter='IndexBuild|LoadAddressBook|LookUp|Diagnose|Export|Suggest'
