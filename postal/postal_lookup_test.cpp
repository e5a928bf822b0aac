#include "postal/postal_lookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "input/comma_text.h"
#include "input/text_list.h"
#include "platform/change_monitor.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/filesystem_path.h"
#include "postal/postal_index_build.h"
#include "postal/shared_work_files.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/official_data.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using test_support::MessageBoxRecorder;
using test_support::TempFolder;

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }
std::vector<std::string> AnsiList(std::initializer_list<std::u16string_view> texts) {
    std::vector<std::string> list;
    for (std::u16string_view text : texts) list.push_back(Ansi(text));
    return list;
}

// The index built from the reference file of `folder`, into `folder`/work,
// and a lookup over it.
struct BuiltIndex {
    explicit BuiltIndex(const std::string& folder)
        : work(folder + platform::kPathSeparator + "work"),
          ranges(BuildPostalIndex(folder, work, reading)),
          lookup(ranges, work, changes) {}

    std::string work;
    ReferenceReading reading;
    TextList ranges;
    platform::ChangeMonitor changes;
    velkoria::PostalLookup lookup;
    MatchLists matches;

    std::string LookUp(const std::string& code) { return lookup.LookUp(code, matches); }
};

class PostalLookup : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::WriteReferenceFile(
            folder.Path(),
            {{u"0600000", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
             {u"0600042", u"北海道", u"札幌市中央区", u"大通西（１～１９丁目）"},
             {u"0640941", u"北海道", u"札幌市中央区", u"旭ケ丘"},
             {u"1000001", u"東京都", u"千代田区", u"千代田"},
             {u"1006090", u"東京都", u"千代田区", u"大手町ビル（次のビルを除く）"},
             {u"1006090", u"東京都", u"千代田区", u"大手町（次のビルを除く）（地階）"}});
        index = std::make_unique<BuiltIndex>(folder.Path());
    }

    TempFolder folder;
    MessageBoxRecorder boxes;
    std::unique_ptr<BuiltIndex> index;
};

