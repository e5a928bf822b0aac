/*
 * Checks TownHead on towns with annotations at the end, at the start, doubled, and on empty text.
 */
#include "postal/town_head.h"

#include <gtest/gtest.h>

#include "text/cp932.h"

namespace velkoria {
namespace {

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }

TEST(TownHead, CutsAnnotationsInParentheses) {
    // Only the opening bracket is skipped at the start, so "（大字）本郷（その他）" keeps its "）" and ends at
    // the next "（".
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"千代田", u"千代田"},
        {u"大通西（１～１９丁目）", u"大通西"},
        {u"（大字）本郷（その他）", u"大字）本郷"},
        {u"（（その他", u"その他"},
        {u"（（", u""},
        {u"", u""},
    };
    for (const auto& [town, head] : cases) {
        EXPECT_EQ(TownHead(Ansi(town)), Ansi(head)) << text::ToAnsi(town);
    }
}

}  // namespace
}  // namespace velkoria
