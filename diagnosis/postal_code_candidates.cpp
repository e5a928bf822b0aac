#include "diagnosis/postal_code_candidates.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include "diagnosis/tolerant_match.h"
#include "diagnosis/town_number_range.h"
#include "diagnosis/town_start.h"
#include "postal/reference_address.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using Id = AddressIndex::Id;
using Parts = std::array<std::string, 4>;

constexpr Id kNoTown = std::numeric_limits<Id>::max();

// Where a name was found: its part and its bytes there.
struct Place {
    size_t part = 0;
    size_t at = 0;
    size_t end = 0;
};

struct Found {
    Id id;
    Place place;
};

// The first place of each name from byte `from` of part `part` on, then in
// the first later part that holds any: a name in a part after that (a
// building's name, say) is not the one the address means. `namesAt(text,
// at, ids)` adds the names that start at a byte, `length(id)` says how long
// a name is.
template <typename NamesAt, typename Length>
std::vector<Found> FirstPlaces(const Parts& parts, size_t part, size_t from, NamesAt namesAt,
                               Length length) {
    std::vector<Found> found;
    std::vector<Id> ids;
    for (size_t k = part; k < parts.size() && found.empty(); ++k) {
        const std::string_view text = parts[k];
        // Names start where characters do.
        for (size_t at = k == part ? from : 0; at + 1 < text.size();
             at += text::AnsiCharacterLength(text, at)) {
            ids.clear();
            namesAt(text, at, ids);
            for (const Id id : ids) {
                if (std::none_of(found.begin(), found.end(),
                                 [id](const Found& f) { return f.id == id; })) {
                    found.push_back({id, {k, at, at + length(id)}});
                }
            }
        }
    }
    return found;
}

// Drops every name found only inside a longer one found beside it.
template <typename Name>
void DropContained(std::vector<Name>& found) {
    if (found.size() < 2) {
        return;
    }
    const auto inside = [](const Place& inner, const Place& outer) {
        return inner.part == outer.part && outer.at <= inner.at && inner.end <= outer.end &&
               inner.end - inner.at < outer.end - outer.at;
    };
    std::vector<Name> kept;
    for (const Name& f : found) {
        if (std::none_of(found.begin(), found.end(),
                         [&](const Name& other) { return inside(f.place, other.place); })) {
            kept.push_back(f);
        }
    }
    found.swap(kept);
}

// A town and whether it begins right after its city, nothing but spaces or a
// "大字" between them.
struct TownFound : Found {
    bool rightAfterCity;
};

// The towns of `city` found where a town may begin: in the rest of the
// city's part, or else at the start of the first later part that holds any.
std::vector<TownFound> TownsAfter(const AddressIndex& index, const Parts& parts,
                                  const Found& city) {
    std::vector<TownFound> found;
    std::vector<TownStart> starts;
    std::vector<Id> ids;
    bool adjacent = true;
    for (size_t k = city.place.part; k < parts.size() && found.empty(); ++k) {
        const std::string_view text = parts[k];
        starts.clear();
        TownStarts(text, k == city.place.part ? city.place.end : 0, starts);
        for (const TownStart& start : starts) {
            ids.clear();
            index.TownsAt(city.id, text, start.at, ids);
            for (const Id id : ids) {
                if (std::none_of(found.begin(), found.end(),
                                 [id](const TownFound& f) { return f.id == id; })) {
                    found.push_back({{id, {k, start.at, start.at + index.TownKey(id).size()}},
                                     adjacent && start.beginning});
                }
            }
        }
        adjacent = adjacent && starts.empty();
    }
    return found;
}

// A city, and whether it begins right after its prefecture (or, found
// without one, where the address begins), nothing but spaces between.
struct CityFound : Found {
    bool rightAfterPrefecture;
};

// The rows of one town found in the address, or those that stand for a city
// whose town was not found.
struct Group {
    bool wholeCity;
    size_t matchedLength;  // city and town head, in bytes
    Id city;
    Id town;
    AddressIndex::Rows rows;
    std::optional<unsigned> number;  // what the address gives after the town
    std::optional<unsigned> floor;   // the floor it names after the town
    bool rightAfterCity;             // of a town: it begins right after the city
    bool endsWord;                   // of a town: its word ends where its name does
    bool nameFollowsCity;            // of the whole city: a name, not a number, follows it
    const CityFound* cityFound;

