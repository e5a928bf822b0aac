#!/usr/bin/env bash
# Sets everything up, checks the code's format, builds, and runs every test:
# once as built, then the Windows build's under Wine
# (scripts/build_windows.sh), once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan, with clang so that the fuzz targets
# come along), and then each fuzz target for 30 seconds. Any sanitizer report
# fails the run.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
# The tree stays as clang-format writes it.
git -C "$root" ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
ctest --test-dir "${VELKORIA_BUILD_DIR:-$root/build}" --output-on-failure -j"$(nproc)"

# The Windows build and its tests, under Wine.
"$root/scripts/build_windows.sh"
ctest --test-dir "${VELKORIA_WINDOWS_BUILD_DIR:-$root/build-windows}" --output-on-failure \
    -j"$(nproc)"

asan=${VELKORIA_ASAN_BUILD_DIR:-$root/build-asan}
if [[ ! -f $asan/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELKORIA_WERROR=ON \
        -DVELKORIA_SANITIZE=address,undefined -DVELKORIA_BUILD_BENCH=OFF -DVELKORIA_BUILD_FUZZ=ON
fi
# The build runs the windows too (the manual's pictures).
export LSAN_OPTIONS=suppressions=$root/scripts/lsan_suppressions.txt
cmake --build "$asan"
ctest --test-dir "$asan" --output-on-failure -j"$(nproc)"
"$root/scripts/fuzz.sh" --build "$asan" 30
