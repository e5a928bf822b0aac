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

// Every prefix of the fields, whether the limit falls on a quoted field, an
// empty one or the empty field a trailing comma gives.
TEST(SplitCommaText, ALimitReadsOnlyTheFirstFields) {
    const std::string line = "a,\"b,c\",,d e,";
    const std::vector<std::string> all = SplitCommaText(line);
    ASSERT_EQ(all.size(), 6u);
    std::vector<std::string_view> fields;
    std::string unquoted;
    for (std::size_t limit = 0; limit <= all.size() + 1; ++limit) {
        SplitCommaText(line, fields, unquoted, limit);
        EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.end()),
                  std::vector<std::string>(all.begin(), all.begin() + std::min(limit, all.size())))
            << limit;
    }
}

// A long line of empty fields costs the room of its fields, not twice that.
TEST(SplitCommaText, ALongLineTakesNoMoreRoomThanItsFields) {
    const std::string commas(100000, ',');
    std::vector<std::string> fields;
    SplitCommaText(commas, fields);
    EXPECT_EQ(fields.size(), commas.size() + 1);
    EXPECT_EQ(fields.capacity(), fields.size());
    const std::vector<std::u16string> wide = SplitCommaText(std::u16string(commas.size(), u','));
    EXPECT_EQ(wide.capacity(), commas.size() + 1);
    EXPECT_EQ(CountCommaFields(commas), commas.size() + 1);
    EXPECT_EQ(CountCommaFields("a,\"b,c\",,d e,"), 6u);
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
