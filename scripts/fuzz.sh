#!/usr/bin/env bash
# Runs each fuzz target (fuzz/) for a while, one after the other, from its
# seed corpus in the tree and what earlier runs here found. A crash, or an
# invariant that a target finds broken, stops that target and fails the
# script; the input is kept for a regression test.
#
#   fuzz.sh [--build DIR] [--cpu] [SECONDS [TARGET...]]
#
# DIR is a build folder configured with clang and -DVELKORIA_BUILD_FUZZ=ON
# (scripts/test.sh makes build-asan so); SECONDS is per target (30), of wall
# time, or with --cpu of processor time, run in rounds of at most ten
# minutes so that a busy machine still gives each target its share.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build-asan
cpu=false
while (($#)); do
    case $1 in
    --build) build=$(realpath "$2"); shift 2 ;;
    --cpu) cpu=true; shift ;;
    *) break ;;
    esac
done
seconds=${1:-30}
shift $(($# > 0 ? 1 : 0))
targets=("$@")
if ((${#targets[@]} == 0)); then
    mapfile -t targets < <(sed -n 's/^    \([a-z0-9_]*_fuzz\)$/\1/p' "$root/fuzz/CMakeLists.txt")
fi

# One run of a target for at most $2 seconds of wall time; adds its
# processor seconds and executions to the totals.
run_once() {
    local target=$1 limit=$2 log=$3
    local found=$build/fuzz-corpus/$target crashes=$build/fuzz-crashes
    mkdir -p "$found" "$crashes"
    /usr/bin/time -f 'cpu %U %S' -o "$log.time" \
        "$build/fuzz/$target" -max_total_time="$limit" -print_final_stats=1 \
        -artifact_prefix="$crashes/$target-" "$found" "$root/fuzz/corpus/$target" >>"$log" 2>&1
    local status=$?
    read -r _ user system <"$log.time"
    used=$(awk -v a="$used" -v b="$user" -v c="$system" 'BEGIN { print a + b + c }')
    executions=$((executions + $(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)))
    return $status
}

mkdir -p "$build/fuzz-logs"
failed=()
for target in "${targets[@]}"; do
    log=$build/fuzz-logs/$target.log
    : >"$log"
    used=0
    executions=0
    status=0
    if $cpu; then
        while awk -v a="$used" -v b="$seconds" 'BEGIN { exit !(a < b) }' && ((status == 0)); do
            # A round takes no more wall time than the processor time still
            # wanted, which it cannot exceed.
            left=$(awk -v a="$used" -v b="$seconds" 'BEGIN { l = int(b - a) + 1; print (l < 600 ? l : 600) }')
            run_once "$target" "$left" "$log" || status=$?
        done
    else
        run_once "$target" "$seconds" "$log" || status=$?
    fi
    if ((status == 0)); then
        done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -1 | sed 's/^#[0-9]*[[:space:]]*DONE *//')
        echo "$target: ${used} CPU-seconds, $executions executions, $done_line"
    else
        echo "$target: FAILED, see $log and $build/fuzz-crashes" >&2
        grep -E 'invariant broken|ERROR:|SUMMARY:' "$log" | head -5 >&2 || true
        failed+=("$target")
    fi
done
((${#failed[@]} == 0))
