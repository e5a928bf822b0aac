#include "diagnosis/business_candidates.h"

#include <algorithm>
#include <numeric>

#include "diagnosis/text_normalisation.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using Id = BusinessIndex::Id;

constexpr std::string_view kIdeographicSpace = "\x81\x40";

bool HasCode(const std::vector<PostalCodeCandidate>& candidates, std::string_view code) {
    return std::any_of(candidates.begin(), candidates.end(),
                       [&](const PostalCodeCandidate& c) { return c.code == code; });
}

}  // namespace

std::string WithoutSpaces(std::string_view widened) {
    std::string out;
    out.reserve(widened.size());
    for (std::size_t at = 0; at < widened.size();) {
        const std::size_t length = text::AnsiCharacterLength(widened, at);
        const std::string_view character = widened.substr(at, length);
        if (character != kIdeographicSpace && character != " ") {
            out += character;
        }
        at += length;
    }
    return out;
}

namespace {

// The key of a city among the businesses'.
std::string CityKey(std::string_view prefecture, std::string_view city) {
    std::string key(prefecture);
    key += '\0';
    key += city;
    return key;
}

}  // namespace

BusinessesByCity::BusinessesByCity(const BusinessIndex& index) {
    const auto count = static_cast<Id>(index.RowCount());
    keys_.reserve(count);
    nameStarts_.reserve(count + 1);
    for (Id row = 0; row < count; ++row) {
        const BusinessFields fields = index.Fields(row);
        keys_.push_back(CityKey(fields.prefecture, fields.city));
        nameStarts_.push_back(static_cast<std::uint32_t>(names_.size()));
        names_ += WithoutSpaces(ToFullWidth(fields.name));
    }
    nameStarts_.push_back(static_cast<std::uint32_t>(names_.size()));
    byCity_.resize(count);
    std::iota(byCity_.begin(), byCity_.end(), Id{0});
    std::stable_sort(byCity_.begin(), byCity_.end(),
                     [&](Id a, Id b) { return keys_[a] < keys_[b]; });
}

std::span<const Id> BusinessesByCity::Of(std::string_view prefecture, std::string_view city) const {
    const std::string key = CityKey(prefecture, city);
    const auto first =
        std::lower_bound(byCity_.begin(), byCity_.end(), key,
                         [&](Id row, const std::string& k) { return keys_[row] < k; });
    const auto last = std::upper_bound(
        first, byCity_.end(), key, [&](const std::string& k, Id row) { return k < keys_[row]; });
    return std::span<const Id>(byCity_).subspan(static_cast<std::size_t>(first - byCity_.begin()),
                                                static_cast<std::size_t>(last - first));
}

std::string_view BusinessesByCity::SearchName(Id row) const {
    return std::string_view(names_).substr(nameStarts_[row],
                                           nameStarts_[row + 1] - nameStarts_[row]);
}

std::vector<PostalCodeCandidate> BusinessCandidates(const BusinessIndex& index,
                                                    const BusinessesByCity& businesses,
                                                    const AddressIndex& addresses,
                                                    const std::array<std::string, 4>& widenedParts,
                                                    const std::array<std::string, 2>& widenedNames,
                                                    std::size_t limit) {
    // Where a name may stand: each name, both names together, each part.
    std::vector<std::string> texts;
    texts.push_back(WithoutSpaces(widenedNames[0]));
    texts.push_back(WithoutSpaces(widenedNames[1]));
    texts.push_back(texts[0] + texts[1]);
    for (const std::string& part : widenedParts) {
        texts.push_back(WithoutSpaces(part));
    }

    std::vector<AddressIndex::Id> cities;
    std::vector<AddressIndex::Id> found;
    for (const std::string& part : widenedParts) {
        for (std::size_t at = 0; at + 1 < part.size(); at += text::AnsiCharacterLength(part, at)) {
            found.clear();
            addresses.CitiesAt(part, at, found);
            cities.insert(cities.end(), found.begin(), found.end());
        }
    }
    std::vector<Id> rows;
    std::vector<std::pair<std::string_view, std::string_view>> citiesSeen;
    for (const AddressIndex::Id city : cities) {
        const std::string_view prefecture =
            addresses.PrefectureName(addresses.PrefectureOfCity(city));
        const std::pair<std::string_view, std::string_view> name(prefecture,
                                                                 addresses.CityName(city));
        if (std::find(citiesSeen.begin(), citiesSeen.end(), name) != citiesSeen.end()) {
            continue;
        }
        citiesSeen.push_back(name);
        for (const Id row : businesses.Of(name.first, name.second)) {
            const std::string_view searched = businesses.SearchName(row);
            if (!searched.empty() &&
                std::any_of(texts.begin(), texts.end(), [&](const std::string& t) {
                    return t.find(searched) != std::string::npos;
                })) {
                rows.push_back(row);
            }
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [&](Id a, Id b) {
        const std::size_t lengthA = businesses.SearchName(a).size();
        const std::size_t lengthB = businesses.SearchName(b).size();
        return lengthA != lengthB ? lengthA > lengthB : index.Code(a) < index.Code(b);
    });
    std::vector<PostalCodeCandidate> candidates;
    for (const Id row : rows) {
        if (candidates.size() >= limit) {
            break;
        }
        if (HasCode(candidates, index.Code(row))) {
            continue;
        }
        std::string address;
        AppendBusinessAddress(address, index.Fields(row));
        candidates.push_back({std::string(index.Code(row)), std::move(address)});
    }
    return candidates;
}

std::vector<PostalCodeCandidate> MergeBusinessCandidates(
    std::vector<PostalCodeCandidate> ranked, std::size_t namedTowns,
    const std::vector<PostalCodeCandidate>& business, std::size_t limit) {
    std::vector<PostalCodeCandidate> merged;
    const auto add = [&](const PostalCodeCandidate& candidate) {
        if (merged.size() < limit && !HasCode(merged, candidate.code)) {
            merged.push_back(candidate);
        }
    };
    const std::size_t named = std::min(namedTowns, ranked.size());
    std::for_each(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(named), add);
    std::for_each(business.begin(), business.end(), add);
    std::for_each(ranked.begin() + static_cast<std::ptrdiff_t>(named), ranked.end(), add);
    return merged;
}

}  // namespace velkoria
