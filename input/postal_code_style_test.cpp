#include "input/postal_code_style.h"

#include <gtest/gtest.h>

namespace velkoria {
namespace {

struct StyleCase {
    std::u16string field;
    std::u16string written;  // with the code 123-4567
};

class PostalCodeStyleCases : public ::testing::TestWithParam<StyleCase> {};

TEST_P(PostalCodeStyleCases, KeepsTheFieldsOwnStyle) {
    EXPECT_EQ(StyledPostalCode(GetParam().field, "1234567"), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PostalCodeStyleCases,
    ::testing::Values(StyleCase{u"100-0001", u"123-4567"}, StyleCase{u"1000001", u"1234567"},
                      StyleCase{u"１００－０００１", u"１２３－４５６７"},
                      StyleCase{u"１０００００１", u"１２３４５６７"},
                      StyleCase{u"〒100-0001", u"〒123-4567"},
                      StyleCase{u"〒 １００ー０００１", u"〒 １２３ー４５６７"},
                      StyleCase{u"\u3000〒１００\u2010０００１ ", u"\u3000〒１２３\u2010４５６７ "},
                      StyleCase{u" 100\u22120001  ", u" 123\u22124567  "},
                      // A separator in another place, or a code of another length, still
                      // tells the style.
                      StyleCase{u"1000-001", u"123-4567"}, StyleCase{u"100", u"1234567"},
                      // Digits of both widths are written in half width.
                      StyleCase{u"１００-0001", u"123-4567"},
                      // Nothing to learn a style from, or a field of another form.
                      StyleCase{u"", u"123-4567"}, StyleCase{u"  \u3000", u"123-4567"},
                      StyleCase{u"〒", u"123-4567"}, StyleCase{u"一〇〇－〇〇〇一", u"123-4567"},
                      StyleCase{u"100-00-01", u"123-4567"}, StyleCase{u"-1000001", u"123-4567"},
                      StyleCase{u"1000001-", u"123-4567"}, StyleCase{u"100-0001 東京", u"123-4567"},
                      StyleCase{u"〒〒100-0001", u"123-4567"},
                      StyleCase{u"TEL1000001", u"123-4567"}));

}  // namespace
}  // namespace velkoria
