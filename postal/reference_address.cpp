#include "postal/reference_address.h"

#include "text/cp932.h"

namespace velkoria {
namespace {

const std::string& RestOfMunicipality() {
    static const std::string text = text::ToAnsi(u"以下に掲載がない場合");
    return text;
}

}  // namespace

const std::string& UnspecifiableTown() {
    static const std::string text = text::ToAnsi(u"≪町域名の特定不可≫");
    return text;
}

const std::string& RowSeparator() {
    static const std::string text = text::ToAnsi(u"／");
    return text;
}

bool IsRestOfMunicipality(std::string_view town) { return town == RestOfMunicipality(); }

std::string MatchTownText(const std::string& town) {
    return IsRestOfMunicipality(town) ? UnspecifiableTown() : town;
}

std::string TownDisplayText(const std::string& town) {
    if (IsRestOfMunicipality(town)) {
        return UnspecifiableTown();
    }
    static const std::string exception = text::ToAnsi(u"（次のビルを除く）");
    std::string text;
    size_t from = 0;
    for (size_t at; (at = town.find(exception, from)) != std::string::npos;
         from = at + exception.size()) {
        text.append(town, from, at - from);
    }
    text.append(town, from);
    return text;
}

}  // namespace velkoria
