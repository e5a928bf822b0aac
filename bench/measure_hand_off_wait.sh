#!/usr/bin/env bash
# Measures the processor time Velkoria spends while its version checker keeps
# it waiting: a whole run (start, the wait, the windows, the end through
# ファイル › アプリケーションの終了) under /usr/bin/time -v, with a stand-in
# checker that answers "no update" after 5 seconds and, for comparison, at
# once. Three runs of each, on a virtual screen of its own; the program folder
# is a copy of the build's, in a temporary folder that goes afterwards.
#
#   bash bench/measure_hand_off_wait.sh [BUILD_DIR]
set -euo pipefail

# Inside the virtual screen: one run, printing the seconds of user, system
# and wall time.
if [[ ${1:-} == --run ]]; then
    delay=$2 work=$3
    XDG_RUNTIME_DIR=$work/runtime STAND_IN_DELAY=$delay QT_QPA_PLATFORM=xcb \
        /usr/bin/time -v -o "$work/time.txt" "$work/program/velkoria" >/dev/null 2>&1 &
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Velkoria$' | head -1)
    xdotool windowfocus --sync "$window" key alt+f
    sleep 0.5
    xdotool key x
    wait
    awk -F': ' -v delay="$delay" '
        /User time/ { user = $2 } /System time/ { sys = $2 } /Elapsed/ { wall = $2 }
        END { printf "checker answers after %ss: user %s s, system %s s, wall %s\n",
                     delay, user, sys, wall }' "$work/time.txt"
    exit
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
program=$build/program
cmake --build "$build" --target velkoria >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/program/sub_program" "$work/runtime"
chmod 700 "$work/runtime"
cp -r "$program/velkoria" "$program/data" "$program/help" "$work/program/"
cp "$root/tests/support/checker_stand_ins/removes_folder" "$work/program/sub_program/tidewatch"

for delay in 5 0 5 0 5 0; do
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "${BASH_SOURCE[0]}" --run "$delay" "$work"
done