    auto Rank() const { return std::make_tuple(wholeCity, ~matchedLength, city, town); }
};

// Whether the address goes on after the city with a name rather than a
// number or nothing, past spaces and a "大字" or "字": a number there may
// belong to the city's "…の次に番地がくる場合" row.
bool NameFollows(const Parts& parts, const Place& city) {
    std::vector<TownStart> starts;
    for (size_t k = city.part; k < parts.size(); ++k) {
        TownStarts(parts[k], k == city.part ? city.end : 0, starts);
        if (!starts.empty()) {
            const bool pastSection = starts.size() > 1 && starts[1].beginning;
            return NameBeginsAt(parts[k], starts[pastSection ? 1 : 0].at);
        }
    }
    return false;
}

// A city of two runs of rows is two cities of the index at one place.
bool SameCity(const AddressIndex& index, Id a, Id b) {
    return index.PrefectureOfCity(a) == index.PrefectureOfCity(b) &&
           index.CityName(a) == index.CityName(b);
}

// The groups of `cities`, which must outlive them.
std::vector<Group> Groups(const AddressIndex& index, const Parts& parts,
                          const std::vector<CityFound>& cities) {
    std::vector<Group> groups;
    std::vector<Id> citiesWithTowns;
    std::vector<const CityFound*> citiesAlone;
    for (const CityFound& city : cities) {
        const size_t cityLength = city.place.end - city.place.at;
        std::vector<TownFound> towns = TownsAfter(index, parts, city);
        DropContained(towns);
        for (const TownFound& town : towns) {
            groups.push_back(
                {false, cityLength + index.TownKey(town.id).size(), city.id, town.id,
                 index.TownRows(town.id), NumberAfter(parts, town.place.part, town.place.end),
                 FloorAfter(parts, town.place.part, town.place.end), town.rightAfterCity,
                 WordEndsAt(parts[town.place.part], town.place.end), false, &city});
        }
        if (towns.empty()) {
            citiesAlone.push_back(&city);
        } else {
            citiesWithTowns.push_back(city.id);
        }
    }
    for (const CityFound* city : citiesAlone) {
        if (index.CityRows(city->id).count > 0 &&
            std::none_of(citiesWithTowns.begin(), citiesWithTowns.end(),
                         [&](Id other) { return SameCity(index, city->id, other); })) {
            groups.push_back({true, city->place.end - city->place.at, city->id, kNoTown,
                              index.CityRows(city->id), std::nullopt, std::nullopt, false, false,
                              NameFollows(parts, city->place), city});
        }
    }
    return groups;
}

// Whether nothing but spaces stands from byte `from` of part `part` to `to`.
bool OnlySpacesBetween(const Parts& parts, size_t part, size_t from, const Place& to) {
    for (size_t k = part; k <= to.part; ++k) {
        const std::string_view text =
            std::string_view(parts[k]).substr(0, k == to.part ? to.at : std::string_view::npos);
        if (!BlankFrom(text, k == part ? from : 0)) {
            return false;
        }
    }
    return true;
}

// The cities of `prefecture` (or of any prefecture) found after `from`,
// appended to `cities`.
void CitiesFrom(const AddressIndex& index, const Parts& parts, const Place& from,
                std::optional<Id> prefecture, std::vector<CityFound>& cities) {
    const std::vector<Found> found = FirstPlaces(
        parts, from.part, from.end,
        [&](std::string_view text, size_t at, std::vector<Id>& ids) {
            if (prefecture) {
                index.CitiesAt(*prefecture, text, at, ids);
            } else {
                index.CitiesAt(text, at, ids);
            }
        },
        [&](Id city) { return index.CityName(city).size(); });
    for (const Found& city : found) {
        cities.push_back({city, OnlySpacesBetween(parts, from.part, from.end, city.place)});
    }
}

