#include "postal/folded_reference.h"

#include "postal/reference_address.h"
#include "postal/town_head.h"
#include "text/cp932.h"
#include "text/notation_fold.h"

namespace velkoria {
namespace {

constexpr std::u16string_view kNumberFollows = u"の次に番地がくる場合";
constexpr std::u16string_view kWholeCity = u"一円";

// "倶知安町" of "虻田郡倶知安町": a district ends at 郡 and is followed by a
// town or village. 郡山市 and 大和郡山市 are cities of their own.
std::u16string_view WithoutDistrict(std::u16string_view city) {
    const size_t district = city.find(u'郡');
    if (district == std::u16string_view::npos || district == 0 || district + 1 >= city.size()) {
        return {};
    }
    const std::u16string_view rest = city.substr(district + 1);
    return rest.ends_with(u'町') || rest.ends_with(u'村') ? rest : std::u16string_view();
}

// Whether the town (code page 932) ends with `ending` (the same in code page
// 932), told first by bytes so that most towns are never converted, then by
// characters, which a byte match across two characters does not pass.
bool EndsWith(std::string_view town, const std::string& ending) {
    return town.ends_with(ending) && text::FromAnsi(town).ends_with(text::FromAnsi(ending));
}

const std::string& NumberFollowsBytes() {
    static const std::string bytes = text::ToAnsi(kNumberFollows);
    return bytes;
}

const std::string& WholeCityBytes() {
    static const std::string bytes = text::ToAnsi(kWholeCity);
    return bytes;
}

}  // namespace

std::u16string FoldReferenceName(std::string_view name) {
    return text::FoldNotation(text::FromAnsi(name));
}

FoldedCity FoldCity(std::string_view city) {
    const std::u16string wide = text::FromAnsi(city);
    return {text::FoldNotation(wide), text::FoldNotation(std::u16string(WithoutDistrict(wide)))};
}

FoldedTown FoldTown(std::string_view town, const FoldedCity& city) {
    if (IsRestOfMunicipality(town)) {
        return {TownRule::Unspecifiable, {}};
    }
    if (EndsWith(town, NumberFollowsBytes())) {
        const std::u16string wide = text::FromAnsi(town);
        if (wide.size() > kNumberFollows.size()) {
            return {TownRule::NumberFollows,
                    text::FoldNotation(wide.substr(0, wide.size() - kNumberFollows.size()))};
        }
    }
    // A town of 一円 alone is a place of that name, not the whole city.
    if (EndsWith(town, WholeCityBytes())) {
        const std::u16string& named =
            city.withoutDistrict.empty() ? city.name : city.withoutDistrict;
        if (text::FoldNotation(text::FromAnsi(town)) == named + std::u16string(kWholeCity)) {
            return {TownRule::WholeCity, {}};
        }
    }
    return {TownRule::Head, FoldReferenceName(TownHead(town))};
}

}  // namespace velkoria
