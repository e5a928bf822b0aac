/*
 * Checks which postal codes are suggested for an address, in what order, and when one of them
 * counts as sure. Indexes writes a small table of reference rows to a temporary folder and builds
 * from it the postal index, the address index and the folded town keys, so the cases run through
 * the real reading and building code. The parameterised tests take a table, the address parts and
 * the expected codes, build fresh indexes for the case and compare. They also hold the separate
 * entry points against each other: a ranking made together with the sure code must give what the
 * separate calls give. The last test checks the address text that goes with a code.
 */
#include "diagnosis/postal_code_candidates.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>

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
// 芝 begins 芝公園, so an address with 芝公園 finds both towns at one place and must keep the longer.
// 千代田区 has no row for the rest of the city, so an address there whose town is not found yields
// nothing. Adding such a row would break that case.
const std::vector<ReferenceRow> kMinato = {
    {u"1050000", u"東京都", u"港区", u"以下に掲載がない場合"},
    {u"1050011", u"東京都", u"港区", u"芝公園"},
    {u"1050014", u"東京都", u"港区", u"芝"},
    {u"1010051", u"東京都", u"千代田区", u"神田神保町"},
    {u"1010065", u"東京都", u"千代田区", u"西神田"},
    {u"1000001", u"東京都", u"千代田区", u"千代田"},
    {u"1006090", u"東京都", u"千代田区", u"大手町（次のビルを除く）"},
};
// Within a town the higher code is listed first, so an expected result in code order cannot come
// from the order of this list.
const std::vector<ReferenceRow> kAshoro = {
    {u"0894251", u"北海道", u"足寄郡足寄町", u"大誉地（その他）"},
    {u"0894144", u"北海道", u"足寄郡足寄町", u"大誉地（１０－１番地）"},
    {u"9503323", u"新潟県", u"新潟市北区", u"東栄町"},
    {u"9503104", u"新潟県", u"新潟市北区", u"東栄町"},
};
// 府中市 and its 府中町 stand in two prefectures, so only the prefecture can tell the codes apart. 北区 of
// 東京都 is also the end of 大阪市北区: at two bytes a character it is found at bytes 6 to 10, inside the
// longer name at 0 to 10. Were it not dropped there, its rest-of-city row 1140000 would be offered
// after 5300001.
const std::vector<ReferenceRow> kTwoCities = {
    {u"1830055", u"東京都", u"府中市", u"府中町"},
    {u"1140000", u"東京都", u"北区", u"以下に掲載がない場合"},
    {u"1140002", u"東京都", u"北区", u"王子"},
    {u"2310023", u"神奈川県", u"横浜市中区", u"山下町"},
    {u"5300001", u"大阪府", u"大阪市北区", u"梅田"},
    {u"7260005", u"広島県", u"府中市", u"府中町"},
    {u"0481500", u"北海道", u"虻田郡ニセコ町", u"以下に掲載がない場合"},
};
// 1600023 stands on two rows of 西新宿, which shows that a code is offered once. 西新宿 also begins both
// buildings' names and must give way to them. The floors 1 and 15 of one building show that a
// floor is compared as a whole number and not by its first digit.
const std::vector<ReferenceRow> kTower = {
    {u"1631390", u"東京都", u"新宿区", u"西新宿新宿アイランドタワー（地階・階層不明）"},
    {u"1631301", u"東京都", u"新宿区", u"西新宿新宿アイランドタワー（１階）"},
    {u"1631302", u"東京都", u"新宿区", u"西新宿新宿アイランドタワー（２階）"},
    {u"1631303", u"東京都", u"新宿区", u"西新宿新宿アイランドタワー（３階）"},
    {u"1631315", u"東京都", u"新宿区", u"西新宿新宿アイランドタワー（１５階）"},
    {u"1600023", u"東京都", u"新宿区", u"西新宿（次のビルを除く）"},
    {u"1600023", u"東京都", u"新宿区", u"西新宿（その他）"},
    {u"1630490", u"東京都", u"新宿区", u"西新宿新宿三井ビル（地階・階層不明）"},
    {u"1630401", u"東京都", u"新宿区", u"西新宿新宿三井ビル（１階）"},
    {u"1630407", u"東京都", u"新宿区", u"西新宿新宿三井ビル（７階）"},
};
// A town of one character, which many words hold, and a town written with
// 大字 in addresses.
const std::vector<ReferenceRow> kShika = {
    {u"9250100", u"石川県", u"羽咋郡志賀町", u"以下に掲載がない場合"},
    {u"9250167", u"石川県", u"羽咋郡志賀町", u"町"},
    {u"9250454", u"石川県", u"羽咋郡志賀町", u"相神"},
    {u"2700100", u"千葉県", u"流山市", u"以下に掲載がない場合"},
    {u"2700153", u"千葉県", u"流山市", u"中"},
};
// Kyoto's street addresses name the streets before the town; a town whose
// name holds a shorter one; a place followed by its house number.
const std::vector<ReferenceRow> kWritten = {
    {u"6040000", u"京都府", u"京都市中京区", u"以下に掲載がない場合"},
    {u"6048005", u"京都府", u"京都市中京区", u"恵比須町"},
    {u"6040924", u"京都府", u"京都市中京区", u"河原町"},
    {u"6700000", u"兵庫県", u"姫路市", u"以下に掲載がない場合"},
    {u"6700872", u"兵庫県", u"姫路市", u"八代"},
    {u"6700886", u"兵庫県", u"姫路市", u"八代緑ケ丘町"},
    {u"8513500", u"長崎県", u"西海市", u"以下に掲載がない場合"},
    {u"8572427", u"長崎県", u"西海市", u"大島町の次に番地がくる場合"},
};