// The rows of a group that may be offered, each with how its ranges stand to
// the address's number. A floor's row needs the address to name that floor,
// and once it does, the building's row for a floor not known gives way.
// Returns whether the group is a building with rows of its floors.
bool OfferedRows(const AddressIndex& index, const Group& group,
                 std::vector<std::pair<RangeFit, Id>>& rows) {
    rows.clear();
    const auto floorHeld = [&](Id row) {
        return group.floor && NamesFloor(index.RowTown(row)) &&
               FitOfNumber(index.RowTown(row), group.floor) == RangeFit::Holds;
    };
    bool building = false;
    bool anyFloorHeld = false;
    for (Id row = group.rows.first; row < group.rows.first + group.rows.count; ++row) {
        building = building || NamesFloor(index.RowTown(row));
        anyFloorHeld = anyFloorHeld || floorHeld(row);
    }
    for (Id row = group.rows.first; row < group.rows.first + group.rows.count; ++row) {
        const std::string_view town = index.RowTown(row);
        if (floorHeld(row)) {
            rows.emplace_back(RangeFit::Holds, row);
        } else if (!anyFloorHeld && !NamesFloor(town)) {
            rows.emplace_back(FitOfNumber(town, group.number), row);
        }
    }
    // The rows come in code order; the fit goes before it.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return building;
}

// How the first candidate was found, as far as a sure one needs to know.
struct FirstFinding {
    // Found as a sure one must be, by the names as the address writes them.
    bool sure = false;
    Id town = kNoTown;  // none for the row of the rest of the city
    Place cityPlace;
    // The city's ids at its place: one, or two for a city of two runs of rows.
    std::vector<Id> cityIds;
};

struct Ranking {
    std::vector<PostalCodeCandidate> candidates;
    size_t ofTowns = 0;
    FirstFinding first;
};

// Whether the row was found as a sure one must be, by the names as written.
bool FoundAsSure(const AddressIndex& index, const Group& group, RangeFit fit, bool building,
                 Id row) {
    if (!group.cityFound->rightAfterPrefecture) {
        return false;
    }
    if (group.wholeCity) {
        return group.nameFollowsCity && IsRestOfMunicipality(index.RowTown(row));
    }
    return group.rightAfterCity && group.endsWord && fit != RangeFit::Outside &&
           (!building || NamesFloor(index.RowTown(row)));
}

Ranking Rank(const AddressIndex& index, const Parts& widenedParts, size_t limit) {
    const std::vector<Found> prefectures = FirstPlaces(
        widenedParts, 0, 0,
        [&](std::string_view text, size_t at, std::vector<Id>& ids) {
            index.PrefecturesAt(text, at, ids);
        },
        [&](Id prefecture) { return index.PrefectureName(prefecture).size(); });
    std::vector<CityFound> cities;
    for (const Found& prefecture : prefectures) {
        CitiesFrom(index, widenedParts, prefecture.place, prefecture.id, cities);
    }
    DropContained(cities);
    std::vector<Group> groups = Groups(index, widenedParts, cities);
    if (groups.empty()) {
        cities.clear();
        CitiesFrom(index, widenedParts, {}, std::nullopt, cities);
        DropContained(cities);
        groups = Groups(index, widenedParts, cities);
    }
    std::sort(groups.begin(), groups.end(),
              [](const Group& a, const Group& b) { return a.Rank() < b.Rank(); });

    Ranking ranking;
    std::vector<PostalCodeCandidate>& candidates = ranking.candidates;
    std::vector<std::pair<RangeFit, Id>> rows;
    for (const Group& group : groups) {
        if (candidates.size() >= limit) {
            break;
        }
        const bool building = OfferedRows(index, group, rows);
        for (const auto& [fit, row] : rows) {
            if (candidates.size() >= limit) {
                break;
            }
            const std::string_view code = index.RowCode(row);
            if (std::any_of(candidates.begin(), candidates.end(),
                            [&](const PostalCodeCandidate& c) { return c.code == code; })) {
                continue;
            }
            if (candidates.empty()) {
                ranking.first = {FoundAsSure(index, group, fit, building, row),
                                 group.town,
                                 group.cityFound->place,
                                 {}};
                for (const CityFound& city : cities) {
                    if (city.place.part == group.cityFound->place.part &&
                        city.place.at == group.cityFound->place.at &&
                        SameCity(index, city.id, group.city)) {
                        ranking.first.cityIds.push_back(city.id);
                    }
                }
            }
            const Id prefecture = index.PrefectureOfCity(group.city);
            std::string address(index.PrefectureName(prefecture));
            address += index.CityName(group.city);
            AppendTownDisplayText(address, index.RowTown(row));
            candidates.push_back({std::string(code), std::move(address)});
            ranking.ofTowns += group.wholeCity ? 0 : 1;
        }
    }
    return ranking;
}

