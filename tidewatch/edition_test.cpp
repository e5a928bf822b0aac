/*
 * Checks how editions are parsed, compared and printed back, and that a file copy returns the
 * SHA-256 of the bytes it copied, using a temporary folder.
 */
#include "tidewatch/edition.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "tidewatch/archive_digest.h"

namespace tidewatch {
namespace {

// For valid text only: value() throws std::bad_optional_access when Parse gives nullopt, which
// fails the test.
Edition E(const char* text) { return Edition::Parse(text).value(); }

TEST(Edition, ComparesNumberByNumber) {
    EXPECT_LT(E("1.0.0"), E("1.0.1"));
    EXPECT_LT(E("1.9"), E("1.10"));
    EXPECT_LT(E("1.99.99"), E("2"));
    // Missing numbers at the end count as zero.
    EXPECT_EQ(E("1.0"), E("1.0.0"));
    EXPECT_GT(E("1.0.0.1"), E("1.0"));
    // Text() gives back the leading zero as written, though comparison ignores it.
    EXPECT_EQ(E("01.2").Text(), "01.2");
    EXPECT_EQ(E("01.2"), E("1.2"));
    EXPECT_EQ(E("1.2.3.4.5.6.7.8").Text(), "1.2.3.4.5.6.7.8");
}

TEST(Edition, RefusesTextThatIsNoEdition) {
    for (const char* text : {"", "1..2", "1.a", "v1.0", ".1", "1.", "1 .0", "1.0-beta",
                             "1234567890", "../1", "1.2.3.4.5.6.7.8.9"}) {
        EXPECT_EQ(Edition::Parse(text), std::nullopt) << text;
    }
}

TEST(CopyWithSha256, CopiesAndSumsTheBytesCopied) {
    velkoria::test_support::TempFolder folder;
    velkoria::test_support::WriteBytes(folder / "abc", "abc");
    EXPECT_EQ(CopyWithSha256(folder / "abc", folder / "copy"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(velkoria::test_support::ReadBytes(folder / "copy"), "abc");
}

}  // namespace
}  // namespace tidewatch