TEST_F(PostalLookup, FindsEveryRowOfTheCode) {
    struct Case {
        const char* code;
        std::u16string reference;
        std::vector<std::string> towns;
    };
    const Case cases[] = {
        {"1000001", u"東京都千代田区千代田", AnsiList({u"千代田"})},
        {"0600000", u"北海道札幌市中央区≪町域名の特定不可≫", AnsiList({u"≪町域名の特定不可≫"})},
        {"0600042", u"北海道札幌市中央区大通西（１～１９丁目）",
         AnsiList({u"大通西（１～１９丁目）"})},
        {"1006090", u"東京都千代田区大手町ビル／東京都千代田区大手町（地階）",
         AnsiList({u"大手町ビル（次のビルを除く）", u"大手町（次のビルを除く）（地階）"})},
        // Fewer rows after more: the lists hold only the new ones.
        {"1000001", u"東京都千代田区千代田", AnsiList({u"千代田"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(index->LookUp(c.code), Ansi(c.reference));
        EXPECT_EQ(index->matches.MatchCount, static_cast<int>(c.towns.size()));
        EXPECT_EQ(index->matches.MatchTowns, c.towns);
        EXPECT_EQ(index->matches.MatchPrefectures.size(), c.towns.size());
        EXPECT_EQ(index->matches.MatchCities.size(), c.towns.size());
    }
    EXPECT_EQ(index->matches.MatchCities, AnsiList({u"千代田区"}));
    EXPECT_TRUE(boxes.Shown().empty());
}

// Nothing found leaves the lists of the last successful lookup in place;
// readers go by the count, whether or not the code was asked before.
TEST_F(PostalLookup, FindsNothingOutsideTheData) {
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_EQ(index->LookUp("1000001"), Ansi(u"東京都千代田区千代田"));
        for (const char* code : {"", "0000000", "0600001", "1000002", "9999999", "100000"}) {
            SCOPED_TRACE(code);
            EXPECT_EQ(index->LookUp(code), "");
            EXPECT_EQ(index->matches.MatchCount, 0);
            EXPECT_EQ(index->matches.MatchTowns, AnsiList({u"千代田"}));
            EXPECT_TRUE(index->lookup.FoldedMatches().empty());
        }
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// What a lookup gives, folded rows included, as plain values to compare.
struct LookedUp {
    std::string reference;
    std::vector<std::string> prefectures;
    std::vector<std::string> cities;
    std::vector<std::string> towns;
    std::int32_t count = 0;
    std::vector<std::u16string> folded;  // prefecture, city and town of each row

    bool operator==(const LookedUp&) const = default;
};

LookedUp LookUpAll(BuiltIndex& index, const std::string& code) {
    LookedUp result;
    result.reference = index.LookUp(code);
    const MatchLists& matches = index.matches;
    result.prefectures = matches.MatchPrefectures;
    result.cities = matches.MatchCities;
    result.towns = matches.MatchTowns;
    result.count = matches.MatchCount;
    for (const FoldedMatch& row : index.lookup.FoldedMatches()) {
        result.folded.insert(result.folded.end(),
                             {*row.prefecture, row.city->name, row.town->text});
    }
    return result;
}

// A code asked again, after others, gives what it gave the first time.
TEST_F(PostalLookup, ACodeAskedAgainGivesTheSameRows) {
    const std::vector<std::string> codes = {"1006090", "1000001", "9999999", "0600042",
                                            "1006090", "0640941", "1000001", "1006090"};
    std::vector<LookedUp> first;
    for (const std::string& code : codes) {
        first.push_back(LookUpAll(*index, code));
    }
    EXPECT_EQ(first[0].count, 2);
    EXPECT_EQ(first[0].folded.size(), 6u);
    for (size_t k = 0; k < codes.size(); ++k) {
        SCOPED_TRACE(codes[k]);
        EXPECT_EQ(LookUpAll(*index, codes[k]), first[k]);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// The lookup may keep what a work file held, but never past a change to the
// file: neither for the code asked after the change nor for another code of
// the file asked before it.
TEST_F(PostalLookup, FollowsChangesToAWorkFile) {
    ASSERT_EQ(index->LookUp("1000001"), Ansi(u"東京都千代田区千代田"));
    ASSERT_EQ(index->matches.MatchCount, 1);
    ASSERT_FALSE(index->LookUp("1006090").empty());
    ASSERT_EQ(index->LookUp("0600042"), Ansi(u"北海道札幌市中央区大通西（１～１９丁目）"));
    const std::string tokyo = folder / "work/東京都.dat";
    test_support::WriteBytes(tokyo,
                             Ansi(u"1000001,千代田区,丸の内\r\n1000001,千代田区,大手町\r\n"));
    EXPECT_EQ(index->LookUp("1000001"), Ansi(u"東京都千代田区丸の内／東京都千代田区大手町"));
    EXPECT_EQ(index->matches.MatchTowns, AnsiList({u"丸の内", u"大手町"}));
    EXPECT_EQ(index->LookUp("1006090"), "");
    EXPECT_EQ(index->matches.MatchCount, 0);
    EXPECT_EQ(index->LookUp("0600042"), Ansi(u"北海道札幌市中央区大通西（１～１９丁目）"));
    test_support::WriteBytes(tokyo, Ansi(u"1000001,千代田区\r\n"));
    EXPECT_THROW(index->LookUp("1000001"), platform::EStringListError);
    EXPECT_THROW(index->LookUp("1000001"), platform::EStringListError);
    test_support::WriteBytes(tokyo, Ansi(u"1000001,千代田区,有楽町\r\n"));
    EXPECT_EQ(index->LookUp("1000001"), Ansi(u"東京都千代田区有楽町"));
    EXPECT_TRUE(boxes.Shown().empty());
}

// Lookups that share what they parse, as those of several threads do, parse a
// work file once for all of them, and again once it changes, whichever of
// them comes to the change first.
TEST_F(PostalLookup, LookupsThatShareParseAWorkFileOnceWhileItIsTheSame) {
    SharedWorkFiles shared;
    platform::ChangeMonitor changesA;
    platform::ChangeMonitor changesB;
    velkoria::PostalLookup a(index->ranges, index->work, changesA, &shared);
    velkoria::PostalLookup b(index->ranges, index->work, changesB, &shared);
    MatchLists matchesA;
    MatchLists matchesB;
    const auto townOf = [](velkoria::PostalLookup& lookup) {
        return lookup.FoldedMatches().at(0).town;
    };
    ASSERT_EQ(a.LookUp("1000001", matchesA), Ansi(u"東京都千代田区千代田"));
    ASSERT_EQ(b.LookUp("1000001", matchesB), Ansi(u"東京都千代田区千代田"));
    EXPECT_EQ(townOf(a), townOf(b)) << "one parse, one fold";
    ASSERT_EQ(b.LookUp("0640941", matchesB), Ansi(u"北海道札幌市中央区旭ケ丘"));
    ASSERT_EQ(a.LookUp("0640941", matchesA), Ansi(u"北海道札幌市中央区旭ケ丘"));
    EXPECT_EQ(townOf(a), townOf(b));

    test_support::WriteBytes(folder / "work/東京都.dat", Ansi(u"1000001,千代田区,丸の内\r\n"));
    EXPECT_EQ(b.LookUp("1000001", matchesB), Ansi(u"東京都千代田区丸の内"));
    EXPECT_EQ(a.LookUp("1000001", matchesA), Ansi(u"東京都千代田区丸の内"));
    EXPECT_EQ(townOf(a), townOf(b));
    EXPECT_EQ(index->LookUp("1000001"), Ansi(u"東京都千代田区丸の内")) << "a lookup of its own";
    EXPECT_NE(townOf(index->lookup), townOf(a));
    EXPECT_TRUE(boxes.Shown().empty());
}

// A failed lookup keeps the rows found before the failure, of its own file
// and of the files read before it, and fails again while the file is as it is.
TEST_F(PostalLookup, AFailedLookupKeepsTheRowsFoundBeforeIt) {
    ASSERT_EQ(index->LookUp("1006090").empty(), false);
    const std::string tokyo = folder / "work/東京都.dat";
    test_support::WriteBytes(
        tokyo, Ansi(u"1006090,千代田区,丸の内\r\n1006090,千代田区\r\n1006090,千代田区,有楽町\r\n"));
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_THROW(index->LookUp("1006090"), platform::EStringListError);
        EXPECT_EQ(index->matches.MatchCount, 1);
        EXPECT_EQ(index->matches.MatchTowns, AnsiList({u"丸の内"}));
        EXPECT_EQ(index->lookup.FoldedMatches().size(), 1u);
    }
    // A line of no field at all fails every lookup that reaches its file,
    // after the rows before it.
    test_support::WriteBytes(tokyo,
                             Ansi(u"1006090,千代田区,丸の内\r\n\r\n1006090,千代田区,有楽町\r\n"));
    EXPECT_THROW(index->LookUp("1006090"), platform::EStringListError);
    EXPECT_EQ(index->matches.MatchTowns, AnsiList({u"丸の内"}));
    EXPECT_THROW(index->LookUp("1000001"), platform::EStringListError);
    EXPECT_EQ(index->matches.MatchCount, 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

// A work file that has gone fails the lookups that need it, and only those.
TEST_F(PostalLookup, AVanishedWorkFileFailsTheLookupsThatNeedIt) {
    ASSERT_FALSE(index->LookUp("1000001").empty());
    platform::RemoveFolder(folder / "work");
    EXPECT_THROW(index->LookUp("1000001"), platform::EFOpenError);
    // A code outside every range reads no file, so it still finds nothing.
    EXPECT_EQ(index->LookUp("9999999"), "");
    EXPECT_TRUE(boxes.Shown().empty());
}

// A code that two prefectures share is read from both files; a prefecture
// that comes in two runs has two range entries over one file, whose rows are
// found once. What is kept of each file follows that file alone.
TEST(PostalLookupRanges, ACodeInTwoRangesFindsEachRowOnce) {
    TempFolder folder;
    test_support::WriteReferenceFile(folder.Path(),
                                     {{u"4980001", u"愛知県", u"弥富市", u"一"},
                                      {u"4980000", u"愛知県", u"弥富市", u"十"},
                                      {u"4980000", u"三重県", u"桑名郡木曽岬町", u"二"},
                                      {u"4980001", u"愛知県", u"弥富市", u"四"},
                                      {u"4980002", u"愛知県", u"弥富市", u"三"}});
    MessageBoxRecorder boxes;
    BuiltIndex index(folder.Path());
    ASSERT_EQ(index.ranges.lines.size(), 3u);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(index.LookUp("4980000"), Ansi(u"愛知県弥富市十／三重県桑名郡木曽岬町二"));
        EXPECT_EQ(index.matches.MatchPrefectures, AnsiList({u"愛知県", u"三重県"}));
        EXPECT_EQ(index.LookUp("4980001"), Ansi(u"愛知県弥富市一／愛知県弥富市四"));
        EXPECT_EQ(index.matches.MatchCount, 2);
    }
    test_support::WriteBytes(folder / "work/三重県.dat", Ansi(u"4980000,桑名郡木曽岬町,五\r\n"));
    EXPECT_EQ(index.LookUp("4980000"), Ansi(u"愛知県弥富市十／三重県桑名郡木曽岬町五"));
    EXPECT_EQ(index.LookUp("4980001"), Ansi(u"愛知県弥富市一／愛知県弥富市四"));
    // A file that has gone fails the lookup after the rows of the files before it.
    std::filesystem::remove(platform::FilesystemPath(folder / "work/三重県.dat"));
    EXPECT_THROW(index.LookUp("4980000"), platform::EFOpenError);
    EXPECT_EQ(index.matches.MatchTowns, AnsiList({u"十"}));
    EXPECT_EQ(index.LookUp("4980001"), Ansi(u"愛知県弥富市一／愛知県弥富市四"));
    EXPECT_TRUE(boxes.Shown().empty());
}

// A work file starts with the code of its first row; one whose first bytes
// look like a UTF-16 byte-order mark is still read as the code page 932 it is.
TEST(PostalLookupWorkFiles, ACodeThatBeginsLikeAByteOrderMarkIsFound) {
    struct Case {
        std::string code;
        std::u16string prefecture;
    };
    const Case cases[] = {{"\xFF\xFE", u"東京都"}, {"\xFE\xFF", u"大阪府"}};
    TempFolder folder;
    std::string reference;
    for (const Case& c : cases) {
        reference += "13101,\"100  \",\"" + c.code +
                     "\",\"\xB6\xC5\",\"\xB6\xC5\",\"\xB6\xC5\",\"" + Ansi(c.prefecture) + "\",\"" +
                     Ansi(u"中央区") + "\",\"" + Ansi(u"本町") + "\",0,0,0,0,0,0\r\n";
    }
    test_support::WriteBytes(folder / "data/KEN_ALL.CSV", reference);
    MessageBoxRecorder boxes;
    BuiltIndex index(folder.Path());
    for (const Case& c : cases) {
        EXPECT_EQ(index.LookUp(c.code), Ansi(c.prefecture + u"中央区本町"))
            << ::testing::PrintToString(c.code);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(PostalLookupOfficialData, CodesInTwoPrefecturesAndOnSeveralRows) {
    TempFolder folder;
    VELKORIA_REQUIRE_OFFICIAL_DATA(folder.Path());
    MessageBoxRecorder boxes;
    BuiltIndex index(folder.Path());
    ASSERT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(index.ranges.lines.size(), 47u);
    // Whatever the month's edition: continuation rows join into their towns,
    // so no town text is left with an open parenthesis and there are fewer
    // lines than rows, yet every code of the file is still there.
    std::set<std::u16string> referenceCodes;
    size_t referenceRows = 0;
    for (const std::u16string& line :
         SplitLines(text::FromAnsi(test_support::ReadBytes(folder / "data/KEN_ALL.CSV")))) {
        ++referenceRows;
        referenceCodes.insert(SplitCommaText(line).at(2));
    }
    std::set<std::u16string> indexCodes;
    size_t rows = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(platform::FilesystemPath(folder / "work"))) {
        const std::u16string text =
            text::FromAnsi(test_support::ReadBytes(platform::NativePath(entry.path())));
        for (const std::u16string& line : SplitLines(text)) {
            ++rows;
            indexCodes.insert(SplitCommaText(line).at(0));
            EXPECT_EQ(std::count(line.begin(), line.end(), u'（'),
                      std::count(line.begin(), line.end(), u'）'))
                << text::ToAnsi(line);
        }
    }
    EXPECT_GT(referenceRows, 100000u);
    EXPECT_LT(rows, referenceRows);
    EXPECT_EQ(indexCodes, referenceCodes);

    const std::string both = index.LookUp("4980000");
    EXPECT_EQ(index.matches.MatchPrefectures, AnsiList({u"愛知県", u"三重県"}));
    EXPECT_NE(both.find(Ansi(u"愛知県弥富市")), std::string::npos);
    EXPECT_NE(both.find(Ansi(u"三重県桑名郡木曽岬町")), std::string::npos);

    // Three rows that Japan Post cut one annotation over come back as one.
    EXPECT_EQ(
        index.LookUp("0660005"),
        Ansi(u"北海道千歳市協和（８８－２、２７１－１０、３４３－２、４０４－１、４２７－３、"
             u"４３１－１２、４４３－６、６０８－２、６４１－８、８１４、８４２－５、１１３７－"
             u"３、１３９２、１６５７、１７５２番地）"));

    const std::string many = index.LookUp("4520961");
    EXPECT_EQ(index.matches.MatchCount, 66);
    EXPECT_EQ(many.rfind(Ansi(u"愛知県清須市春日明河原／愛知県清須市春日一番割／"), 0), 0u);
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
}  // namespace velkoria
