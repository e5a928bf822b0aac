#!/usr/bin/env bash
# Makes velkoria-check-<edition>-windows.zip in the Windows build folder:
# velkoria-check.exe (without its debugging symbols), the postal data of the
# Linux build's program folder (data/KEN_ALL.CSV, and data/JIGYOSYO.CSV when
# the build has it), and the README's Japanese section as README-ja.txt
# (UTF-8, Windows line ends), and nothing else.
# Build both first: scripts/setup.sh and scripts/build_windows.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
linux=${VELKORIA_BUILD_DIR:-$root/build}
windows=${VELKORIA_WINDOWS_BUILD_DIR:-$root/build-windows}

edition=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows/CMakeCache.txt")
program=$windows/program/velkoria-check.exe
data=$(sed -n 's/^VELKORIA_PROGRAM_DIR:PATH=//p' "$linux/CMakeCache.txt")/data/KEN_ALL.CSV
business=$(dirname "$data")/JIGYOSYO.CSV
for file in "$program" "$data"; do
    [[ -f $file ]] || { echo "error: $file is missing; build it first" >&2; exit 1; }
done

name=velkoria-check-$edition-windows
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/data"
x86_64-w64-mingw32-strip -o "$stage/$name/velkoria-check.exe" "$program"
cp "$data" "$stage/$name/data/KEN_ALL.CSV"
# Without it the command checks no business codes, as on Linux.
if [[ -f $business ]]; then
    cp "$business" "$stage/$name/data/JIGYOSYO.CSV"
fi
# From the section's heading to the next one.
{
    printf '\xEF\xBB\xBF'
    awk '/^## /{inside = ($0 == "## 利用者の方へ")} inside' "$root/README.md" | sed 's/$/\r/'
} >"$stage/$name/README-ja.txt"
[[ $(wc -l <"$stage/$name/README-ja.txt") -gt 1 ]] ||
    { echo "error: README.md has no section 利用者の方へ" >&2; exit 1; }

rm -f "$windows/$name.zip"
(cd "$stage" && cmake -E tar cf "$windows/$name.zip" --format=zip -- "$name")
echo "$windows/$name.zip"
