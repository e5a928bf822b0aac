/*
 * Checks, with literal inputs and expected texts, how three helpers rewrite Japanese postal town
 * names. One swaps dash characters, one cuts a town down to its bare head, and one merges
 * neighbouring rows that split a single annotation list. The tests share no state and need no data
 * files.
 */
#include "tools/ken_all_from_npm/town_text.h"

#include <gtest/gtest.h>

namespace ken_all_from_npm {
namespace {

using Towns = std::vector<std::string>;

TEST(ToCp932Forms, TurnsTheJisDashesIntoTheFullWidthForms) {
    EXPECT_EQ(ToCp932Forms("１７２３\u2212３、８５\u301C１６０"), "１７２３－３、８５～１６０");
    EXPECT_EQ(ToCp932Forms("千代田"), "千代田");
}

TEST(LookupHead, KeepsWhatTheNewerPackageKeeps) {
    // An empty head is expected for rows that name no town. A numbered 地割 is cut off, as in
    // 上野々３９地割, while 地割田 stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"大通西（１～１９丁目）", "大通西"},
        {"以下に掲載がない場合", ""},
        {"境町の次に番地がくる場合", ""},
        {"利島村一円", ""},
        {"上野々３９地割", "上野々"},
        {"種市第２２地割～第２３地割（一区、二区）", "種市"},
        {"葛巻（第４０地割「５７番地１２５、１７６を除く」～第４５地割）", "葛巻"},
        {"地割田", "地割田"},
    };
    for (const auto& [town, head] : cases) {
        EXPECT_EQ(LookupHead(town), head) << town;
    }
}

TEST(RejoinSplitTowns, JoinsTheItemsOfOneListAndDropsTheRepeatedSuffix) {
    struct Case {
        Towns split;
        Towns joined;
    };
    // Every case runs with the city 旭市, so dropping it from １７４旭市８番地 closes the digits up to
    // １７４８番地.
    const Case cases[] = {
        {{"海岸（１丁目）", "海岸（２丁目）"}, {"海岸（１、２丁目）"}},
        // Items that carried their own suffix keep it.
        {{"大原（１番地～２０６１番地）", "大原（２７５７番地～２７６８番地）"},
         {"大原（１番地～２０６１番地、２７５７番地～２７６８番地）"}},
        {{"江戸川（１～３丁目）", "江戸川（４丁目１～１４番）"},
         {"江戸川（１～３丁目、４丁目１～１４番）"}},
        {{"亀沢（大明神）", "亀沢（６９４９番地）"}, {"亀沢（大明神、６９４９番地）"}},
        // The city name written again at each continuation join goes.
        {{"琴田（８５～１６０番地）", "琴田（旭市３５９８～３６１４番地）"},
         {"琴田（８５～１６０、３５９８～３６１４番地）"}},
        {{"横岡（１７４旭市８番地）"}, {"横岡（１７４８番地）"}},
        // Other heads, towns without annotation and single annotations stay apart.
        {{"海岸（１丁目）", "芝（２丁目）"}, {"海岸（１丁目）", "芝（２丁目）"}},
        {{"海岸（１丁目）", "海岸", "海岸（２丁目）"},
         {"海岸（１丁目）", "海岸", "海岸（２丁目）"}},
        {{"大手町（次のビルを除く）", "丸の内"}, {"大手町（次のビルを除く）", "丸の内"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RejoinSplitTowns("旭市", c.split), c.joined) << c.split.front();
    }
}

}  // namespace
}  // namespace ken_all_from_npm
