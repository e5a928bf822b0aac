/*
 * Runs FoldCity and FoldTown over tables of Japanese place names and compares what they give with
 * the expected folded parts. Inputs go in as code page 932, the form both functions take. Results
 * are compared as UTF-8, so that a failed check prints readable text.
 */
#include <gtest/gtest.h>

#include "postal/folded_reference.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }
std::string Utf8(std::u16string_view text) { return text::Utf16ToUtf8(text); }

TEST(FoldCity, KnowsTheDistrictPeopleLeaveOut) {
    struct Case {
        std::u16string city;
        std::u16string name;
        std::u16string withoutDistrict;
    };
    // A district counts only when 郡 is neither first nor last and the rest ends in 町 or 村: 蒲郡市
    // leaves 市 and 大和郡山市 leaves 山市, so both give an empty part.
    const Case cases[] = {
        {u"虻田郡倶知安町", u"虻田郡倶知安町", u"倶知安町"},
        {u"西牟婁郡白浜町", u"西牟婁郡白浜町", u"白浜町"},
        {u"南佐久郡南相木村", u"南佐久郡南相木村", u"南相木村"},
        {u"吾川郡いの町", u"吾川郡いの町", u"いの町"},
        {u"札幌市中央区", u"札幌市中央区", u""},
        // 郡 in a city's own name.
        {u"郡山市", u"郡山市", u""},
        {u"大和郡山市", u"大和郡山市", u""},
        {u"蒲郡市", u"蒲郡市", u""},
        {u"駒ヶ根市", u"駒ケ根市", u""},
        {u"三条市", u"3条市", u""},
    };
    for (const Case& c : cases) {
        const FoldedCity city = FoldCity(Ansi(c.city));
        EXPECT_EQ(Utf8(city.name), Utf8(c.name)) << Utf8(c.city);
        EXPECT_EQ(Utf8(city.withoutDistrict), Utf8(c.withoutDistrict)) << Utf8(c.city);
    }
}

TEST(FoldTown, ReadsJapanPostsInstructionsForWhatTheyMean) {
    struct Case {
        std::u16string city;
        std::u16string town;
        TownRule rule;
        std::u16string text;
    };
    // The instruction の次に番地がくる場合 has 10 characters: cut from the 12 of 境町の次に番地がくる場合 it leaves 境町,
    // while alone it names no place and stays a head. For 一円 the town must equal the folded city,
    // without its district if it has one, plus 一円.
    const Case cases[] = {
        {u"千代田区", u"丸の内（次のビルを除く）", TownRule::Head, u"丸の内"},
        {u"札幌市中央区", u"北一条西（１～１９丁目）", TownRule::Head, u"北1条西"},
        {u"千代田区", u"霞が関", TownRule::Head, u"霞ケ関"},
        {u"札幌市中央区", u"以下に掲載がない場合", TownRule::Unspecifiable, u""},
        {u"猿島郡境町", u"境町の次に番地がくる場合", TownRule::NumberFollows, u"境町"},
        {u"西海市", u"大島町の次に番地がくる場合", TownRule::NumberFollows, u"大島町"},
        {u"利島村", u"利島村一円", TownRule::WholeCity, u""},
        {u"南佐久郡南相木村", u"南相木村一円", TownRule::WholeCity, u""},
        {u"青ヶ島村", u"青ヶ島村一円", TownRule::WholeCity, u""},
        // 一円 is also the name of a place in 多賀町; and another village's
        // 一円 is no instruction for this one.
        {u"犬上郡多賀町", u"一円", TownRule::Head, u"一円"},
        {u"利島村", u"新島村一円", TownRule::Head, u"新島村一円"},
        {u"猿島郡境町", u"の次に番地がくる場合", TownRule::Head, u"の次に番地がくる場合"},
    };
    for (const Case& c : cases) {
        const FoldedTown town = FoldTown(Ansi(c.town), FoldCity(Ansi(c.city)));
        EXPECT_EQ(town.rule, c.rule) << Utf8(c.town);
        EXPECT_EQ(Utf8(town.text), Utf8(c.text)) << Utf8(c.town);
    }
}

}  // namespace
}  // namespace velkoria
