/*
 * Checks the folded matching beside the literal one on the same addresses. A reference row is
 * prepared once as match lists for JudgeAddress and once folded for JudgeFoldedAddress; the
 * address parts are widened, then folded for the second judge. Each case states both verdicts, so
 * the table shows what folding forgives and also what it must still refuse. A second test checks
 * that the match level sets the starting point for folded matching.
 */
#include "diagnosis/tolerant_match.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "diagnosis/address_match.h"
#include "diagnosis/text_normalisation.h"
#include "postal/folded_reference.h"
#include "postal/reference_address.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }

struct Row {
    std::u16string prefecture, city, town;
};

// One reference row as a lookup leaves it: in the match lists, and folded.
struct FoundRow {
    // The city is folded before the town because FoldTown needs it: a town text may name the city
    // itself.
    explicit FoundRow(const Row& row)
        : prefecture(FoldReferenceName(Ansi(row.prefecture))),
          city(FoldCity(Ansi(row.city))),
          town(FoldTown(Ansi(row.town), city)) {
        matches.MatchPrefectures = {Ansi(row.prefecture)};
        matches.MatchCities = {Ansi(row.city)};
        matches.MatchTowns = {std::string(MatchTownText(Ansi(row.town)))};
        matches.MatchCount = 1;
    }

    // Members are initialised in the order declared here, whatever the constructor's list says, so
    // `city` must stay above `town`.
    MatchLists matches;
    std::u16string prefecture;
    FoldedCity city;
    FoldedTown town;
};

const Row kKutchan = {u"北海道", u"虻田郡倶知安町", u"旭"};
const Row kKutchanRest = {u"北海道", u"虻田郡倶知安町", u"以下に掲載がない場合"};
const Row kKitaichijo = {u"北海道", u"札幌市中央区", u"北一条西（１～１９丁目）"};
const Row kMarunouchi = {u"東京都", u"千代田区", u"丸の内（次のビルを除く）"};
const Row kKasumigaseki = {u"東京都", u"千代田区", u"霞が関（次のビルを除く）"};
// Here 一円 follows the village's own name and covers all of it; in kTaga it stands alone and is a
// place name to be found in the address.
const Row kToshima = {u"東京都", u"利島村", u"利島村一円"};
const Row kSanbancho = {u"東京都", u"千代田区", u"三番町"};
const Row kHamacho = {u"東京都", u"中央区", u"日本橋浜町"};
// The place named is the city without its district, so a number right after the city satisfies the
// row. In kOshima the place named is not the city 西海市 and has to appear in the address itself.
const Row kSakai = {u"茨城県", u"猿島郡境町", u"境町の次に番地がくる場合"};
const Row kTaga = {u"滋賀県", u"犬上郡多賀町", u"一円"};
const Row kOshima = {u"長崎県", u"西海市", u"大島町の次に番地がくる場合"};

