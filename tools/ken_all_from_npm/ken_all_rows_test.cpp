#include "tools/ken_all_from_npm/ken_all_rows.h"

#include <gtest/gtest.h>

#include "tools/ken_all_from_npm/test_excerpt.h"

namespace ken_all_from_npm {
namespace {

using namespace ken_all_from_npm::testing;

TEST(BuildKenAllRows, RebuildsJapanPostsRowsFromTheExcerpt) {
    const std::vector<KenAllRow> expected = {
        {"01101", "0600000", "北海道", "札幌市中央区", "以下に掲載がない場合"},
        {"01101", "0600042", "北海道", "札幌市中央区", "大通西（１～１９丁目）"},
        // Only the newer package has the code.
        {"01101", "0600043", "北海道", "札幌市中央区", "大通東"},
        // The newer package renamed the town; its annotation, if any, is lost.
        {"01235", "0613101", "北海道", "石狩市", "浜益"},
        // A town named like its municipality stays a town ...
        {"01394", "0481301", "北海道", "磯谷郡蘭越町", "蘭越町"},
        // ... where the newer package has the town, not an empty one.
        {"08546", "3060433", "茨城県", "猿島郡境町", "境町の次に番地がくる場合"},
        {"12215", "2892605", "千葉県", "旭市", "琴田（８５～１６０、３５９８～３６１４番地）"},
        // Two wards of 浜松市 that became one give one row.
        {"22138", "4300854", "静岡県", "浜松市中央区", "瓜内町"},
        // Known to the newer package only by its first five digits: kept.
        {"22138", "4307790", "静岡県", "浜松市中央区", "板屋町浜松アクトタワー（地階・階層不明）"},
        {"22138", "4320000", "静岡県", "浜松市中央区", "以下に掲載がない場合"},
        {"22139", "4320000", "静岡県", "浜松市浜名区", "以下に掲載がない場合"},
        // 0600099 is gone from the newer package and so from the rows.
    };
    EXPECT_EQ(BuildKenAllRows(ReadJpPostalData(kPostalJson), ExcerptLookup()), expected);
}

TEST(ZipcodeLookupData, RefusesFilesOfAnotherShape) {
    EXPECT_THROW(ZipcodeLookupData("{}", kCityJson, kZip5Json, kZip7Json), std::runtime_error);
    EXPECT_THROW(ZipcodeLookupData(kPrefJson, R"({"city":{"01101":["札幌市中央区"]}})", kZip5Json,
                                   kZip7Json),
                 std::runtime_error);
    EXPECT_THROW(
        ZipcodeLookupData(kPrefJson, kCityJson, kZip5Json, R"({"zip7":{"0600000":[null]}})"),
        std::runtime_error);
    EXPECT_THROW(ReadJpPostalData(R"({"0600000":["札幌市中央区"]})"), std::runtime_error);
}

}  // namespace
}  // namespace ken_all_from_npm
