/*
 * Checks the files of three settings, byte by byte, in temporary program folders. Most tests put
 * bytes on disk, call a reader or writer, then compare the answer and the bytes left behind,
 * because reading setup.dat may write while reading the other two must not. A TextList carries the
 * encoding of its last read, so whether a test reuses one or takes a fresh one matters. One test
 * runs a writer thread against a reader.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <thread>

#include "options/business_codes_file.h"
#include "options/options_file.h"
#include "options/tolerance_file.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wine.h"
#include "text/cp932.h"
#include "text/text_encoding.h"

namespace velkoria {
namespace {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;
using text::EncodeText;
using text::TextEncoding;

// Spelled out again because the code's own copies are local to their files; a change of wording
// there makes these tests fail.
constexpr char16_t kAllLine[] = u"住所照合チェック処理：すべての照合を行う";
constexpr char16_t kSkipLine[] = u"住所照合チェック処理：都道府県名の照合を省略する";
constexpr char16_t kNoneLine[] = u"住所照合チェック処理：照合を行わない";
constexpr char16_t kOnLine[] = u"住所照合チェック処理：表記ゆれを許容する";
constexpr char16_t kOffLine[] = u"住所照合チェック処理：表記ゆれを許容しない";
constexpr char16_t kBusinessOnLine[] = u"住所照合チェック処理：事業所の個別番号も確かめる";
constexpr char16_t kBusinessOffLine[] = u"住所照合チェック処理：事業所の個別番号は確かめない";

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }

// A program folder with its data folder.
class ProgramFolder {
  public:
    // The writers do not make the data folder and fail with EFCreateError without it, so it is
    // made here, after folder_ itself is built.
    ProgramFolder() { platform::CreateFolder(folder_ / "data"); }
    const std::string& Path() const { return folder_.Path(); }
    std::string File() const { return folder_ / "data/setup.dat"; }
    std::string ToleranceFile() const { return folder_ / "data/tolerance.dat"; }
    std::string BusinessCodesFile() const { return folder_ / "data/business_codes.dat"; }

  private:
    TempFolder folder_;
};

// A file's content before a read, the level the read must give and the bytes it must leave.
// `before` and `after` differ just where the read creates or repairs.
struct ReadCase {
    // Becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores.
    std::string name;
    std::optional<std::string> before;  // no file when empty
    MatchLevel level;
    std::string after;
};

// GoogleTest finds this by argument type and prints the short name for a failing case, not the raw
// bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadMatchLevelCases : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadMatchLevelCases, GivesTheLevelAndLeavesTheFile) {
    const ReadCase& c = GetParam();
    ProgramFolder program;
    if (c.before) {
        WriteBytes(program.File(), *c.before);
    }
    TextList lines;
    EXPECT_EQ(ReadMatchLevel(program.Path(), lines), c.level);
    EXPECT_EQ(ReadBytes(program.File()), c.after);
}

const std::string kAllFile = Ansi(kAllLine) + "\r\n";

// The first line has to match in full: a trailing space or a half-width colon makes it
// unrecognised, and the file is rewritten with All. A recognised line leaves the bytes alone,
// whatever follows it. In the last row the bad text is UTF-16, so the repair is UTF-16 too, not
// code page 932.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadMatchLevelCases,
    ::testing::Values(
        ReadCase{"MissingIsCreated", std::nullopt, MatchLevel::All, kAllFile},
        ReadCase{"All", kAllFile, MatchLevel::All, kAllFile},
        ReadCase{"NoMatching", Ansi(kNoneLine) + "\r\n", MatchLevel::NoMatching,
                 Ansi(kNoneLine) + "\r\n"},
        ReadCase{"FurtherLinesStay", Ansi(kSkipLine) + "\r\nx\r\n", MatchLevel::SkipPrefecture,
                 Ansi(kSkipLine) + "\r\nx\r\n"},
        ReadCase{"NoLineBreak", Ansi(kSkipLine), MatchLevel::SkipPrefecture, Ansi(kSkipLine)},
        ReadCase{"LoneCrEndsTheLine", Ansi(kSkipLine) + "\rx", MatchLevel::SkipPrefecture,
                 Ansi(kSkipLine) + "\rx"},
        ReadCase{"TrailingSpaceIsRepaired", Ansi(kNoneLine) + " \r\n", MatchLevel::All, kAllFile},
        ReadCase{"EmptyFirstLineIsRepaired", "\r\n" + Ansi(kSkipLine) + "\r\n", MatchLevel::All,
                 kAllFile},
        ReadCase{"HalfWidthColonIsRepaired", Ansi(u"住所照合チェック処理:照合を行わない\r\n"),
                 MatchLevel::All, kAllFile},
        ReadCase{"Utf8WithMark",
                 EncodeText(std::u16string(kSkipLine) + u"\r\n", TextEncoding::Utf8),
                 MatchLevel::SkipPrefecture,
                 EncodeText(std::u16string(kSkipLine) + u"\r\n", TextEncoding::Utf8)},
        ReadCase{"RepairKeepsUtf16", EncodeText(u"x", TextEncoding::Utf16LE), MatchLevel::All,
                 EncodeText(std::u16string(kAllLine) + u"\r\n", TextEncoding::Utf16LE)}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(WriteMatchLevel, WritesOneLineInCodePage932) {
    ProgramFolder program;
    // The sizes are bytes in code page 932, where each character of these lines takes two: All has
    // 20 characters, so 40 bytes and 2 for CR LF make 42. The others have 24 and 18, giving 50 and
    // 38.
    const std::pair<MatchLevel, size_t> levels[] = {
        {MatchLevel::All, 42}, {MatchLevel::SkipPrefecture, 50}, {MatchLevel::NoMatching, 38}};
    for (const auto& [level, size] : levels) {
        // Starting from two lines shows that the write replaces the file: a leftover of the old
        // content would change the size.
        WriteBytes(program.File(), Ansi(kSkipLine) + "\r\nx\r\n");
        TextList lines;
        WriteMatchLevel(program.Path(), level, lines);
        const std::string written = ReadBytes(program.File());
        EXPECT_EQ(written.size(), size);
        EXPECT_EQ(written.substr(written.size() - 2), "\r\n");
        TextList reader;
        EXPECT_EQ(ReadMatchLevel(program.Path(), reader), level);
    }
}

TEST(OptionsFileEncoding, EachReaderWritesInTheEncodingOfItsOwnLastRead) {
    ProgramFolder program;
    WriteBytes(program.File(), EncodeText(std::u16string(kSkipLine) + u"\r\n", TextEncoding::Utf8));
    TextList dialog;
    ASSERT_EQ(ReadMatchLevel(program.Path(), dialog), MatchLevel::SkipPrefecture);
    WriteMatchLevel(program.Path(), MatchLevel::NoMatching, dialog);
    EXPECT_EQ(ReadBytes(program.File()),
              EncodeText(std::u16string(kNoneLine) + u"\r\n", TextEncoding::Utf8));

    // This list has read nothing, so it writes code page 932 although the file on disk is UTF-8:
    // the encoding comes from the list, not from the file being replaced.
    TextList neverRead;
    WriteMatchLevel(program.Path(), MatchLevel::All, neverRead);
    EXPECT_EQ(ReadBytes(program.File()), kAllFile);

    // The dialog still remembers UTF-8 and so creates a missing file in it.
    std::filesystem::remove(program.File());
    EXPECT_EQ(ReadMatchLevel(program.Path(), dialog), MatchLevel::All);
    EXPECT_EQ(ReadBytes(program.File()),
              EncodeText(std::u16string(kAllLine) + u"\r\n", TextEncoding::Utf8));
}

// The options dialog saves while a run reads: the reader finds the old line
// or the new one, never an empty or a partial file.
TEST(OptionsFileSharing, AReadDuringASaveSeesAWholeFile) {
    if (test_support::UnderWine()) {
        GTEST_SKIP() << "Wine, as Windows before 10, replaces no file that is held open";
    }
    ProgramFolder program;
    TextList first;
    // The file must exist before the reader starts, else a first read could create it with the All
    // line and count as a failure.
    WriteMatchLevel(program.Path(), MatchLevel::SkipPrefecture, first);
    std::atomic<bool> saving{true};
    std::thread dialog([&] {
        TextList lines;
        // The saves alternate between the two levels that are not All, so an All in the reader
        // cannot come from a save.
        for (int save = 0; save < 300; ++save) {
            WriteMatchLevel(program.Path(),
                            save % 2 == 0 ? MatchLevel::NoMatching : MatchLevel::SkipPrefecture,
                            lines);
        }
        saving = false;
    });
    int reads = 0;
    int failures = 0;
    while (saving) {
        TextList lines;
        try {
            // All only after a repair, when the file was seen unrecognised.
            failures += ReadMatchLevel(program.Path(), lines) == MatchLevel::All ? 1 : 0;
        } catch (const platform::Exception&) {
            ++failures;
        }
        ++reads;
    }
    dialog.join();
    // Without a single read the failure count of 0 would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(failures, 0);
}

// An empty file and one with just a UTF-8 byte-order mark both load as no lines. The read then
// throws before it reaches the repair, so unlike an unrecognised line this content stays.
TEST(ReadMatchLevel, AFileWithNoLineFailsAndStaysAsItWas) {
    for (const std::string& bytes : {std::string(), std::string("\xEF\xBB\xBF")}) {
        ProgramFolder program;
        WriteBytes(program.File(), bytes);
        TextList lines;
        EXPECT_THROW(ReadMatchLevel(program.Path(), lines), platform::EStringListError);
        EXPECT_EQ(ReadBytes(program.File()), bytes);
    }
}

TEST(OptionsFileFailures, AreTheFileFailures) {
    TempFolder noDataFolder;
    TextList lines;
    // With no data folder the file counts as missing, so the read tries to create it and the error
    // is one of creation, not of opening.
    EXPECT_THROW(ReadMatchLevel(noDataFolder.Path(), lines), platform::EFCreateError);
    EXPECT_THROW(WriteMatchLevel(noDataFolder.Path(), MatchLevel::All, lines),
                 platform::EFCreateError);

    ProgramFolder program;
    // A folder under the file's name exists as a path, so the read goes on to load it and fails
    // there instead of creating a file.
    platform::CreateFolder(program.File());
    try {
        ReadMatchLevel(program.Path(), lines);
        FAIL() << "no failure";
    } catch (const platform::EFOpenError& e) {
        EXPECT_NE(e.Message().find(u"setup.dat"), std::u16string::npos);
    }
}

// Off is the default: whatever is not exactly the on line reads as off. Only the first line
// counts, so an "x" after it changes nothing.
TEST(ReadTolerance, IsOnOnlyForTheOnLineAndNeverWrites) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // no file when empty
        bool tolerant;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"on", Ansi(kOnLine) + "\r\n", true},
        {"on, no line break, further lines", Ansi(kOnLine) + "\nx", true},
        {"off", Ansi(kOffLine) + "\r\n", false},
        {"on with a trailing space", Ansi(kOnLine) + " \r\n", false},
        {"empty", "", false},
        {"garbage", "\x81\x40?\r\n", false},
        {"UTF-8 with its mark", EncodeText(std::u16string(kOnLine) + u"\r\n", TextEncoding::Utf8),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder program;
        if (c.bytes) {
            WriteBytes(program.ToleranceFile(), *c.bytes);
        }
        TextList lines;
        EXPECT_EQ(ReadTolerance(program.Path(), lines), c.tolerant);
        EXPECT_EQ(platform::PathExists(program.ToleranceFile()), c.bytes.has_value());
        if (c.bytes) {
            EXPECT_EQ(ReadBytes(program.ToleranceFile()), *c.bytes);
        }
    }
}

TEST(WriteTolerance, WritesOneLineInTheEncodingOfTheLastRead) {
    ProgramFolder program;
    TextList lines;
    WriteTolerance(program.Path(), true, lines);
    EXPECT_EQ(ReadBytes(program.ToleranceFile()), Ansi(kOnLine) + "\r\n");
    EXPECT_TRUE(ReadTolerance(program.Path(), lines));
    WriteTolerance(program.Path(), false, lines);
    EXPECT_EQ(ReadBytes(program.ToleranceFile()), Ansi(kOffLine) + "\r\n");

    // The off line in UTF-16 with no line break: the read remembers the encoding, and the write
    // then adds CR LF in UTF-16 too.
    WriteBytes(program.ToleranceFile(),
               EncodeText(std::u16string(kOffLine), TextEncoding::Utf16LE));
    EXPECT_FALSE(ReadTolerance(program.Path(), lines));
    WriteTolerance(program.Path(), true, lines);
    EXPECT_EQ(ReadBytes(program.ToleranceFile()),
              EncodeText(std::u16string(kOnLine) + u"\r\n", TextEncoding::Utf16LE));
}

// The default is the reverse of the tolerance's: missing, empty and near-miss contents read as on.
// The tolerance's off line is unrecognised here, because each setting compares with its own two
// lines.
TEST(ReadBusinessCodes, IsOffOnlyForTheOffLineAndNeverWrites) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // no file when empty
        bool on;
    };
    const Case cases[] = {
        {"missing", std::nullopt, true},
        {"on", Ansi(kBusinessOnLine) + "\r\n", true},
        {"off", Ansi(kBusinessOffLine) + "\r\n", false},
        {"off, UTF-16 with its mark",
         EncodeText(std::u16string(kBusinessOffLine) + u"\r\n", TextEncoding::Utf16LE), false},
        {"off with a trailing space", Ansi(kBusinessOffLine) + " \r\n", true},
        {"the tolerance's off line", Ansi(kOffLine) + "\r\n", true},
        {"empty", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFolder program;
        if (c.bytes) {
            WriteBytes(program.BusinessCodesFile(), *c.bytes);
        }
        TextList lines;
        EXPECT_EQ(ReadBusinessCodes(program.Path(), lines), c.on);
        EXPECT_EQ(platform::PathExists(program.BusinessCodesFile()), c.bytes.has_value());
        if (c.bytes) {
            EXPECT_EQ(ReadBytes(program.BusinessCodesFile()), *c.bytes);
        }
    }
}

TEST(WriteBusinessCodes, WritesOneLineAndLeavesTheOtherSettings) {
    ProgramFolder program;
    TextList lines;
    WriteBusinessCodes(program.Path(), false, lines);
    EXPECT_EQ(ReadBytes(program.BusinessCodesFile()), Ansi(kBusinessOffLine) + "\r\n");
    EXPECT_FALSE(ReadBusinessCodes(program.Path(), lines));
    WriteBusinessCodes(program.Path(), true, lines);
    EXPECT_EQ(ReadBytes(program.BusinessCodesFile()), Ansi(kBusinessOnLine) + "\r\n");
    // Each setting has its own file, so writing this one must not create the other two.
    EXPECT_FALSE(platform::PathExists(program.File()));
    EXPECT_FALSE(platform::PathExists(program.ToleranceFile()));
}

TEST(ToleranceFileFailures, AreTheFileFailures) {
    TempFolder noDataFolder;
    TextList lines;
    EXPECT_FALSE(ReadTolerance(noDataFolder.Path(), lines));
    EXPECT_THROW(WriteTolerance(noDataFolder.Path(), true, lines), platform::EFCreateError);

    ProgramFolder program;
    // The folder in the file's place makes both directions fail: the read tries to load it, and
    // the write cannot replace it.
    platform::CreateFolder(program.ToleranceFile());
    EXPECT_THROW(ReadTolerance(program.Path(), lines), platform::EFOpenError);
    EXPECT_THROW(WriteTolerance(program.Path(), true, lines), platform::EFCreateError);
}

}  // namespace
}  // namespace velkoria
