/*
 * Holds the fold table as constant data and hands out a view of it; the fold searches a sorted
 * copy, so rows may stand in any order.
 */
#include "text/kanji_variants.h"

namespace text {
namespace {

// Several forms may share a target, as 﨑, 嵜 and 碕 share 崎. The fold looks a character up once, so
// a chain of rows would stop halfway.
constexpr KanjiVariant kVariants[] = {
    {u'髙', u'高'}, {u'﨑', u'崎'}, {u'嵜', u'崎'}, {u'碕', u'崎'}, {u'澤', u'沢'}, {u'邊', u'辺'},
    {u'邉', u'辺'}, {u'齋', u'斎'}, {u'齊', u'斉'}, {u'濱', u'浜'}, {u'濵', u'浜'}, {u'櫻', u'桜'},
    {u'廣', u'広'}, {u'國', u'国'}, {u'德', u'徳'}, {u'槇', u'槙'}, {u'冨', u'富'}, {u'嶋', u'島'},
    {u'嶌', u'島'}, {u'峯', u'峰'}, {u'檜', u'桧'}, {u'惠', u'恵'}, {u'眞', u'真'}, {u'瀨', u'瀬'},
    {u'萬', u'万'}, {u'藏', u'蔵'}, {u'條', u'条'}, {u'寶', u'宝'}, {u'靑', u'青'}, {u'黑', u'黒'},
    {u'關', u'関'}, {u'驛', u'駅'}, {u'縣', u'県'}, {u'鐵', u'鉄'}, {u'區', u'区'}, {u'鹽', u'塩'},
    {u'學', u'学'}, {u'壽', u'寿'}, {u'淸', u'清'}, {u'龍', u'竜'}, {u'舘', u'館'}, {u'籠', u'篭'},
    {u'曾', u'曽'}, {u'莊', u'荘'}, {u'圓', u'円'}, {u'瀧', u'滝'}, {u'增', u'増'}, {u'濟', u'済'},
    {u'燈', u'灯'}, {u'劍', u'剣'}, {u'來', u'来'}, {u'兒', u'児'}, {u'靜', u'静'}, {u'榮', u'栄'},
    {u'當', u'当'}, {u'鄕', u'郷'}, {u'淵', u'渕'}, {u'彌', u'弥'},
};

}  // namespace

// The span refers to static storage and never dangles.
std::span<const KanjiVariant> KanjiVariants() { return kVariants; }

}  // namespace text
