#!/usr/bin/env bash
# Sets Velkoria up and runs it. On a desktop session it opens the window;
# without a display it judges the sample address book with the batch command
# and says how to open the window.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VELKORIA_BUILD_DIR:-$root/build}

bash "$root/scripts/setup.sh"
program=$(sed -n 's/^VELKORIA_PROGRAM_DIR:PATH=//p' "$build/CMakeCache.txt")

if [[ -n ${DISPLAY:-} || -n ${WAYLAND_DISPLAY:-} ]]; then
    exec "$program/velkoria"
fi

echo "No display here, so this is the batch command on samples/address_book.csv:"
echo
"$program/velkoria-check" --name 1 --postal 2 --address 3 --address2 4 --header \
    --encoding utf-8 "$root/samples/address_book.csv"
echo
echo "To open the window, run $program/velkoria on a desktop session,"
echo "or on a virtual screen with: xvfb-run -a $program/velkoria"
