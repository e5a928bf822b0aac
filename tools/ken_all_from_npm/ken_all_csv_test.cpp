/*
 * Pins the CSV byte for byte for three hand-written rows, whose kana columns are filled from the
 * excerpt's lookup data.
 */
#include "tools/ken_all_from_npm/ken_all_csv.h"

#include <gtest/gtest.h>

#include "text/cp932.h"
#include "text/unicode.h"
#include "tools/ken_all_from_npm/test_excerpt.h"

namespace ken_all_from_npm {
namespace {

using namespace ken_all_from_npm::testing;

std::string Cp932(std::string_view utf8) { return text::ToAnsi(text::Utf8ToUtf16(utf8)); }

// The old code is the first three digits padded with two blanks to five, "060  " for 0600042. The
// last two rows share a code but not a city, which is enough to turn the fourth flag, column 13,
// to 1 in both.
TEST(FormatKenAllCsv, WritesThePublishedLayoutInCodePage932) {
    const std::vector<KenAllRow> rows = {
        {"01101", "0600042", "北海道", "札幌市中央区", "大通西（１～１９丁目）"},
        {"22138", "4320000", "静岡県", "浜松市中央区", "以下に掲載がない場合"},
        {"22139", "4320000", "静岡県", "浜松市浜名区", "以下に掲載がない場合"},
    };
    // Column 13 tells that 4320000 serves more than one town.
    EXPECT_EQ(FormatKenAllCsv(rows, ExcerptLookup()),
              Cp932("01101,\"060  \",\"0600042\",\"ﾎｯｶｲﾄﾞｳ\",\"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ\",\"\","
                    "\"北海道\",\"札幌市中央区\",\"大通西（１～１９丁目）\",0,0,0,0,0,0\r\n"
                    "22138,\"432  \",\"4320000\",\"ｼｽﾞｵｶｹﾝ\",\"ﾊﾏﾏﾂｼﾁｭｳｵｳｸ\",\"\","
                    "\"静岡県\",\"浜松市中央区\",\"以下に掲載がない場合\",0,0,0,1,0,0\r\n"
                    "22139,\"432  \",\"4320000\",\"ｼｽﾞｵｶｹﾝ\",\"ﾊﾏﾏﾂｼﾊﾏﾅｸ\",\"\","
                    "\"静岡県\",\"浜松市浜名区\",\"以下に掲載がない場合\",0,0,0,1,0,0\r\n"));
}

}  // namespace
}  // namespace ken_all_from_npm
