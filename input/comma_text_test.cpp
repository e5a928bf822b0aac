#include <gtest/gtest.h>

#include "input/comma_text.h"

#include <random>

namespace velkoria {
namespace {

struct SplitCase {
    std::string line;
    std::vector<std::string> fields;
};

class SplitCommaTextCases : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommaTextCases, YieldsTheFieldsOfTheLine) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitCommaText(c.line), c.fields);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SplitCommaTextCases,
    testing::Values(SplitCase{"a,b,c", {"a", "b", "c"}}, SplitCase{"a,,b,", {"a", "", "b", ""}},
                    SplitCase{",a", {"", "a"}}, SplitCase{"a b,c", {"a", "b", "c"}},
                    SplitCase{" a , b ", {"a", "b"}}, SplitCase{"\"x,y\",z", {"x,y", "z"}},
                    SplitCase{"\"x \"\"y\"\"\",z", {"x \"y\"", "z"}},
                    SplitCase{"\"ab\"cd,e", {"ab", "cd", "e"}}, SplitCase{"\"abc", {"abc"}},
                    SplitCase{"", {}}, SplitCase{" \t ", {}}, SplitCase{"a\tb", {"a", "b"}},
                    // A trail byte of code page 932 never splits: 表 is 0x95 0x5C.
                    SplitCase{"\x95\x5C,\x83\x5C", {"\x95\x5C", "\x83\x5C"}}));

TEST(SplitCommaText, Utf16GivesTheSameFieldsAsBytes) {
    EXPECT_EQ(SplitCommaText(u" \"東京,都\" 千代田,,x"),
              (std::vector<std::u16string>{u"東京,都", u"千代田", u"", u"x"}));
}

}  // namespace
}  // namespace velkoria

namespace velkoria {
namespace {

// The views give the fields that the copies give, for every way a line can
// hold quotes, pairs of them, blanks and commas, and the first ones alone
// when no more are wanted.
TEST(SplitCommaText, ViewsGiveTheSameFieldsAsCopies) {
    const char pieces[] = {'a', '"', ',', ' ', '\t', '\x93'};
    std::mt19937 random(14);
    std::vector<std::string> copies;
    std::vector<std::string_view> views;
    std::string unquoted;
    for (int i = 0; i < 50000; ++i) {
        std::string line;
        const int length = static_cast<int>(random() % 12);
        for (int k = 0; k < length; ++k) {
            line += pieces[random() % std::size(pieces)];
        }
        SplitCommaText(line, copies);
        SplitCommaText(line, views, unquoted);
        ASSERT_EQ(std::vector<std::string>(views.begin(), views.end()), copies)
            << ::testing::PrintToString(line);
        const size_t most = random() % 4;
        SplitCommaText(line, views, unquoted, most);
        copies.resize(std::min(copies.size(), most));
        ASSERT_EQ(std::vector<std::string>(views.begin(), views.end()), copies)
            << ::testing::PrintToString(line) << " " << most;
    }
}

}  // namespace
}  // namespace velkoria
