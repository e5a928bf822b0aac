/*
 * Runs ColumnLabel over two tables of fields and expected labels, one for each state of the header
 * option, with lengths at and just past the limits where cutting starts.
 */
#include <gtest/gtest.h>

#include "input/column_label.h"

namespace velkoria {
namespace {

struct LabelCase {
    int column;
    std::u16string field;
    bool headerOption;
    std::u16string label;
};

// Holds no state, since each case carries its own inputs and result.
class ColumnLabelCases : public testing::TestWithParam<LabelCase> {};

TEST_P(ColumnLabelCases, NamesTheColumnInTheLists) {
    const LabelCase& c = GetParam();
    EXPECT_EQ(ColumnLabel(c.column, c.field, c.headerOption), c.label);
}

// Thirteen kanji pass the limit of 12 and take 26 bytes, so the cut leaves six; thirteen letters
// leave twelve.
INSTANTIATE_TEST_SUITE_P(
    HeaderOff, ColumnLabelCases,
    testing::Values(LabelCase{3, u"", false, u"3列目（※空白）"},
                    LabelCase{12, u"東京都", false, u"12列目（東京都）"},
                    // 12 characters stay whole, however many bytes they have.
                    LabelCase{1, u"一二三四五六七八九十壱弐", false,
                              u"1列目（一二三四五六七八九十壱弐）"},
                    LabelCase{1, u"一二三四五六七八九十壱弐参", false, u"1列目（一二三四五六...）"},
                    LabelCase{2, u"abcdefghijklm", false, u"2列目（abcdefghijkl...）"},
                    // The character across the 12th byte is kept whole.
                    LabelCase{4, u"abcdefghijk漢字", false, u"4列目（abcdefghijk漢...）"},
                    // Half-width katakana are one byte each.
                    LabelCase{5, u"ｱｲｳｴｵｶｷｸｹｺｻｼｽ", false, u"5列目（ｱｲｳｴｵｶｷｸｹｺｻｼ...）"}));

// The limit is 16 here: 17 kanji are cut to eight, which fill 16 bytes, while 15 letters and the
// kanji after them end at byte 17.
INSTANTIATE_TEST_SUITE_P(
    HeaderOn, ColumnLabelCases,
    testing::Values(LabelCase{7, u"", true, u"※空白"}, LabelCase{1, u"郵便番号", true, u"郵便番号"},
                    LabelCase{1, u"一二三四五六七八九十壱弐参四五六", true,
                              u"一二三四五六七八九十壱弐参四五六"},
                    LabelCase{1, u"一二三四五六七八九十壱弐参四五六七", true,
                              u"一二三四五六七八..."},
                    LabelCase{1, u"abcdefghijklmnopq", true, u"abcdefghijklmnop..."},
                    LabelCase{1, u"abcdefghijklmno住所", true, u"abcdefghijklmno住..."}));

}  // namespace
}  // namespace velkoria