// 港区 in two runs of rows, 千代田区 between them.
const std::vector<ReferenceRow> kTwoRuns = {
    {u"1050000", u"東京都", u"港区", u"以下に掲載がない場合"},
    {u"1000001", u"東京都", u"千代田区", u"千代田"},
    {u"1050014", u"東京都", u"港区", u"芝"},
};

// Holds its rows by reference, so the table must outlive the case; the tables above last as long
// as the program. A table written inline in a case would be gone before the test runs.
struct Case {
    const char* rule;
    const std::vector<ReferenceRow>& rows;
    // As a record might hold them, not yet widened, so that a case can write half-width digits,
    // letters or katakana.
    std::array<std::string, 4> parts;
    // Best first; the order is compared as well as the codes. Empty means that nothing may be
    // suggested.
    std::vector<std::string> codes;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside
// Case. A failure then shows the rule in words and not a dump of the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.rule; }

// The postal index of `rows` and the reverse index made from it, as the
// diagnosis has them.
struct Indexes {
    // The steps must keep this order, as each works on what an earlier one made: the file, the
    // postal index read from it, the lookup over that index, the address index filled from the
    // lookup and the folded keys made from the address index.
    explicit Indexes(const std::vector<ReferenceRow>& rows) {
        test_support::WriteReferenceFile(folder.Path(), rows);
        ReferenceReading reading;
        ranges = BuildPostalIndex(folder.Path(), folder / "work", reading);
        lookup = std::make_unique<PostalLookup>(ranges, folder / "work", changes);
        addresses = BuildAddressIndex(*lookup);
        foldedTowns = std::make_unique<FoldedTownKeys>(addresses);
    }

    // The candidates of the address parts, widened as the diagnosis widens them.
    std::vector<PostalCodeCandidate> Rank(const std::array<std::string, 4>& parts) const {
        // No limit is passed, so kCandidateLimit applies and a case can expect three codes at
        // most.
        return RankPostalCodes(addresses, Widened(parts));
    }

    // Ranks on its own to a limit of two, while RankWithSure ranks to kCandidateLimit. Both call a
    // code sure only when the ranking holds exactly one candidate, so the differing limits must
    // not change the answer.
    std::optional<std::string> SureCode(const std::array<std::string, 4>& parts) const {
        return CodeOf(SureCandidate(addresses, *foldedTowns, Widened(parts)));
    }

    // Both from one ranking.
    RankedCodes RankWithSure(const std::array<std::string, 4>& parts) const {
        return RankWithSureCandidate(addresses, *foldedTowns, Widened(parts));
    }

    // Keeps the code alone, so that a case need not spell out the reference address; no sure
    // candidate stays an empty optional.
    static std::optional<std::string> CodeOf(const std::optional<PostalCodeCandidate>& sure) {
        return sure ? std::optional<std::string>(sure->code) : std::nullopt;
    }

    // The ranking expects widened parts and does not widen them itself, so every call above goes
    // through here. Parts are widened one by one and keep their places, since a town may be looked
    // for at the start of a later part. A 7F in a case reaches the ranking as ７Ｆ.
    static std::array<std::string, 4> Widened(const std::array<std::string, 4>& parts) {
        std::array<std::string, 4> widened;
        for (size_t part = 0; part < parts.size(); ++part) {
            widened[part] = ToFullWidth(parts[part]);
        }
        return widened;
    }

