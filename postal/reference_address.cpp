/*
 * Turns the town of a reference row into the text shown for it, with the row for the rest of a
 * municipality swapped for a fixed text. Each constant is converted to code page 932 on first use
 * and then shared.
 */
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

// The view is of a static string or of the caller's own text, so it must not outlive `town`.
std::string_view MatchTownText(std::string_view town) {
    return IsRestOfMunicipality(town) ? std::string_view(UnspecifiableTown()) : town;
}

void AppendTownDisplayText(std::string& out, std::string_view town) {
    if (IsRestOfMunicipality(town)) {
        out += UnspecifiableTown();
        return;
    }
    static const std::string exception = text::ToAnsi(u"（次のビルを除く）");
    size_t from = 0;
    // Copies the stretches between the exceptions: "Ａ（次のビルを除く）Ｂ" appends "Ａ", then "Ｂ" after the
    // loop.
    for (size_t at; (at = town.find(exception, from)) != std::string_view::npos;
         from = at + exception.size()) {
        out.append(town, from, at - from);
    }
    out.append(town, from);
}

}  // namespace velkoria
