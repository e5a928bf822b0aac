#include "text/line_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(LineList, KeepsEveryLineInOrderAcrossBlocks) {
    // Lines that end exactly at a block's end, that do not fit in what is
    // left of one, that are longer than a block, and that are empty.
    const std::vector<std::string> lines = {
        std::string(text::LineList::kBlockSize - 10, 'a'),
        std::string(10, 'b'),
        "",
        std::string(20, 'c'),
        std::string(text::LineList::kBlockSize - 5, 'd'),
        std::string(text::LineList::kBlockSize * 3, 'e'),
        "f",
        "",
    };
    text::LineList list;
    std::vector<std::string_view> views;
    for (const std::string& line : lines) {
        views.push_back(list.Add(line));
    }
    ASSERT_EQ(list.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(list[i], lines[i]) << i;
        EXPECT_EQ(views[i].data(), list[i].data()) << i;
    }
}

TEST(LineList, ALineStaysWhereItIsWhenTheListMoves) {
    text::LineList list;
    const std::string_view first = list.Add("渋谷区");
    for (int i = 0; i < 100000; ++i) {
        list.Add("東京都千代田区千代田一丁目");
    }
    const text::LineList moved = std::move(list);
    EXPECT_EQ(moved.front().data(), first.data());
    EXPECT_EQ(moved.front(), "渋谷区");
    EXPECT_EQ(moved[100000], "東京都千代田区千代田一丁目");
}

}  // namespace
