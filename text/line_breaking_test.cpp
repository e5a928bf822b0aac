#include "text/line_breaking.h"

#include <gtest/gtest.h>

#include <string>

#include "text/unicode.h"

namespace text {
namespace {

// One unit per UTF-16 unit, like a grid of equal cells.
int Cells(std::u16string_view piece) { return static_cast<int>(piece.size()); }

std::u16string Joined(const std::vector<std::u16string_view>& pieces) {
    std::u16string joined;
    for (std::u16string_view piece : pieces) {
        if (!joined.empty()) {
            joined += u'|';
        }
        joined += piece;
    }
    return joined;
}

struct BreakCase {
    std::u16string line;
    int width;
    std::u16string pieces;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << Utf16ToUtf8(c.pieces); }

class BreakLineCases : public testing::TestWithParam<BreakCase> {};

TEST_P(BreakLineCases, BreaksWhereJapaneseTextMay) {
    EXPECT_EQ(Joined(BreakLine(GetParam().line, GetParam().width, Cells)), GetParam().pieces);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BreakLineCases,
    testing::Values(
        BreakCase{u"ＯＫ！", 3, u"ＯＫ！"}, BreakCase{u"", 3, u""},
        // After a clause or where kana give way to other writing, in the
        // latter half of what fits, rather than at the last place that fits.
        BreakCase{u"これより、CSVファイルに対してのプログラムによるチェック処理を開始します！", 20,
                  u"これより、CSVファイルに対しての|プログラムによるチェック処理を|開始します！"},
        BreakCase{u"処理件数によっては時間がかかる場合がありますので、ご了承ください。", 30,
                  u"処理件数によっては時間がかかる場合がありますので、|ご了承ください。"},
        // Punctuation and small kana never begin a line, even when that
        // makes the line run on.
        BreakCase{u"ご了承ください。", 7, u"ご了承くださ|い。"},
        BreakCase{u"チェック", 2, u"チェッ|ク"},
        BreakCase{u"「見本」を開く", 3, u"「見|本」|を開く"},
        // An opening bracket never ends a line.
        BreakCase{u"ファイル「見本」です", 5, u"ファイル|「見本」|です"},
        // A word stays whole unless nothing else fits.
        BreakCase{u"ファイルCSV", 6, u"ファイル|CSV"},
        BreakCase{u"CSVファイル", 2, u"CS|V|ファ|イル"},
        BreakCase{u"パス C:/data/KEN_ALL.CSV", 12, u"パス C:/data/|KEN_ALL.CSV"},
        // A character outside the basic plane is never cut in two.
        BreakCase{u"𠮷野家", 1, u"𠮷|野|家"}));

TEST(BreakLine, KeepsTheTextAndTheRulesAtEveryWidth) {
    const std::u16string lines[] = {
        u"選択した列名は、既に設定済みの列で使われています！処理を中止して元の状態に戻します。",
        u"チェックプログラムにより、郵便番号データおよび住所データのどちらか一方、または両方に誤り"
        u"が"
        u"あると思われる場合に表示されるメッセージです。",
        u"「Velkoria」は既に起動しているため、重複して起動することはできません！",
        u"例外（EFOpenError）が発生したため、アプリケーションを終了します！",
    };
    for (const std::u16string& line : lines) {
        for (int width = 1; width <= 50; ++width) {
            const std::vector<std::u16string_view> pieces = BreakLine(line, width, Cells);
            std::u16string joined;
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                joined += pieces[i];
                ASSERT_FALSE(pieces[i].empty()) << width;
                EXPECT_TRUE(MayBeginLine(pieces[i].front())) << Utf16ToUtf8(Joined(pieces));
                if (i + 1 < pieces.size()) {
                    EXPECT_TRUE(MayEndLine(pieces[i].back())) << Utf16ToUtf8(Joined(pieces));
                }
            }
            EXPECT_EQ(joined, line);
        }
    }
}

TEST(BreakLine, RulesOfTheLineEnds) {
    for (char16_t c : std::u16string(u"」』）。、！？，．ーっゃゅょッャュョァぁ々")) {
        EXPECT_FALSE(MayBeginLine(c)) << Utf16ToUtf8(std::u16string(1, c));
    }
    for (char16_t c : std::u16string(u"「『（【")) {
        EXPECT_FALSE(MayEndLine(c)) << Utf16ToUtf8(std::u16string(1, c));
        EXPECT_TRUE(MayBeginLine(c));
    }
    for (char16_t c : std::u16string(u"あア亜Ａa1")) {
        EXPECT_TRUE(MayBeginLine(c) && MayEndLine(c));
    }
}

}  // namespace
}  // namespace text
