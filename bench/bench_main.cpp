#include <benchmark/benchmark.h>

#include "platform/memory.h"

// The programs keep freed blocks in their heap from the start; the
// benchmarks measure the pieces in the same heap, or every benchmark that
// builds and drops an index pays for pages the programs never give back.
int main(int argc, char** argv) {
    platform::KeepLargeBlocksInHeap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
