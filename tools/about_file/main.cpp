// Writes the program folder's help/about.dat: the program's version, the
// edition of its postal data and, when the folder has business data, that
// data's edition, in code page 932 as the about box reads it.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "text/cp932.h"
#include "text/unicode.h"
#include "tools/about_file/edition_line.h"

namespace {

// Reads YYYY-MM-DD; false for anything else.
bool ReadDay(const char* text, int& year, int& month, int& day) {
    char rest = 0;
    return std::sscanf(text, "%4d-%2d-%2d%c", &year, &month, &day, &rest) == 3;
}

}  // namespace

int main(int argc, char** argv) {
    int year = 0, month = 0, day = 0;
    int businessYear = 0, businessMonth = 0, businessDay = 0;
    const bool business = argc == 5;
    if ((argc != 4 && !business) || !ReadDay(argv[2], year, month, day) ||
        (business && !ReadDay(argv[3], businessYear, businessMonth, businessDay))) {
        std::fprintf(stderr, "usage: %s VERSION YYYY-MM-DD [YYYY-MM-DD] OUTPUT\n", argv[0]);
        return 2;
    }
    try {
        std::string text = "Version " + std::string(argv[1]) + "\r\n" +
                           about_file::EditionLine(year, month, day) + "\r\n";
        if (business) {
            text +=
                about_file::BusinessEditionLine(businessYear, businessMonth, businessDay) + "\r\n";
        }
        const auto bytes = text::ToAnsi(text::Utf8ToUtf16(text));
        const std::filesystem::path output = argv[argc - 1];
        std::filesystem::create_directories(output.parent_path());
        std::ofstream out(output, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            throw std::runtime_error("cannot write " + output.string());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "about_file: %s: %s\n", argv[2], e.what());
        return 1;
    }
    return 0;
}
