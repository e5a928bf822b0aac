#!/usr/bin/env bash
# Measures the business codes (JIGYOSYO.CSV) and Japan Post's UTF-8 file on
# the official data, every figure their targets name:
#   - the business index build in the process (bench/index_build_main.cpp,
#     median of five), wall and processor time: first in a fresh process,
#     then again after the postal index;
#   - velkoria-check on the 100,000-record book of bench/measure_speed.sh at
#     level all, without and with JIGYOSYO.CSV beside KEN_ALL.CSV: the
#     instructions (callgrind) and the peak resident size (/usr/bin/time,
#     median of five);
#   - a book made from JIGYOSYO.CSV (bench/make_business_book.py): the share
#     of records with their own code judged ＯＫ！ or 一部を除きＯＫ！, and the
#     share of codes slipped to another business in another city let through;
#     with the official files and with those derived from the npm packages;
#   - that utf_ken_all.csv in place of KEN_ALL.CSV gives the very export of
#     the 100,000-record book (cmp).
# Everything it makes stays under BUILD_DIR/bench-data and is never committed.
#
#   bash bench/measure_business_codes.sh [BUILD_DIR]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
data=$root/../shared/data
work=$build/bench-data
check=$build/program/velkoria-check
runs=5

cmake --build "$build" --target velkoria-check velkoria_index_build program_data >/dev/null
plain=$work/program
business=$work/program_business
utf8=$work/program_utf8
mkdir -p "$plain/data" "$business/data" "$utf8/data"
[[ -f $plain/data/KEN_ALL.CSV ]] || unzip -o -q "$data/ken_all.zip" KEN_ALL.CSV -d "$plain/data"
cp -p "$plain/data/KEN_ALL.CSV" "$business/data/KEN_ALL.CSV"
[[ -f $business/data/JIGYOSYO.CSV ]] || unzip -o -q "$data/jigyosyo.zip" JIGYOSYO.CSV -d "$business/data"
if [[ ! -f $utf8/data/KEN_ALL.CSV ]]; then
    unzip -o -q "$data/utf_ken_all.zip" utf_ken_all.csv -d "$utf8/data"
    mv "$utf8/data/utf_ken_all.csv" "$utf8/data/KEN_ALL.CSV"
fi
book=$work/book_100000.csv
[[ -f $book ]] || python3 "$root/bench/make_address_books.py" --records 100000 --seed 1 --out "$book"
businesses=$work/business_book.csv
[[ -f $businesses ]] || python3 "$root/bench/make_business_book.py" --seed 1 --out "$businesses"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }
row() { printf '%-60s ' "$1"; }

# The command on the 100,000 book at level all, its export into $1.
run_book() {
    local program=$1 output=$2
    shift 2
    rm -f "$output"
    "$@" "$check" --name 1 --postal 2 --address 3 --address2 4 --header --quiet --level all \
        --program-folder "$program" --output "$output" "$book"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for when in first again; do
    walls=() processors=()
    for ((i = 0; i < runs; i++)); do
        line=$("$build/bench/velkoria_index_build" "$business" | grep "^business index $when")
        walls+=("$(sed -n 's/.*made in \([0-9.]*\) ms.*/\1/p' <<<"$line")")
        processors+=("$(sed -n 's/.*(\([0-9.]*\) ms of processor time).*/\1/p' <<<"$line")")
    done
    row "business index build in the process, $when, ms (wall / processor)"
    echo "$(printf '%s\n' "${walls[@]}" | median) / $(printf '%s\n' "${processors[@]}" | median)"
done

declare -A instructions
for which in plain business; do
    program=${!which}
    run_book "$program" "$work/export_$which.csv" \
        valgrind --tool=callgrind --callgrind-out-file="$work/callgrind_$which.out" 2>"$work/callgrind_$which.log"
    instructions[$which]=$(sed -n 's/.*Collected : \([0-9]*\)/\1/p' "$work/callgrind_$which.log")
    row "instructions, 100,000 book, $which"
    echo "${instructions[$which]}"
done
row "  with the business data as a multiple"
ratio "${instructions[business]}" "${instructions[plain]}"
echo
cmp -s "$work/export_plain.csv" "$work/export_business.csv" &&
    echo "  the two exports are the same" || echo "  the two exports differ (business codes judged)"

for which in plain business; do
    program=${!which}
    peaks=()
    for ((i = 0; i < runs; i++)); do
        peaks+=("$(run_book "$program" "$work/export_$which.csv" /usr/bin/time -f '%M' 2>&1 | tail -n 1)")
    done
    row "peak resident size, 100,000 book, $which, MB"
    printf '%s\n' "${peaks[@]}" | median | awk '{ printf "%.1f\n", $1 / 1024 }'
done

# The shares of the business book: "own" records judged ＯＫ！ or
# 一部を除きＯＫ！, and "slipped" ones let through.
shares() {
    "$check" --name 1 --name2 2 --postal 3 --address 4 --header --quiet --level all \
        --encoding utf-8 --program-folder "$1" "$businesses" |
        awk -F, 'NR > 1 { sub(/\r$/, ""); n[$2]++; if ($NF == "ＯＫ！" || $NF == "一部を除きＯＫ！") ok[$2]++ }
            END { printf "own judged OK: %d of %d (%.2f%%), slipped let through: %d of %d (%.2f%%)\n",
                  ok["own"], n["own"], 100 * ok["own"] / n["own"],
                  ok["slipped"], n["slipped"], 100 * ok["slipped"] / n["slipped"] }'
}
row "business book, official files"
shares "$business"
row "business book, files derived from the npm packages"
shares "$build/program"

run_book "$utf8" "$work/export_utf8.csv"
row "utf_ken_all.csv in place of KEN_ALL.CSV, 100,000 book"
cmp "$work/export_plain.csv" "$work/export_utf8.csv" && echo "the same export"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
