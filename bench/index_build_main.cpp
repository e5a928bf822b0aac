// Builds the postal index of a program folder once and reports how long the
// build took in the process and the size of its work folder, so that
// /usr/bin/time can measure the build alone as well. When the folder has
// data/JIGYOSYO.CSV, it also reports how long the business index takes to
// build on its own: first before anything else, in memory the process has
// never touched (the most a start can cost), then again after the postal
// index.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "check/check_program.h"
#include "platform/files.h"
#include "platform/memory.h"
#include "postal/business_index_build.h"

namespace {

// Builds the business index of `folder` and reports how long it took.
void MeasureBusinessIndexBuild(const char* folder, const char* when) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t processorStart = std::clock();
    velkoria::BusinessReading reading;
    const velkoria::BusinessIndex business = velkoria::BuildBusinessIndex(folder, reading);
    const double processor =
        1000.0 * static_cast<double>(std::clock() - processorStart) / CLOCKS_PER_SEC;
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("business index %s: %zu rows, made in %.1f ms (%.1f ms of processor time)\n", when,
                business.RowCount(), took.count(), processor);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velkoria_index_build PROGRAM_FOLDER\n");
        return 2;
    }
    // The heap as the programs keep it.
    platform::KeepLargeBlocksInHeap();
    const bool business = platform::PathExists(velkoria::BusinessFilePath(argv[1]));
    if (business) {
        MeasureBusinessIndexBuild(argv[1], "first");
    }
    const auto start = std::chrono::steady_clock::now();
    const velkoria::CheckProgram program({.programFolder = argv[1]});
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::uintmax_t bytes = 0;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(argv[1]) + "/work")) {
        bytes += entry.file_size();
        ++files;
    }
    std::printf("%zu work files, %ju bytes, built in %.1f ms\n", files, bytes, took.count());
    if (business) {
        MeasureBusinessIndexBuild(argv[1], "again");
    }
    return 0;
}
