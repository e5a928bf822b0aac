// Builds the postal index of a program folder once and reports the size of
// its work folder, so that /usr/bin/time can measure the build alone.
#include <cstdio>
#include <filesystem>

#include "check/check_program.h"
#include "platform/files.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velkoria_index_build PROGRAM_FOLDER\n");
        return 2;
    }
    velkoria::CheckProgram program(argv[1]);
    std::uintmax_t bytes = 0;
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(program.WorkFolder)) {
        bytes += entry.file_size();
        ++files;
    }
    std::printf("%zu work files, %ju bytes\n", files, bytes);
    return 0;
}