    // Members are destroyed in reverse order. The folder comes first so that it outlives
    // everything built from its files, and `lookup` comes after the `ranges` and `changes` it is
    // constructed with.
    test_support::TempFolder folder;
    // Stands before the indexes are built, so that a message box shown during the build is
    // recorded too.
    test_support::MessageBoxRecorder boxes;
    TextList ranges;
    platform::ChangeMonitor changes;
    std::unique_ptr<PostalLookup> lookup;
    AddressIndex addresses;
    std::unique_ptr<FoldedTownKeys> foldedTowns;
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
        // An ASSERT, since a verdict on a code that the lookup does not know would say nothing; it
        // ends the test for this case.
        ASSERT_FALSE(indexes.lookup->LookUp(candidate.code, matches).empty());
        const Verdict verdict =
            JudgeAddress(matches, Indexes::Widened(c.parts), MatchLevel::SkipPrefecture);
        EXPECT_TRUE(verdict == Verdict::Ok || verdict == Verdict::OkExceptPart)
            << candidate.code << " " << text::Utf16ToUtf8(text::FromAnsi(VerdictText(verdict)));
    }
    // Ranked once for the sure code as well, the address gets the same
    // candidates, and the sure code it gets alone.
    const RankedCodes both = indexes.RankWithSure(c.parts);
    // Compares the addresses as well as the codes, unlike the check against the expected codes
    // above.
    EXPECT_EQ(both.candidates, candidates);
    EXPECT_EQ(Indexes::CodeOf(both.sure), indexes.SureCode(c.parts));
    // Covers the building of the indexes as well as the ranking.
    EXPECT_TRUE(indexes.boxes.Shown().empty());
}

// Two orders worth tracing: for 北一条西25-3 the number 25 lies in 20 to 28 and outside 1 to 19, so
// 0640821 precedes the lower code 0600001. For 西神田上る神田神保町 both towns may begin where they stand;
// with the 8 bytes of 千代田区 they match 14 and 18 bytes, and the longer match goes first.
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
        Case{"a town inside another word is no town",
             kMinato,
             Parts({u"東京都千代田区西神田神田神保町1"}),
             {"1010065"}},
        Case{"the longer of two towns first",
             kMinato,
             Parts({u"東京都千代田区西神田上る神田神保町1"}),
             {"1010051", "1010065"}},
        Case{"a one-character town inside another word: the rest of the city",
             kShika,
             Parts({u"石川県羽咋郡志賀町本町２－８－６"}),
             {"9250100"}},
        Case{"a one-character town where the town begins",
             kShika,
             Parts({u"石川県羽咋郡志賀町町２－８"}),
             {"9250167"}},
        Case{"a town after 大字 and spaces",
             kShika,
             Parts({u"石川県羽咋郡志賀町 大字相神1"}),
             {"9250454"}},
        Case{"a town at the start of the next part",
             kShika,
             Parts({u"石川県羽咋郡志賀町", u"", u"相神1"}),
             {"9250454"}},
        Case{"a town after Kyoto's directions",
             kWritten,
             Parts({u"京都府京都市中京区河原町通三条上る恵比須町427"}),
             {"6048005", "6040924"}},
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
        Case{"a floor named: its code alone",
             kTower,
             Parts({u"東京都新宿区西新宿新宿アイランドタワー15階"}),
             {"1631315"}},
        Case{"a floor written 7F",
             kTower,
             Parts({u"東京都新宿区西新宿新宿三井ビル 7F"}),
             {"1630407"}},
        Case{"a floor written ７Ｆ at full width, in a later part",
             kTower,
             Parts({u"東京都新宿区西新宿新宿三井ビル", u"７Ｆ　７０１"}),
             {"1630407"}},
        Case{"no floor: the row for an unknown floor",
             kTower,
             Parts({u"東京都新宿区西新宿新宿アイランドタワー"}),
             {"1631390"}},
        Case{"a house number is no floor",
             kTower,
             Parts({u"東京都新宿区西新宿新宿三井ビル７－５－３"}),
             {"1630490"}},
        Case{"a basement is no floor of its number",
             kTower,
             Parts({u"東京都新宿区西新宿新宿三井ビルB1F"}),
             {"1630490"}},
        Case{"地下 makes a basement too",
             kTower,
             Parts({u"東京都新宿区西新宿新宿三井ビル地下1階"}),
             {"1630490"}},
        Case{"a floor the building has no code for",
             kTower,
             Parts({u"東京都新宿区西新宿新宿三井ビル30階"}),
             {"1630490"}},
        Case{"each code once", kTower, Parts({u"東京都新宿区西新宿2-8-1"}), {"1600023"}},
        Case{"nothing that matches: nothing", kTwoCities, Parts({u"どこか遠く"}), {}},
        Case{"no address: nothing", kTwoCities, Parts({}), {}}),
    [](const ::testing::TestParamInfo<Case>& info) { return "Case" + std::to_string(info.index); });

// Like Case, holds its table by reference, which must outlive it.
struct SureCase {
    const char* rule;
    const std::vector<ReferenceRow>& rows;
    std::array<std::string, 4> parts;
    // Empty when no code may be taken as sure, even though the ranking may still offer candidates:
    // 流山市中央 does find the town 中, but the word goes on after it.
    std::optional<std::string> code;
};

void PrintTo(const SureCase& c, std::ostream* os) { *os << c.rule; }

