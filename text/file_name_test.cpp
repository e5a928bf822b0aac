/*
 * Runs one table of paths through FileExtension and compares the results exactly, the dot and the
 * case of letters included.
 */
#include <gtest/gtest.h>

#include "text/cp932.h"
#include "text/file_name.h"

namespace text {
namespace {

struct ExtensionCase {
    std::string path;
    std::string extension;
};

class FileExtensionCases : public testing::TestWithParam<ExtensionCase> {};

TEST_P(FileExtensionCases, IsTakenFromTheLastDotOfTheLastComponent) {
    // The returned view points into the parameter's own string, which outlives the comparison.
    EXPECT_EQ(FileExtension(GetParam().path), GetParam().extension);
}

// A leading dot counts as an extension, and a trailing dot is one by itself. The rows with kanji
// or kana go through ToAnsi because the function reads code page 932 bytes.
INSTANTIATE_TEST_SUITE_P(Table, FileExtensionCases,
                         testing::Values(ExtensionCase{"/home/u/book.csv", ".csv"},
                                         ExtensionCase{"/home/u/book.tar.CSV", ".CSV"},
                                         ExtensionCase{"/home/u.d/book", ""},
                                         ExtensionCase{"/home/u/book.", "."},
                                         ExtensionCase{"/home/u/.csv", ".csv"},
                                         ExtensionCase{"book", ""}, ExtensionCase{"", ""},
                                         // ソ is 0x83 0x5C: its trail byte is no separator.
                                         ExtensionCase{ToAnsi(u"/home/u/ソ.Csv"), ".Csv"},
                                         ExtensionCase{ToAnsi(u"/home/表.d/ソ"), ""}));

}  // namespace
}  // namespace text
