#include <gtest/gtest.h>

#include <set>

#include "text/cp932.h"
#include "text/kanji_variants.h"
#include "text/notation_fold.h"
#include "text/unicode.h"

namespace text {
namespace {

std::string Utf8(std::u16string_view text) { return Utf16ToUtf8(text); }

TEST(FoldNotation, FoldsEachWayOfWritingAndLeavesTheRest) {
    struct Case {
        std::u16string text;
        std::u16string folded;
    };
    const Case cases[] = {
        // Digits and kanji numerals before a counter.
        {u"北１条西２丁目", u"北1条西2丁目"},
        {u"北一条西", u"北1条西"},
        {u"北二十四条西", u"北24条西"},
        {u"十条", u"10条"},
        {u"第二十一地割", u"第21地割"},
        {u"三番町", u"3番町"},
        {u"東一線", u"東1線"},
        {u"二号", u"2号"},
        {u"一〇丁", u"10丁"},
        {u"千二百三十四番地", u"1234番地"},
        {u"南一條", u"南1条"},  // the counter in its old form
        {u"十日町", u"十日町"},
        {u"一宮", u"一宮"},
        {u"九十九里町", u"九十九里町"},
        {u"十", u"十"},
        // ケ and its kin where they join a name to a kanji.
        {u"霞ヶ関", u"霞ケ関"},
        {u"霞が関", u"霞ケ関"},
        {u"霞ガ関", u"霞ケ関"},
        {u"霞ヵ関", u"霞ケ関"},
        {u"霞か関", u"霞ケ関"},
        {u"つつじが丘", u"つつじケ丘"},
        {u"ひたちなか市", u"ひたちなか市"},  // か after kana is part of the word
        {u"ながの", u"ながの"},
        {u"が丘", u"が丘"},
        {u"東か之里町", u"東かの里町"},  // 之 is の, so no kanji follows か
        // の, ノ and 之.
        {u"丸ノ内", u"丸の内"},
        {u"木之本", u"木の本"},
        // Old and variant kanji.
        {u"髙﨑澤邊齋濱", u"高崎沢辺斎浜"},
        {u"", u""},
        {u"abc 123", u"abc 123"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(FoldNotation(c.text)), Utf8(c.folded)) << Utf8(c.text);
    }
}

TEST(KanjiVariants, FoldEachFormOnceToAFormThatStays) {
    std::set<char16_t> from;
    for (const KanjiVariant& row : KanjiVariants()) {
        EXPECT_TRUE(from.insert(row.from).second) << Utf8(std::u16string(1, row.from));
        for (const char16_t c : {row.from, row.to}) {
            const std::u16string one(1, c);
            EXPECT_EQ(FromAnsi(ToAnsi(one)), one) << "not in code page 932: " << Utf8(one);
        }
        EXPECT_EQ(FoldNotation(std::u16string(1, row.from)), std::u16string(1, row.to));
    }
    for (const KanjiVariant& row : KanjiVariants()) {
        EXPECT_EQ(from.count(row.to), 0u) << Utf8(std::u16string(1, row.to));
    }
}

TEST(FoldNotation, ReadsBothCodesOfAVariantInCodePage932) {
    // 髙 has an IBM and an NEC-selected code; both fold to 高.
    EXPECT_EQ(FoldNotation(FromAnsi("\xFB\xFC")), u"高");
    EXPECT_EQ(FoldNotation(FromAnsi("\xEE\xE0")), u"高");
}

}  // namespace
}  // namespace text
