#include "diagnosis/postal_code_candidates.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

#include "diagnosis/town_number_range.h"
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
void DropContained(std::vector<Found>& found) {
    if (found.size() < 2) {
        return;
    }
    const auto inside = [](const Place& inner, const Place& outer) {
        return inner.part == outer.part && outer.at <= inner.at && inner.end <= outer.end &&
               inner.end - inner.at < outer.end - outer.at;
    };
    std::vector<Found> kept;
    for (const Found& f : found) {
        if (std::none_of(found.begin(), found.end(),
                         [&](const Found& other) { return inside(f.place, other.place); })) {
            kept.push_back(f);
        }
    }
    found.swap(kept);
}

// The rows of one town found in the address, or those that stand for a city
// whose town was not found.
struct Group {
    bool wholeCity;
    size_t matchedLength;  // city and town head, in bytes
    Id city;
    Id town;
    AddressIndex::Rows rows;
    std::optional<unsigned> number;  // what the address gives after the town

    auto Rank() const { return std::make_tuple(wholeCity, ~matchedLength, city, town); }
};

std::vector<Group> Groups(const AddressIndex& index, const Parts& parts,
                          std::vector<Found> cities) {
    DropContained(cities);
    std::vector<Group> groups;
    // A city of two runs of rows is two cities of the index at one place.
    const auto sameCity = [&](Id a, Id b) {
        return index.PrefectureOfCity(a) == index.PrefectureOfCity(b) &&
               index.CityName(a) == index.CityName(b);
    };
    std::vector<Id> citiesWithTowns;
    std::vector<Found> citiesAlone;
    for (const Found& city : cities) {
        const size_t cityLength = city.place.end - city.place.at;
        std::vector<Found> towns = FirstPlaces(
            parts, city.place.part, city.place.end,
            [&](std::string_view text, size_t at, std::vector<Id>& ids) {
                index.TownsAt(city.id, text, at, ids);
            },
            [&](Id town) { return index.TownKey(town).size(); });
        DropContained(towns);
        for (const Found& town : towns) {
            groups.push_back({false, cityLength + index.TownKey(town.id).size(), city.id, town.id,
                              index.TownRows(town.id),
                              NumberAfter(parts, town.place.part, town.place.end)});
        }
        if (towns.empty()) {
            citiesAlone.push_back(city);
        } else {
            citiesWithTowns.push_back(city.id);
        }
    }
    for (const Found& city : citiesAlone) {
        if (index.CityRows(city.id).count > 0 &&
            std::none_of(citiesWithTowns.begin(), citiesWithTowns.end(),
                         [&](Id other) { return sameCity(city.id, other); })) {
            groups.push_back({true, city.place.end - city.place.at, city.id, kNoTown,
                              index.CityRows(city.id), std::nullopt});
        }
    }
    return groups;
}

// The cities of `prefecture` (or of any prefecture) found after `from`.
std::vector<Found> CitiesFrom(const AddressIndex& index, const Parts& parts, const Place& from,
                              std::optional<Id> prefecture) {
    return FirstPlaces(
        parts, from.part, from.end,
        [&](std::string_view text, size_t at, std::vector<Id>& ids) {
            if (prefecture) {
                index.CitiesAt(*prefecture, text, at, ids);
            } else {
                index.CitiesAt(text, at, ids);
            }
        },
        [&](Id city) { return index.CityName(city).size(); });
}

}  // namespace

std::vector<PostalCodeCandidate> RankPostalCodes(const AddressIndex& index,
                                                 const Parts& widenedParts, size_t limit,
                                                 size_t* namedTowns) {
    const std::vector<Found> prefectures = FirstPlaces(
        widenedParts, 0, 0,
        [&](std::string_view text, size_t at, std::vector<Id>& ids) {
            index.PrefecturesAt(text, at, ids);
        },
        [&](Id prefecture) { return index.PrefectureName(prefecture).size(); });
    std::vector<Found> cities;
    for (const Found& prefecture : prefectures) {
        for (const Found& city : CitiesFrom(index, widenedParts, prefecture.place, prefecture.id)) {
            cities.push_back(city);
        }
    }
    std::vector<Group> groups = Groups(index, widenedParts, std::move(cities));
    if (groups.empty()) {
        groups = Groups(index, widenedParts, CitiesFrom(index, widenedParts, {}, std::nullopt));
    }
    std::sort(groups.begin(), groups.end(),
              [](const Group& a, const Group& b) { return a.Rank() < b.Rank(); });

    std::vector<PostalCodeCandidate> candidates;
    std::vector<std::pair<RangeFit, Id>> rows;
    size_t ofTowns = 0;
    for (const Group& group : groups) {
        if (candidates.size() >= limit) {
            break;
        }
        rows.clear();
        for (Id row = group.rows.first; row < group.rows.first + group.rows.count; ++row) {
            // A town of one row has nothing to rank.
            rows.emplace_back(group.rows.count > 1 ? FitOfNumber(index.RowTown(row), group.number)
                                                   : RangeFit::Unnamed,
                              row);
        }
        // The rows come in code order; the fit goes before it.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [fit, row] : rows) {
            if (candidates.size() >= limit) {
                break;
            }
            const std::string_view code = index.RowCode(row);
            if (std::any_of(candidates.begin(), candidates.end(),
                            [&](const PostalCodeCandidate& c) { return c.code == code; })) {
                continue;
            }
            const Id prefecture = index.PrefectureOfCity(group.city);
            std::string address(index.PrefectureName(prefecture));
            address += index.CityName(group.city);
            AppendTownDisplayText(address, index.RowTown(row));
            candidates.push_back({std::string(code), std::move(address)});
            ofTowns += group.wholeCity ? 0 : 1;
        }
    }
    if (namedTowns != nullptr) {
        *namedTowns = ofTowns;
    }
    return candidates;
}

}  // namespace velkoria
