#include "diagnosis/tolerant_match.h"

#include <algorithm>
#include <optional>

#include "diagnosis/address_match.h"
#include "text/cp932.h"
#include "text/notation_fold.h"

namespace velkoria {
namespace {

struct Found {
    size_t start;
    size_t end;
};

std::optional<Found> Find(std::u16string_view text, std::u16string_view what, size_t from) {
    const size_t at = text.find(what, from);
    if (at == std::u16string_view::npos) {
        return std::nullopt;
    }
    return Found{at, at + what.size()};
}

// The city from `from`, as Japan Post writes it or without its district.
std::optional<Found> FindCity(std::u16string_view text, const FoldedCity& city, size_t from) {
    if (std::optional<Found> found = Find(text, city.name, from)) {
        return found;
    }
    if (city.withoutDistrict.empty()) {
        return std::nullopt;
    }
    return Find(text, city.withoutDistrict, from);
}

bool IsSpace(char16_t c) { return c == u'　' || c == u' '; }

// Whether a number follows at `at`: a house number stands right after the
// place, past spaces and a 大字 or 字 that people write before it.
bool NumberAt(std::u16string_view text, size_t at) {
    while (at < text.size() && IsSpace(text[at])) {
        ++at;
    }
    const std::u16string_view rest = text.substr(std::min(at, text.size()));
    const size_t skip = rest.starts_with(u"大字") ? 2 : rest.starts_with(u"字") ? 1 : 0;
    at += skip;
    while (at < text.size() && IsSpace(text[at])) {
        ++at;
    }
    return at < text.size() && text[at] >= u'0' && text[at] <= u'9';
}

// The town step: the search starts at `from`, one character after the city
// begins; `cityEnd` is where the city found ends.
int TownStep(std::u16string_view text, const FoldedMatch& row, size_t from, size_t cityEnd,
             int stage) {
    const FoldedTown& town = *row.town;
    switch (town.rule) {
        case TownRule::Unspecifiable:
            return kTownUnspecifiable;
        case TownRule::WholeCity:
            return kTownFound;
        case TownRule::NumberFollows:
            // The place named is mostly the city itself, which may have been
            // found without its district.
            if ((town.text == row.city->name || town.text == row.city->withoutDistrict) &&
                NumberAt(text, cityEnd)) {
                return kTownFound;
            }
            if (std::optional<Found> place = Find(text, town.text, from)) {
                return NumberAt(text, place->end) ? kTownFound : stage;
            }
            return stage;
        case TownRule::Head:
            return Find(text, town.text, from) ? kTownFound : stage;
    }
    return stage;
}

}  // namespace

std::u16string FoldAddressPart(std::string_view widenedPart) {
    return text::FoldNotation(text::FromAnsi(widenedPart));
}

int MatchFoldedPart(const FoldedMatch& match, std::u16string_view text, int stage) {
    size_t from = 0;
    switch (stage) {
        case kNothingFound: {
            const std::optional<Found> prefecture = Find(text, *match.prefecture, 0);
            if (!prefecture) {
                return stage;
            }
            stage = kPrefectureFound;
            from = prefecture->start + 1;
            [[fallthrough]];
        }
        case kPrefectureFound: {
            const std::optional<Found> city = FindCity(text, *match.city, from);
            if (!city) {
                return stage;
            }
            return TownStep(text, match, city->start + 1, city->end, kCityFound);
        }
        case kCityFound:
            return TownStep(text, match, 0, 0, stage);
    }
    return stage;
}

Verdict JudgeFoldedAddress(const std::vector<FoldedMatch>& rows,
                           const std::array<std::u16string, 4>& foldedParts, MatchLevel level) {
    return JudgeRows(level, static_cast<int>(rows.size()), foldedParts,
                     [&](const std::u16string& part, int stage, int row) {
                         return MatchFoldedPart(rows[static_cast<size_t>(row)], part, stage);
                     });
}

}  // namespace velkoria
