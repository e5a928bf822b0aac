/*
 * Folds the town keys of an address index and finds which of them show in folded texts. The
 * constructor packs the keys into one string, then orders each city's towns by first character and
 * sets a bit per first character. TownsIn uses the bits to pass over most positions, the order to
 * pick the few keys that could start there, and a full comparison to confirm them.
 */
#include "diagnosis/folded_town_keys.h"

#include <algorithm>

#include "postal/folded_reference.h"

namespace velkoria {
namespace {

// Where a key shows: in which text, and its characters there.
struct Hit {
    // `at` and `end` are character positions, `end` being one past the last.
    size_t text;
    size_t at;
    size_t end;
    std::u16string_view key;
};

}  // namespace

FoldedTownKeys::FoldedTownKeys(const AddressIndex& index) : index_(index) {
    for (AddressIndex::Id city = 0; city < index.CityCount(); ++city) {
        const FoldedCity folded = FoldCity(index.CityName(city));
        cityNames_ += folded.name;
        cityEnds_.push_back(static_cast<std::uint32_t>(cityNames_.size()));
        const AddressIndex::Towns towns = index.CityTowns(city);
        for (AddressIndex::Id town = towns.first; town < towns.first + towns.count; ++town) {
            // "大島町の次に番地がくる場合" is the town 大島町 followed by a number.
            const FoldedTown key = FoldTown(index.TownKey(town), folded);
            // A town under any other rule adds no text but still gets an end below, so its key is
            // empty and `ends_` stays in step with the town numbers. This relies on the cities'
            // town spans following one another from zero.
            if (key.rule == TownRule::Head || key.rule == TownRule::NumberFollows) {
                keys_ += key.text;
            }
            ends_.push_back(static_cast<std::uint32_t>(keys_.size()));
        }
    }
    std::u16string firstByTown;
    for (AddressIndex::Id town = 0; town < ends_.size(); ++town) {
        byFirst_.push_back(town);
        const std::u16string_view key = Key(town);
        // An empty key is filed under a null character, so ordinary text does not lead to it.
        firstByTown += key.empty() ? u'\0' : key.front();
    }
    for (AddressIndex::Id city = 0; city < index.CityCount(); ++city) {
        const AddressIndex::Towns towns = index.CityTowns(city);
        // Sorting stays inside the city's span, so `towns.first` and `towns.count` still mark the
        // same city in `byFirst_`.
        std::stable_sort(byFirst_.begin() + towns.first,
                         byFirst_.begin() + towns.first + towns.count,
                         [&](AddressIndex::Id a, AddressIndex::Id b) {
                             return firstByTown[a] < firstByTown[b];
                         });
    }
    // Filled after the sort, so that position k here and in `byFirst_` means the same town.
    for (const AddressIndex::Id town : byFirst_) {
        firstOf_ += firstByTown[town];
    }
    firstBits_.resize(index.CityCount());
    for (AddressIndex::Id city = 0; city < index.CityCount(); ++city) {
        const AddressIndex::Towns towns = index.CityTowns(city);
        for (AddressIndex::Id town = towns.first; town < towns.first + towns.count; ++town) {
            // Characters with the same low byte share a bit: 大 (U+5927) sets bit 0x27, as would
            // U+3027.
            firstBits_[city].set(firstByTown[town] & 0xFF);
        }
    }
}

// A key begins where the previous town's ends; town 0 has none before it and begins at 0.
std::u16string_view FoldedTownKeys::Key(AddressIndex::Id town) const {
    const std::uint32_t begin = town == 0 ? 0 : ends_[town - 1];
    return std::u16string_view(keys_).substr(begin, ends_[town] - begin);
}

std::u16string_view FoldedTownKeys::CityName(AddressIndex::Id city) const {
    const std::uint32_t begin = city == 0 ? 0 : cityEnds_[city - 1];
    return std::u16string_view(cityNames_).substr(begin, cityEnds_[city] - begin);
}

// Collects every hit first, since a longer key that covers a hit may come later or from another
// city. The views returned point into `keys_` and must not outlive this object.
std::vector<std::u16string_view> FoldedTownKeys::TownsIn(
    const std::vector<AddressIndex::Id>& cities, const std::vector<std::u16string>& texts) const {
    std::vector<Hit> hits;
    for (const AddressIndex::Id city : cities) {
        const AddressIndex::Towns towns = index_.CityTowns(city);
        const auto begin = firstOf_.begin() + towns.first;
        const auto end = begin + towns.count;
        const std::bitset<256>& firsts = firstBits_[city];
        for (size_t text = 0; text < texts.size(); ++text) {
            const std::u16string_view written = texts[text];
            for (size_t at = 0; at < written.size(); ++at) {
                if (!firsts.test(written[at] & 0xFF)) {
                    continue;
                }
                const auto [from, to] = std::equal_range(begin, end, written[at]);
                for (auto k = from; k != to; ++k) {
                    // The offset is taken from the start of `firstOf_`, not of the city's span,
                    // because `byFirst_` is indexed over all towns.
                    const std::u16string_view key =
                        Key(byFirst_[static_cast<size_t>(k - firstOf_.begin())]);
                    if (written.substr(at).starts_with(key)) {
                        hits.push_back({text, at, at + key.size(), key});
                    }
                }
            }
        }
    }
    // The outer hit must be strictly longer, or the same key found through two cities would rule
    // itself out.
    const auto inside = [](const Hit& inner, const Hit& outer) {
        return inner.text == outer.text && outer.at <= inner.at && inner.end <= outer.end &&
               inner.end - inner.at < outer.end - outer.at;
    };
    std::vector<std::u16string_view> found;
    for (const Hit& hit : hits) {
        // Hits are dropped by place, not by key: with keys 大島 and 大島町, the text 大島町 gives only the
        // longer one, but 大島町大島 gives both.
        if (std::none_of(hits.begin(), hits.end(),
                         [&](const Hit& other) { return inside(hit, other); }) &&
            std::find(found.begin(), found.end(), hit.key) == found.end()) {
            found.push_back(hit.key);
        }
    }
    return found;
}

}  // namespace velkoria
