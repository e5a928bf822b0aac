#!/usr/bin/env bash
# Builds velkoria-check.exe and the engine's tests for 64-bit Windows with
# mingw-w64, in a build folder of their own (build-windows), and sets up the
# Wine folder that the tests run in. It builds without debugging symbols:
# they take a third of the compiler's time and are of little use under Wine.
# It optimises as the Linux build does (-O2): at -O3, GCC 12 warns falsely of
# overlapping copies inside the standard library's strings (-Wrestrict),
# which warnings-as-errors turns into a failed build.
# Run the tests with
#   ctest --test-dir build-windows
# The packages come from scripts/setup.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VELKORIA_WINDOWS_BUILD_DIR:-$root/build-windows}

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DVELKORIA_WERROR=ON \
        -DVELKORIA_BUILD_GUI=OFF -DVELKORIA_BUILD_BENCH=OFF
fi
cmake --build "$build"