// The address after the city, folded: the rest of the city's part, folded
// from the city on so that the fold sees what stands before the town, and
// every later part. Nothing when the folded part does not begin with the city.
std::vector<std::u16string> FoldedAfterCity(const FoldedTownKeys& foldedTowns,
                                            const Parts& widenedParts, const FirstFinding& first) {
    std::u16string own = FoldAddressPart(
        std::string_view(widenedParts[first.cityPlace.part]).substr(first.cityPlace.at));
    const std::u16string_view city = foldedTowns.CityName(first.cityIds.front());
    if (!own.starts_with(city)) {
        return {};
    }
    own.erase(0, city.size());
    std::vector<std::u16string> texts;
    texts.push_back(std::move(own));
    for (size_t part = first.cityPlace.part + 1; part < widenedParts.size(); ++part) {
        texts.push_back(FoldAddressPart(widenedParts[part]));
    }
    return texts;
}

// Whether the one candidate of the ranking is sure.
bool IsSure(const FoldedTownKeys& foldedTowns, const Parts& widenedParts, const Ranking& ranking) {
    if (ranking.candidates.size() != 1 || !ranking.first.sure) {
        return false;
    }
    // Folded, the address must name the candidate's town and no other town of
    // the city, or none at all for the rest of the city: a town written
    // another way ("緑ガ丘町" for "緑ケ丘町") is missed as written and would
    // leave a shorter town or the rest of the city looking sure.
    const std::vector<std::u16string> texts =
        FoldedAfterCity(foldedTowns, widenedParts, ranking.first);
    if (texts.empty()) {
        return false;
    }
    const std::vector<std::u16string_view> towns =
        foldedTowns.TownsIn(ranking.first.cityIds, texts);
    return ranking.first.town == kNoTown
               ? towns.empty()
               : towns.size() == 1 && towns.front() == foldedTowns.Key(ranking.first.town);
}

}  // namespace

std::vector<PostalCodeCandidate> RankPostalCodes(const AddressIndex& index,
                                                 const Parts& widenedParts, size_t limit,
                                                 size_t* namedTowns) {
    Ranking ranking = Rank(index, widenedParts, limit);
    if (namedTowns != nullptr) {
        *namedTowns = ranking.ofTowns;
    }
    return std::move(ranking.candidates);
}

std::optional<PostalCodeCandidate> SureCandidate(const AddressIndex& index,
                                                 const FoldedTownKeys& foldedTowns,
                                                 const Parts& widenedParts) {
    // Two are enough to tell one from several.
    Ranking ranking = Rank(index, widenedParts, 2);
    if (!IsSure(foldedTowns, widenedParts, ranking)) {
        return std::nullopt;
    }
    return std::move(ranking.candidates.front());
}

RankedCodes RankWithSureCandidate(const AddressIndex& index, const FoldedTownKeys& foldedTowns,
                                  const Parts& widenedParts) {
    // A ranking to a higher limit begins with the candidates of a lower one.
    Ranking ranking = Rank(index, widenedParts, kCandidateLimit);
    std::optional<PostalCodeCandidate> sure;
    if (IsSure(foldedTowns, widenedParts, ranking)) {
        sure = ranking.candidates.front();
    }
    return {std::move(ranking.candidates), ranking.ofTowns, std::move(sure)};
}

}  // namespace velkoria
