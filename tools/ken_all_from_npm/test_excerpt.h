/*
 * Supplies the JSON texts that the tests share and builds the lookup from four of them; a code
 * used in one text has to agree with the others for a row to come out.
 */
#pragma once

#include "tools/ken_all_from_npm/zipcode_lookup_data.h"

// A small hand-made excerpt in the shape of the two packages' files, with
// one code for each case the conversion tells apart.
namespace ken_all_from_npm::testing {

inline constexpr const char* kPrefJson = R"({"pref":{
"01":["北海道","ﾎｯｶｲﾄﾞｳ"],
"08":["茨城県","ｲﾊﾞﾗｷｹﾝ"],
"12":["千葉県","ﾁﾊﾞｹﾝ"],
"22":["静岡県","ｼｽﾞｵｶｹﾝ"]}})";

inline constexpr const char* kCityJson = R"({"city":{
"01101":["札幌市中央区","ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ"],
"01235":["石狩市","ｲｼｶﾘｼ"],
"01394":["磯谷郡蘭越町","ｲｿﾔｸﾞﾝﾗﾝｺｼﾁｮｳ"],
"08546":["猿島郡境町","ｻｼﾏｸﾞﾝｻｶｲﾏﾁ"],
"12215":["旭市","ｱｻﾋｼ"],
"22138":["浜松市中央区","ﾊﾏﾏﾂｼﾁｭｳｵｳｸ"],
"22139":["浜松市浜名区","ﾊﾏﾏﾂｼﾊﾏﾅｸ"]}})";

// City codes are numbers here, so 1101 stands for 01101. The first five digits give the city where
// a code's own entry names only a town.
inline constexpr const char* kZip5Json = R"({"zip5":{
"06000":1101,
"43008":22138,
"43077":[22138,"板屋町浜松アクトタワー"]}})";

// A bare string takes its city from zip5; a list alternates city and town, so 4320000 serves two
// cities without a town.
inline constexpr const char* kZip7Json = R"({"zip7":{
"0481301":[1394,"蘭越町"],
"0600000":"",
"0600042":"大通西",
"0600043":"大通東",
"0613101":[1235,"浜益"],
"2892605":[12215,"琴田"],
"3060433":[8546,""],
"4300854":"瓜内町",
"4320000":[22138,"",22139,""]}})";

inline constexpr const char* kPostalJson = R"({
"0481301":{"北海道":["磯谷郡蘭越町蘭越町"]},
"0600000":{"北海道":["札幌市中央区"]},
"0600042":{"北海道":["札幌市中央区大通西（１\u301C１９丁目）"]},
"0600099":{"北海道":["札幌市中央区北九十九条"]},
"0613101":{"北海道":["石狩市浜益区浜益"]},
"2892605":{"千葉県":["旭市琴田（８５\u301C１６０番地）","旭市琴田（旭市３５９８\u301C３６１４番地）"]},
"3060433":{"茨城県":["猿島郡境町境町"]},
"4300854":{"静岡県":["浜松市中区瓜内町","浜松市南区瓜内町"]},
"4307790":{"静岡県":["浜松市中区板屋町浜松アクトタワー（地階・階層不明）"]},
"4320000":{"静岡県":["浜松市中区","浜松市北区"]}})";

inline ZipcodeLookupData ExcerptLookup() {
    return ZipcodeLookupData(kPrefJson, kCityJson, kZip5Json, kZip7Json);
}

}  // namespace ken_all_from_npm::testing
