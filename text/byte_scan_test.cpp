/*
 * Compares ScanTo with a plain byte loop over 20,000 generated strings of 0 to 29 bytes. Each
 * string is scanned from one random start with three pairs of word mark and byte predicate, and
 * both ways must return the same position.
 */
#include "text/byte_scan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace text {
namespace {

// Word by word, the scans stop where a byte by byte look stops, whatever
// bytes come before and after: zero bytes, high bytes, runs of the kind.
TEST(ScanTo, StopsWhereALookAtEachByteStops) {
    const unsigned char bytes[] = {0x00, 0x01, 0x1F, ' ',  '!',  ',',
                                   '"',  'a',  0x7F, 0x80, 0xA1, 0xFF};
    // Refuses byte 0, which BytesBelow(w, 33) marks too, so the scan must step past a marked byte
    // and go on.
    auto blankOrComma = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return (b >= 1 && b <= 32) || c == ',';
    };
    auto quote = [](char c) { return c == '"'; };
    auto high = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    auto naive = [](std::string_view text, std::size_t from, auto stops) {
        while (from < text.size() && !stops(text[from])) ++from;
        return from;
    };
    // The fixed seed gives the same strings in each run, so a failure repeats.
    std::mt19937 random(14);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        const int length = static_cast<int>(random() % 30);
        for (int k = 0; k < length; ++k) {
            text += static_cast<char>(random() % 4 == 0 ? bytes[random() % std::size(bytes)] : 'x');
        }
        // May equal the size, where both scans must return the size itself.
        const std::size_t from = random() % (text.size() + 1);
        ASSERT_EQ(ScanTo(
                      text, from,
                      [](std::uint64_t w) { return BytesBelow(w, 33) | BytesEqualTo(w, ','); },
                      blankOrComma),
                  naive(text, from, blankOrComma))
            << ::testing::PrintToString(text) << " " << from;
        ASSERT_EQ(ScanTo(
                      text, from, [](std::uint64_t w) { return BytesEqualTo(w, '"'); }, quote),
                  naive(text, from, quote));
        ASSERT_EQ(ScanTo(text, from, HighBytes, high), naive(text, from, high));
    }
}

}  // namespace
}  // namespace text
