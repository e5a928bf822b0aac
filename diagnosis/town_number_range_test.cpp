#include "diagnosis/town_number_range.h"

#include <gtest/gtest.h>

#include "diagnosis/text_normalisation.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

std::array<std::string, 4> Widened(std::initializer_list<std::u16string_view> parts) {
    std::array<std::string, 4> widened;
    size_t i = 0;
    for (std::u16string_view part : parts) {
        widened[i++] = ToFullWidth(text::ToAnsi(part));
    }
    return widened;
}

// The number is looked for after the town: the byte where the head ends.
TEST(NumberAfter, TakesTheFirstNumberAfterTheTown) {
    struct Case {
        std::u16string_view part1;
        std::u16string_view part2;
        std::u16string_view town;
        std::optional<unsigned> number;
    };
    const Case cases[] = {
        {u"北一条西2丁目5-3", u"", u"北一条西", 2},
        {u"北一条西１２－３", u"", u"北一条西", 12},
        {u"丸の内二丁目", u"", u"丸の内", 2},
        {u"丸の内二十三丁目", u"", u"丸の内", 23},
        {u"丸の内十丁目", u"", u"丸の内", 10},
        // Kanji numerals without "丁目" are part of a name, not the number.
        {u"本町三番館ビル7階", u"", u"本町", 7},
        {u"芝公園", u"4-2-8", u"芝公園", 4},
        {u"新宿アイランドタワー15階", u"", u"新宿アイランドタワー", 15},
        {u"芝公園", u"", u"芝公園", std::nullopt},
        {u"芝公園99999999999", u"", u"芝公園", 4294967295u},
    };
    for (const Case& c : cases) {
        const std::array<std::string, 4> parts = Widened({c.part1, c.part2});
        EXPECT_EQ(NumberAfter(parts, 0, ToFullWidth(text::ToAnsi(c.town)).size()), c.number)
            << text::Utf16ToUtf8(c.part1);
    }
}

TEST(FitOfNumber, TellsWhetherTheTownsRangesHoldTheNumber) {
    struct Case {
        std::u16string_view town;
        std::optional<unsigned> number;
        RangeFit fit;
    };
    const Case cases[] = {
        {u"北一条西（１～１９丁目）", 1, RangeFit::Holds},
        {u"北一条西（１～１９丁目）", 19, RangeFit::Holds},
        {u"北一条西（１～１９丁目）", 20, RangeFit::Outside},
        {u"北一条西（２０～２８丁目）", 20, RangeFit::Holds},
        {u"松島（１、２丁目）", 2, RangeFit::Holds},
        {u"松島（１、２丁目）", 3, RangeFit::Outside},
        {u"宇奈月町音澤（１０００～）", 5000, RangeFit::Holds},
        {u"宇奈月町音澤（１～９９９）", 5000, RangeFit::Outside},
        {u"小野町（４７８４～５１１８番地）", 4800, RangeFit::Holds},
        {u"曲（６３５、６３９、６５０）", 639, RangeFit::Holds},
        {u"大誉地（１０－１番地）", 10, RangeFit::Holds},
        {u"中央アエル（１５階）", 15, RangeFit::Holds},
        // Items that start with a name are no ranges.
        {u"高師町（北原１、１－５７、５８）", 1, RangeFit::Holds},
        {u"高師町（北原１）", 1, RangeFit::Unnamed},
        {u"大誉地（その他）", 10, RangeFit::Unnamed},
        {u"中央アエル（地階・階層不明）", std::nullopt, RangeFit::Unnamed},
        {u"西新宿（次のビルを除く）", 2, RangeFit::Unnamed},
        {u"北一条西", 2, RangeFit::Unnamed},
        // Without a number a row that names ranges cannot be shown to hold it.
        {u"中央アエル（１５階）", std::nullopt, RangeFit::Outside},
        // The head's own digits are no range.
        {u"４４地割（その他）", 44, RangeFit::Unnamed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitOfNumber(text::ToAnsi(c.town), c.number), c.fit) << text::Utf16ToUtf8(c.town);
    }
}

}  // namespace
}  // namespace velkoria
