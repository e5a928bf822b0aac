/*
 * Checks the way from stored rows to a finished export file: first which rows each choice takes
 * and how their cells are quoted, then which name the file gets and what is left on disk when
 * something stands in the way. The text tests compare whole outputs, captions line included, and
 * the file tests work in temporary folders of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "diagnosis/verdict.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "run/export_file.h"
#include "run/export_text.h"
#include "tests/support/export_captions.h"
#include "tests/support/result_rows_of.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using text::ToAnsi;

const std::string kCaptions = ToAnsi(test_support::kExportCaptions);

// Gives nine cells, as a stored row has: the name, an empty one, the number, x, three empty ones,
// the address and the verdict. The verdict has to come last, since the export reads it from there.
std::string Row(const char* name, Verdict verdict) {
    return std::string(name) + ",,1000001,x,,,," + ToAnsi(u"東京都千代田区千代田") + "," +
           VerdictText(verdict);
}

std::string Line(const std::string& row) { return row + "\r\n"; }

// Fills the export file with `bytes`, in two pieces.
std::function<void(platform::NewFile&)> Writing(std::string_view bytes) {
    // The function holds only a view, so the text must outlive it, as the literals here do. It
    // needs at least one byte, since substr(1) throws on an empty text.
    return [bytes](platform::NewFile& file) {
        file.Write(bytes.substr(0, 1));
        file.Write(bytes.substr(1));
    };
}

TEST(ExportText, EachChoiceWritesTheStoredRowsOfItsVerdicts) {
    const std::string error = Row("e", Verdict::ConversionError);
    const std::string mismatch = Row("m", Verdict::Mismatch);
    const std::string partial = Row("p", Verdict::OkExceptPart);
    const std::string ok = Row("o", Verdict::Ok);
    // Ok stands at both ends, so that a choice has to keep the stored order and write a repeated
    // row twice.
    const ResultRows results = test_support::ResultRowsOf({ok, error, partial, mismatch, ok});

    struct Case {
        ExportChoice choice;
        std::vector<std::string> rows;
    };
    for (const Case& c : {
             Case{ExportChoice::All, {ok, error, partial, mismatch, ok}},
             Case{ExportChoice::ConversionError, {error}},
             Case{ExportChoice::Mismatch, {mismatch}},
             Case{ExportChoice::OkExceptPart, {partial}},
             Case{ExportChoice::Ok, {ok, ok}},
             Case{ExportChoice::ConversionErrorOrMismatch, {error, mismatch}},
             Case{ExportChoice::AnyProblem, {error, partial, mismatch}},
         }) {
        // Empty fields stay empty whatever the choice.
        std::string expected = Line(kCaptions);
        for (const std::string& row : c.rows) {
            expected += Line(row);
        }
        EXPECT_EQ(ExportText(results, c.choice), expected) << static_cast<int>(c.choice);
    }
    // A run without rows still exports its captions.
    EXPECT_EQ(ExportText(ResultRows(), ExportChoice::All), Line(kCaptions));
}

// The row quotes a cell for its blanks, commas or quotes; the export quotes
// only a cell with a comma or a quote. Rows are chosen by their verdict
// whichever way they are written.
TEST(ExportText, QuotesOnlyTheCellsThatNeedItWhateverTheRowQuoted) {
    const std::string ok = VerdictText(Verdict::Ok);
    const std::string mismatch = VerdictText(Verdict::Mismatch);
    // Its fourth cell holds a comma, so the row has to be cut and joined again: the name loses its
    // quotes and a,b keeps them.
    const std::string comma = "\"Yamada Taro\",,1000001,\"a,b\",,,,ref," + ok;
    // The doubled quote stands for one quote in the cell, which is doubled again on the way out,
    // so the line equals the row.
    const std::string quote = "Kato,,1000001,\"x\"\"y\",,,,ref," + ok;
    // An empty cell and a tab, both in quotes, which the export drops: neither holds a comma or a
    // quote.
    const std::string spaced = "\"Yamada Hanako\",,\"\",\"a\tb\",,,,ref," + mismatch;
    const std::string plain = "Sato,,1000001,a,,,,ref," + mismatch;
    const ResultRows results = test_support::ResultRowsOf({comma, quote, spaced, plain});
    const std::string commaLine = "Yamada Taro,,1000001,\"a,b\",,,,ref," + ok;
    const std::string spacedLine = "Yamada Hanako,,,a\tb,,,,ref," + mismatch;
    EXPECT_EQ(ExportText(results, ExportChoice::All),
              Line(kCaptions) + Line(commaLine) + Line(quote) + Line(spacedLine) + Line(plain));
    EXPECT_EQ(ExportText(results, ExportChoice::Ok),
              Line(kCaptions) + Line(commaLine) + Line(quote));
    EXPECT_EQ(ExportText(results, ExportChoice::Mismatch),
              Line(kCaptions) + Line(spacedLine) + Line(plain));

    // The fields of each row, for the columns after the nine.
    ExportWriter writer(ExportChoice::None, [](std::string_view) {});
    // The choice None counts as any problem, so the first two rows are dropped and the last two
    // written; the fields must be right for both kinds.
    for (const auto& [row, fourth] :
         {std::pair{&comma, "a,b"}, {&quote, "x\"y"}, {&spaced, "a\tb"}, {&plain, "a"}}) {
        writer.Add(*row);
        ASSERT_EQ(writer.LastFields().size(), 9U) << *row;
        EXPECT_EQ(writer.LastFields()[3], fourth);
    }
}

// The names come back in code page 932, as the confirmation shows them; on
// disk they are in the system's own form.
TEST(CreateExportFile, TakesTheFirstFreeNameOfTheSeries) {
    const std::string base = ToAnsi(u"Velkoriaエクスポートファイル.csv");
    const std::string second = ToAnsi(u"Velkoriaエクスポートファイル(2).csv");
    const std::string third = ToAnsi(u"Velkoriaエクスポートファイル(3).csv");
    using platform::PathFromAnsi;

    // A gap at the start is used first, even though a later number is taken.
    test_support::TempFolder onlySecond;
    test_support::WriteBytes(onlySecond / PathFromAnsi(second), "old");
    EXPECT_EQ(CreateExportFile(onlySecond.Path(), Writing("new")), base);
    EXPECT_EQ(test_support::ReadBytes(onlySecond / "Velkoriaエクスポートファイル.csv"), "new");
    EXPECT_EQ(test_support::ReadBytes(onlySecond / PathFromAnsi(second)), "old");

    test_support::TempFolder both;
    test_support::WriteBytes(both / PathFromAnsi(base), "old");
    test_support::WriteBytes(both / PathFromAnsi(second), "old");
    EXPECT_EQ(CreateExportFile(both.Path(), Writing("new")), third);
    EXPECT_EQ(test_support::ReadBytes(both / PathFromAnsi(third)), "new");
    EXPECT_EQ(test_support::ReadBytes(both / PathFromAnsi(base)), "old");
}

TEST(CreateExportFile, NeverWritesThroughALinkWhoseTargetIsGone) {
#ifdef _WIN32
    GTEST_SKIP() << "Linux only: Windows makes links for administrators or in developer mode";
#endif
    // A link without a target looks absent to a check that follows links, and opening it for
    // writing would create elsewhere.csv; the name must count as taken.
    test_support::TempFolder folder;
    std::filesystem::create_symlink(folder / "elsewhere.csv",
                                    folder / "Velkoriaエクスポートファイル.csv");
    EXPECT_EQ(CreateExportFile(folder.Path(), Writing("new")),
              ToAnsi(u"Velkoriaエクスポートファイル(2).csv"));
    EXPECT_FALSE(platform::PathExists(folder / "elsewhere.csv"));
}

TEST(CreateExportFile, AWriteThatFailsLeavesNoPartOfAFile) {
    test_support::TempFolder folder;
    EXPECT_THROW(CreateExportFile(folder.Path(),
                                  [](platform::NewFile& file) {
                                      file.Write("the first piece");
                                      throw platform::EFCreateError(u"no room");
                                  }),
                 platform::EFCreateError);
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(CreateExportFile, ReportsAFolderItCannotWriteIn) {
    test_support::TempFolder folder;
    // A missing folder must end the series with an exception; taken for a used name, it would send
    // the search on to the next number for good.
    EXPECT_THROW(CreateExportFile(folder / "missing", Writing("new")), platform::EFCreateError);
}

}  // namespace
}  // namespace velkoria
