#!/usr/bin/env bash
# Sets everything up, checks the code's format, builds, and runs every test:
# once as built, then the Windows build's under Wine
# (scripts/build_windows.sh), once more under AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan, with clang so that the fuzz targets
# come along), then each fuzz target for 30 seconds, and last the command's
# tests and those of the engine's threads under ThreadSanitizer (build-tsan).
# Any sanitizer report fails the run.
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

# The fuzz targets run one at a time, so the ThreadSanitizer build takes the
# other core meanwhile.
tsan=${VELKORIA_TSAN_BUILD_DIR:-$root/build-tsan}
if [[ ! -f $tsan/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$tsan" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVELKORIA_WERROR=ON \
        -DVELKORIA_SANITIZE=thread -DVELKORIA_BUILD_GUI=OFF -DVELKORIA_BUILD_BENCH=OFF
fi
cmake --build "$tsan" -j1 --target cli_tests run_tests >"$tsan/build.log" 2>&1 &
tsan_build=$!
trap 'kill "$tsan_build" 2>/dev/null || true' EXIT
"$root/scripts/fuzz.sh" --build "$asan" 30
if ! wait "$tsan_build"; then
    cat "$tsan/build.log"
    exit 1
fi
# The hundred-megabyte line is about memory, and takes minutes under it.
TSAN_OPTIONS=halt_on_error=1 ctest --test-dir "$tsan" --output-on-failure -j"$(nproc)" \
    -R '^(ParallelJudge|ExportThread|DiagnosisRun|VelkoriaCheck|VelkoriaCheckFaults)\.' \
    -E 'AHundredMegabyteLineIsJudged'
