// Builds the postal index of a program folder once and reports how long the
// build took in the process and the size of its work folder, so that
// /usr/bin/time can measure the build alone as well; then, when the folder
// has data/JIGYOSYO.CSV, builds the business index once more on its own and
// reports how long that took.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "check/check_program.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "postal/business_index_build.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velkoria_index_build PROGRAM_FOLDER\n");
        return 2;
    }
    // The heap as the programs keep it.
    platform::KeepLargeBlocksInHeap();
    const auto start = std::chrono::steady_clock::now();
    velkoria::CheckProgram program(argv[1]);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::uintmax_t bytes = 0;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(program.WorkFolder)) {
        bytes += entry.file_size();
        ++files;
    }
    std::printf("%zu work files, %ju bytes, built in %.1f ms\n", files, bytes, took.count());
    if (program.BusinessData().present) {
        const auto businessStart = std::chrono::steady_clock::now();
        const std::clock_t processorStart = std::clock();
        velkoria::BusinessReading reading;
        const velkoria::BusinessIndex business = velkoria::BuildBusinessIndex(argv[1], reading);
        const double processor =
            1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
        const std::chrono::duration<double, std::milli> businessTook =
            std::chrono::steady_clock::now() - businessStart;
        std::printf("business index: %zu rows, made in %.1f ms (%.1f ms of processor time)\n",
                    business.RowCount(), businessTook.count(), processor);
    }
    return 0;
}
