#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// What the fuzz targets share: a check that stops the run with a crash the
// fuzzer keeps, and a way to cut its input into pieces.
namespace velkoria::fuzz {

[[noreturn]] inline void Fail(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
    std::abort();
}

#define FUZZ_CHECK(condition)                                       \
    do {                                                            \
        if (!(condition)) {                                         \
            ::velkoria::fuzz::Fail(#condition, __FILE__, __LINE__); \
        }                                                           \
    } while (0)

// The input cut at every `separator` byte; n separators give n + 1 pieces.
inline std::vector<std::string_view> Pieces(std::string_view input, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= input.size(); ++i) {
        if (i == input.size() || input[i] == separator) {
            pieces.push_back(input.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace velkoria::fuzz
