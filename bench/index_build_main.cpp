// Builds the postal index of a program folder once and reports how long the
// build took in the process and the size of its work folder, so that
// /usr/bin/time can measure the build alone as well.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "check/check_program.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velkoria_index_build PROGRAM_FOLDER\n");
        return 2;
    }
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
    return 0;
}