// Each way of writing that tolerant matching forgives, against the row of
// the record's code: the verdict as written and the verdict folded.
TEST(JudgeFoldedAddress, ForgivesEachWayOfWriting) {
    constexpr Verdict kMismatch = Verdict::Mismatch;
    constexpr Verdict kOk = Verdict::Ok;
    constexpr Verdict kPartial = Verdict::OkExceptPart;
    // `row` refers to one of the constants above and is not copied. Parts that a case leaves out
    // are empty strings.
    struct Case {
        const char* fold;
        const Row& row;
        std::array<std::u16string, 4> parts;
        Verdict literal;
        Verdict tolerant;
    };
    // In the first case the literal search wants 虻田郡倶知安町 and stops at the prefecture, hence
    // Mismatch. The folded search falls back to 倶知安町, then finds 旭 after it, hence Ok. The cases
    // with Mismatch twice guard against forgiving too much: 境町長井戸1 has a town, not a number, right
    // after the city.
    const Case cases[] = {
        {"郡 left out", kKutchan, {u"北海道倶知安町旭1-2"}, kMismatch, kOk},
        {"郡 left out, town unspecifiable",
         kKutchanRest,
         {u"北海道倶知安町北3条"},
         kMismatch,
         kPartial},
        {"郡 written", kKutchan, {u"北海道虻田郡倶知安町旭1-2"}, kOk, kOk},
        {"郡 left out, parts apart", kKutchan, {u"北海道", u"倶知安町", u"旭1"}, kMismatch, kOk},
        {"digits for kanji numerals",
         kKitaichijo,
         {u"北海道札幌市中央区北1条西2丁目"},
         kMismatch,
         kOk},
        {"digits before 番", kSanbancho, {u"東京都千代田区３番町5"}, kMismatch, kOk},
        {"ヶ for が", kKasumigaseki, {u"東京都千代田区霞ヶ関1-2"}, kMismatch, kOk},
        {"ノ for の", kMarunouchi, {u"東京都千代田区丸ノ内1-1"}, kMismatch, kOk},
        {"old kanji", kHamacho, {u"東京都中央区日本橋濱町2-3"}, kMismatch, kOk},
        {"大字 before a number", kSakai, {u"茨城県猿島郡境町大字123"}, kMismatch, kOk},
        {"a number after the city", kSakai, {u"茨城県猿島郡境町123"}, kMismatch, kOk},
        {"a number after the city, 郡 left out", kSakai, {u"茨城県境町 456番地"}, kMismatch, kOk},
        {"a town after the city", kSakai, {u"茨城県境町長井戸1"}, kMismatch, kMismatch},
        {"a number after the place named", kOshima, {u"長崎県西海市大島町1234"}, kMismatch, kOk},
        {"a number after the city, not the place named",
         kOshima,
         {u"長崎県西海市1234"},
         kMismatch,
         kMismatch},
        {"一円: the whole village", kToshima, {u"東京都利島村東3"}, kMismatch, kOk},
        {"一円 as a place name", kTaga, {u"滋賀県犬上郡多賀町中川原1"}, kMismatch, kMismatch},
        {"一円 as a place name, 郡 left out", kTaga, {u"滋賀県多賀町一円1"}, kMismatch, kOk},
        {"another town", kMarunouchi, {u"東京都千代田区有楽町1-1"}, kMismatch, kMismatch},
        {"no prefecture", kKutchan, {u"倶知安町旭1"}, kMismatch, kMismatch},
        {"another city", kKutchan, {u"北海道余市町旭1"}, kMismatch, kMismatch},
    };
    for (const Case& c : cases) {
        const FoundRow row(c.row);
        std::array<std::string, 4> widened;
        std::array<std::u16string, 4> folded;
        for (std::size_t part = 0; part < widened.size(); ++part) {
            widened[part] = ToFullWidth(Ansi(c.parts[part]));
            // An empty part stays empty in the folded array as well, so both judges see the same
            // parts filled.
            if (!widened[part].empty()) {
                folded[part] = FoldAddressPart(widened[part]);
            }
        }
        EXPECT_EQ(JudgeAddress(row.matches, widened, MatchLevel::All), c.literal) << c.fold;
        // The row passed holds pointers into `row`, which therefore has to live until the call
        // returns.
        EXPECT_EQ(
            JudgeFoldedAddress({{&row.prefecture, &row.city, &row.town}}, folded, MatchLevel::All),
            c.tolerant)
            << c.fold;
    }
}

// The level's start applies as it does to the literal matching.
TEST(JudgeFoldedAddress, KeepsTheLevel) {
    const FoundRow row(kKutchan);
    const std::vector<FoldedMatch> rows = {{&row.prefecture, &row.city, &row.town}};
    const std::array<std::u16string, 4> withoutPrefecture = {
        FoldAddressPart(ToFullWidth(Ansi(u"倶知安町旭"))), u"", u"", u""};
    // Without a prefecture in the address, level All never leaves its first stage. SkipPrefecture
    // begins at the city, finds it without its district and then finds the town.
    EXPECT_EQ(JudgeFoldedAddress(rows, withoutPrefecture, MatchLevel::All), Verdict::Mismatch);
    EXPECT_EQ(JudgeFoldedAddress(rows, withoutPrefecture, MatchLevel::SkipPrefecture), Verdict::Ok);
    // Four empty parts are enough here, since NoMatching asks nothing of the address.
    EXPECT_EQ(JudgeFoldedAddress(rows, {}, MatchLevel::NoMatching), Verdict::Ok);
}

}  // namespace
}  // namespace velkoria
