#include "diagnosis/postal_code_candidates.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "diagnosis/address_match.h"
#include "diagnosis/text_normalisation.h"
#include "diagnosis/verdict.h"
#include "input/text_list.h"
#include "platform/change_monitor.h"
#include "postal/address_index_build.h"
#include "postal/postal_index_build.h"
#include "postal/postal_lookup.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/record_fixture.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

using test_support::Codes;
using test_support::Parts;
using test_support::ReferenceRow;

// Rows of a few towns that show each rule.
const std::vector<ReferenceRow> kSapporo = {
    {u"0600000", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
    {u"0640821", u"北海道", u"札幌市中央区", u"北一条西（２０～２８丁目）"},
    {u"0600001", u"北海道", u"札幌市中央区", u"北一条西（１～１９丁目）"},
    {u"0600042", u"北海道", u"札幌市中央区", u"大通西（１～１９丁目）"},
};
const std::vector<ReferenceRow> kMinato = {
    {u"1050000", u"東京都", u"港区", u"以下に掲載がない場合"},
    {u"1050011", u"東京都", u"港区", u"芝公園"},
    {u"1050014", u"東京都", u"港区", u"芝"},
    {u"1010051", u"東京都", u"千代田区", u"神田神保町"},
    {u"1010065", u"東京都", u"千代田区", u"西神田"},
    {u"1000001", u"東京都", u"千代田区", u"千代田"},
    {u"1006090", u"東京都", u"千代田区", u"大手町（次のビルを除く）"},
};
const std::vector<ReferenceRow> kAshoro = {
    {u"0894251", u"北海道", u"足寄郡足寄町", u"大誉地（その他）"},
    {u"0894144", u"北海道", u"足寄郡足寄町", u"大誉地（１０－１番地）"},
    {u"9503323", u"新潟県", u"新潟市北区", u"東栄町"},
    {u"9503104", u"新潟県", u"新潟市北区", u"東栄町"},
};
const std::vector<ReferenceRow> kTwoCities = {
    {u"1830055", u"東京都", u"府中市", u"府中町"},
    {u"1140000", u"東京都", u"北区", u"以下に掲載がない場合"},
    {u"1140002", u"東京都", u"北区", u"王子"},
    {u"2310023", u"神奈川県", u"横浜市中区", u"山下町"},
    {u"5300001", u"大阪府", u"大阪市北区", u"梅田"},
    {u"7260005", u"広島県", u"府中市", u"府中町"},
    {u"0481500", u"北海道", u"虻田郡ニセコ町", u"以下に掲載がない場合"},
};
const std::vector<ReferenceRow> kTower = {
    {u"1631390", u"東京都", u"新宿区", u"西新宿新宿アイランドタワー（地階・階層不明）"},
    {u"1631301", u"東京都", u"新宿区", u"西新宿新宿アイランドタワー（１階）"},
    {u"1631302", u"東京都", u"新宿区", u"西新宿新宿アイランドタワー（２階）"},
    {u"1631303", u"東京都", u"新宿区", u"西新宿新宿アイランドタワー（３階）"},
    {u"1631315", u"東京都", u"新宿区", u"西新宿新宿アイランドタワー（１５階）"},
    {u"1600023", u"東京都", u"新宿区", u"西新宿（次のビルを除く）"},
    {u"1600023", u"東京都", u"新宿区", u"西新宿（その他）"},
};

// 港区 in two runs of rows, 千代田区 between them.
const std::vector<ReferenceRow> kTwoRuns = {
    {u"1050000", u"東京都", u"港区", u"以下に掲載がない場合"},
    {u"1000001", u"東京都", u"千代田区", u"千代田"},
    {u"1050014", u"東京都", u"港区", u"芝"},
};

struct Case {
    const char* rule;
    const std::vector<ReferenceRow>& rows;
    std::array<std::string, 4> parts;
    std::vector<std::string> codes;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.rule; }

// The postal index of `rows` and the reverse index made from it, as the
// diagnosis has them.
struct Indexes {
    explicit Indexes(const std::vector<ReferenceRow>& rows) {
        test_support::WriteReferenceFile(folder.Path(), rows);
        ReferenceReading reading;
        ranges = BuildPostalIndex(folder.Path(), folder / "work", reading);
        lookup = std::make_unique<PostalLookup>(ranges, folder / "work", changes);
        addresses = BuildAddressIndex(*lookup);
    }

    // The candidates of the address parts, widened as the diagnosis widens them.
    std::vector<PostalCodeCandidate> Rank(const std::array<std::string, 4>& parts) const {
        return RankPostalCodes(addresses, Widened(parts));
    }

    static std::array<std::string, 4> Widened(const std::array<std::string, 4>& parts) {
        std::array<std::string, 4> widened;
        for (size_t part = 0; part < parts.size(); ++part) {
            widened[part] = ToFullWidth(parts[part]);
        }
        return widened;
    }

    test_support::TempFolder folder;
    test_support::MessageBoxRecorder boxes;
    TextList ranges;
    platform::ChangeMonitor changes;
    std::unique_ptr<PostalLookup> lookup;
    AddressIndex addresses;
};

class PostalCodeSuggestion : public ::testing::TestWithParam<Case> {};

TEST_P(PostalCodeSuggestion, RanksTheCodesOfTheAddress) {
    const Case& c = GetParam();
    Indexes indexes(c.rows);
    const std::vector<PostalCodeCandidate> candidates = indexes.Rank(c.parts);
    EXPECT_EQ(Codes(candidates), c.codes);

    // Every code suggested makes the address match its rows, at the level
    // that forgives a prefecture left out.
    MatchLists matches;
    for (const PostalCodeCandidate& candidate : candidates) {
        ASSERT_FALSE(indexes.lookup->LookUp(candidate.code, matches).empty());
        const Verdict verdict =
            JudgeAddress(matches, Indexes::Widened(c.parts), MatchLevel::SkipPrefecture);
        EXPECT_TRUE(verdict == Verdict::Ok || verdict == Verdict::OkExceptPart)
            << candidate.code << " " << text::Utf16ToUtf8(text::FromAnsi(VerdictText(verdict)));
    }
    EXPECT_TRUE(indexes.boxes.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PostalCodeSuggestion,
    ::testing::Values(
        Case{"a town that matches beats its city",
             kSapporo,
             Parts({u"北海道札幌市中央区大通西3丁目"}),
             {"0600042"}},
        Case{"a city whose town is not found gets its rest-of-city row",
             kSapporo,
             Parts({u"北海道札幌市中央区北3条西6"}),
             {"0600000"}},
        Case{"the row whose 丁目 range holds the number first",
             kSapporo,
             Parts({u"北海道札幌市中央区北一条西2丁目"}),
             {"0600001", "0640821"}},
        Case{"the row whose 丁目 range holds the number first, whatever the code",
             kSapporo,
             Parts({u"北海道札幌市中央区北一条西25-3"}),
             {"0640821", "0600001"}},
        Case{"no number: code order",
             kSapporo,
             Parts({u"北海道札幌市中央区北一条西"}),
             {"0600001", "0640821"}},
        Case{"a block outside the named ones goes to the other row",
             kAshoro,
             Parts({u"北海道足寄郡足寄町大誉地55"}),
             {"0894251", "0894144"}},
        Case{"a block inside the named ones",
             kAshoro,
             Parts({u"北海道足寄郡足寄町大誉地10-1"}),
             {"0894144", "0894251"}},
        Case{"rows without ranges in code order",
             kAshoro,
             Parts({u"新潟県新潟市北区東栄町1-2"}),
             {"9503104", "9503323"}},
        Case{"a town found only inside a longer one is passed over",
             kMinato,
             Parts({u"東京都港区芝公園4-2-8"}),
             {"1050011"}},
        Case{"the shorter town where it stands alone",
             kMinato,
             Parts({u"東京都港区芝3-1"}),
             {"1050014"}},
        Case{"the longer of two towns first",
             kMinato,
             Parts({u"東京都千代田区西神田神田神保町1"}),
             {"1010051", "1010065"}},
        Case{"prefecture, city and town in parts of their own",
             kMinato,
             Parts({u"東京都", u"千代田区", u"千代田1-1"}),
             {"1000001"}},
        Case{"a city without a rest-of-city row and no town found: nothing",
             kMinato,
             Parts({u"東京都千代田区永田町1-7-1"}),
             {}},
        Case{"the prefecture left out", kSapporo, Parts({u"札幌市中央区大通西3丁目"}), {"0600042"}},
        Case{"a city of two prefectures, the prefecture left out",
             kTwoCities,
             Parts({u"府中市府中町1-1"}),
             {"1830055", "7260005"}},
        Case{"a city of two prefectures, the prefecture given",
             kTwoCities,
             Parts({u"広島県府中市府中町1-1"}),
             {"7260005"}},
        Case{"a wrong prefecture: the city and town still find it",
             kTwoCities,
             Parts({u"東京都横浜市中区山下町10"}),
             {"2310023"}},
        Case{"a city found only inside a longer one is passed over",
             kTwoCities,
             Parts({u"大阪市北区梅田1-1"}),
             {"5300001"}},
        Case{"half-width katakana widened as the diagnosis widens them",
             kTwoCities,
             Parts({u"北海道虻田郡ﾆｾｺ町字ﾆｾｺ"}),
             {"0481500"}},
        Case{"a city in two runs of rows is one city",
             kTwoRuns,
             Parts({u"東京都港区芝3-1"}),
             {"1050014"}},
        Case{"a city in two runs of rows, its town not found",
             kTwoRuns,
             Parts({u"東京都港区浜松町"}),
             {"1050000"}},
        Case{"floors are ranges too",
             kTower,
             Parts({u"東京都新宿区西新宿新宿アイランドタワー15階"}),
             {"1631315", "1631390", "1631301"}},
        Case{"no floor: the row for an unknown floor, then code order",
             kTower,
             Parts({u"東京都新宿区西新宿新宿アイランドタワー"}),
             {"1631390", "1631301", "1631302"}},
        Case{"each code once", kTower, Parts({u"東京都新宿区西新宿2-8-1"}), {"1600023"}},
        Case{"nothing that matches: nothing", kTwoCities, Parts({u"どこか遠く"}), {}},
        Case{"no address: nothing", kTwoCities, Parts({}), {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

TEST(PostalCodeSuggestionAddress, IsTheReferenceAddressAsTheGridShowsIt) {
    const Indexes indexes(kMinato);
    EXPECT_EQ(
        indexes.Rank(Parts({u"東京都千代田区大手町1-1"})),
        (std::vector<PostalCodeCandidate>{{"1006090", text::ToAnsi(u"東京都千代田区大手町")}}));
    EXPECT_EQ(indexes.Rank(Parts({u"東京都港区浜松町"})),
              (std::vector<PostalCodeCandidate>{
                  {"1050000", text::ToAnsi(u"東京都港区≪町域名の特定不可≫")}}));
}

}  // namespace
}  // namespace velkoria