class SurePostalCode : public ::testing::TestWithParam<SureCase> {};

TEST_P(SurePostalCode, IsTheOneCandidateFoundBeyondDoubt) {
    const SureCase& c = GetParam();
    Indexes indexes(c.rows);
    EXPECT_EQ(indexes.SureCode(c.parts), c.code);
    // The same answer is required from the ranking that also serves the candidate list.
    EXPECT_EQ(Indexes::CodeOf(indexes.RankWithSure(c.parts).sure), c.code);
    // A sure code is always the one candidate there is.
    if (c.code) {
        EXPECT_EQ(Codes(indexes.Rank(c.parts)), std::vector<std::string>{*c.code});
    }
}

// The cases without a code fail at different conditions. 府中市府中町 has two candidates. １２３ after
// 札幌市中央区 is a number, and the rest-of-city row needs a name there. 横浜市中区 is found only by the
// search without a prefecture, which counts from the start of the address, where 東京都 stands in
// between. A change that loosens one condition should therefore break its own case and leave the
// others.
INSTANTIATE_TEST_SUITE_P(
    Rules, SurePostalCode,
    ::testing::Values(
        SureCase{"one town right after the city", kSapporo,
                 Parts({u"北海道札幌市中央区大通西3丁目"}), "0600042"},
        SureCase{"the prefecture left out", kSapporo, Parts({u"札幌市中央区大通西3丁目"}),
                 "0600042"},
        SureCase{"a town after 大字", kShika, Parts({u"石川県羽咋郡志賀町大字相神1"}), "9250454"},
        SureCase{"several candidates: none", kSapporo, Parts({u"北海道札幌市中央区北一条西2丁目"}),
                 std::nullopt},
        SureCase{"no candidate: none", kTwoCities, Parts({u"どこか遠く"}), std::nullopt},
        SureCase{"a town the address names in no listed way: the rest of the city", kSapporo,
                 Parts({u"北海道札幌市中央区北3条西6"}), "0600000"},
        SureCase{"the rest of the city while a town of it shows inside another word: none", kShika,
                 Parts({u"石川県羽咋郡志賀町本町２－８－６"}), std::nullopt},
        SureCase{"the rest of the city while a place of it is followed by its number: none",
                 kWritten, Parts({u"長崎県西海市大島町883番地"}), std::nullopt},
        SureCase{"the rest of the city with only a number after it: none", kSapporo,
                 Parts({u"北海道札幌市中央区１２３"}), std::nullopt},
        SureCase{"a shorter town while the longer one is written another way: none", kWritten,
                 Parts({u"兵庫県姫路市八代緑ガ丘町3-22-3"}), std::nullopt},
        SureCase{"a town whose word goes on: none", kShika, Parts({u"千葉県流山市中央3-26"}),
                 std::nullopt},
        SureCase{"a town after Kyoto's directions: none", kWritten,
                 Parts({u"京都府京都市中京区寺町通御池下る恵比須町427"}), std::nullopt},
        SureCase{"a floor named", kTower, Parts({u"東京都新宿区西新宿新宿三井ビル７階"}),
                 "1630407"},
        SureCase{"a building's row for a floor not named: none", kTower,
                 Parts({u"東京都新宿区西新宿新宿三井ビル７－５－３"}), std::nullopt},
        SureCase{"a city found only after a wrong prefecture: none", kTwoCities,
                 Parts({u"東京都横浜市中区山下町10"}), std::nullopt},
        SureCase{"a city of two prefectures, the prefecture left out: none", kTwoCities,
                 Parts({u"府中市府中町1-1"}), std::nullopt}),
    [](const ::testing::TestParamInfo<SureCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, which the rules'
        // wording does not keep to. The index follows the position in the list, so a case inserted
        // in the middle renames those after it.
        return "Case" + std::to_string(info.index);
    });

// The text comes from the matched row and not from the address entered. 大手町 loses its bracketed
// note, and 浜松町, which the table does not list, gives way to the grid's wording for the
// rest-of-city row.
TEST(PostalCodeSuggestionAddress, IsTheReferenceAddressAsTheGridShowsIt) {
    const Indexes indexes(kMinato);
    // The parentheses around the expected vector keep the commas inside its braces from being read
    // as further macro arguments.
    EXPECT_EQ(
        indexes.Rank(Parts({u"東京都千代田区大手町1-1"})),
        (std::vector<PostalCodeCandidate>{{"1006090", text::ToAnsi(u"東京都千代田区大手町")}}));
    EXPECT_EQ(indexes.Rank(Parts({u"東京都港区浜松町"})),
              (std::vector<PostalCodeCandidate>{
                  {"1050000", text::ToAnsi(u"東京都港区≪町域名の特定不可≫")}}));
}

}  // namespace
}  // namespace velkoria
