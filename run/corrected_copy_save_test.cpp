#include "run/corrected_copy_save.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "input/address_book.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using Outcome = CorrectedCopySave::Outcome;
using test_support::ReadBytes;
using test_support::WriteBytes;
using text::ToAnsi;

// Empty lines and a line break inside quotes: the window's rows and the
// copy's records must still be the same records.
constexpr char16_t kBook[] =
    u"氏名,郵便番号,住所\r\n"
    u"青木,100-0001,東京都千代田区千代田1\r\n"
    u"\r\n"
    u"\"石井\r\n（旧姓）\",〒１００－０００２,東京都千代田区皇居外苑1\r\n"
    u"上田,1000003,東京都千代田区一ツ橋1\r\n";

class CorrectedCopySaveTest : public ::testing::Test {
  protected:
    void SetUp() override { WriteBytes(bookPath, ToAnsi(kBook)); }

    // The book as the main window reads it, judged with a header line.
    JudgedBook Judged(bool headerOption) {
        AddressBook book;
        EXPECT_TRUE(LoadAddressBook(bookPath, book));
        return {book.Path, book.Identity, {.nameColumn = 1, .postalCodeColumn = 2}, headerOption};
    }

    test_support::TempFolder folder;
    const std::string bookPath = folder / "book.csv";
    // ASCII, so that std::filesystem reads it as the platform layer does on
    // Windows too.
    const std::string copyPath = folder / "book_fixed.csv";
};

TEST_F(CorrectedCopySaveTest, WritesTheCodesOfTheCorrectedRowsIntoTheirRecordsAndNothingElse) {
    RowCorrections corrections;
    corrections.Mark(1, "1000012");  // 石井, after the empty line
    corrections.Mark(2, "1000013");
    const CorrectedCopySave save = SaveCorrectedCopy(Judged(true), corrections, copyPath);
    EXPECT_EQ(save.outcome, Outcome::Saved);
    EXPECT_EQ(save.written, 2U);
    EXPECT_EQ(save.kept, 0U);
    EXPECT_EQ(ReadBytes(copyPath),
              ToAnsi(u"氏名,郵便番号,住所\r\n"
                     u"青木,100-0001,東京都千代田区千代田1\r\n"
                     u"\r\n"
                     u"\"石井\r\n（旧姓）\",〒１００－００１２,東京都千代田区皇居外苑1\r\n"
                     u"上田,1000013,東京都千代田区一ツ橋1\r\n"));

    // Without the header option the column-name line is row 0.
    std::filesystem::remove(copyPath);
    corrections.Clear();
    corrections.Mark(1, "1000011");
    EXPECT_EQ(SaveCorrectedCopy(Judged(false), corrections, copyPath).written, 1U);
    EXPECT_NE(ReadBytes(copyPath).find(ToAnsi(u"青木,100-0011,")), std::string::npos);
}

TEST_F(CorrectedCopySaveTest, NeverReplacesAFileAndLeavesNoneWhenTheBookChanged) {
    RowCorrections corrections;
    corrections.Mark(0, "1000011");
    const JudgedBook judged = Judged(true);

    WriteBytes(copyPath, "someone's file");
    EXPECT_EQ(SaveCorrectedCopy(judged, corrections, copyPath).outcome, Outcome::NameTaken);
    EXPECT_EQ(ReadBytes(copyPath), "someone's file");
    EXPECT_EQ(SaveCorrectedCopy(judged, corrections, bookPath).outcome, Outcome::NameTaken);
    EXPECT_EQ(ReadBytes(bookPath), ToAnsi(kBook));
    std::filesystem::remove(copyPath);

    // A record put in front would shift every code onto the wrong person.
    WriteBytes(bookPath, ToAnsi(u"氏名,郵便番号,住所\r\n新人,1000009,東京都\r\n") +
                             ToAnsi(kBook).substr(ToAnsi(u"氏名,郵便番号,住所\r\n").size()));
    EXPECT_EQ(SaveCorrectedCopy(judged, corrections, copyPath).outcome, Outcome::BookChanged);
    EXPECT_FALSE(platform::PathExists(copyPath));

    // A book that was never read from a file cannot be told unchanged.
    EXPECT_EQ(
        SaveCorrectedCopy({bookPath, std::nullopt, judged.mapping, true}, corrections, copyPath)
            .outcome,
        Outcome::BookChanged);
    EXPECT_FALSE(platform::PathExists(copyPath));
}

}  // namespace
}  // namespace velkoria
