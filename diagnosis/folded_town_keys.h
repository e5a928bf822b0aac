#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "postal/address_index.h"

namespace velkoria {

// The town keys of an address index folded as tolerant matching folds names,
// so that a town written another way ("緑ガ丘" for "緑ケ丘", "髙田" for "高田")
// is still seen where the names as written would miss it; the key of a
// "…の次に番地がくる場合" town is the place it names. Built once from the
// index, which it must not outlive.
class FoldedTownKeys {
  public:
    explicit FoldedTownKeys(const AddressIndex& index);

    std::u16string_view Key(AddressIndex::Id town) const;
    // The city's name, folded.
    std::u16string_view CityName(AddressIndex::Id city) const;

    // The folded keys of the towns of `cities` that show in one of the folded
    // `texts`, each once, in no set order, leaving out a key that shows only
    // inside a longer one.
    std::vector<std::u16string_view> TownsIn(const std::vector<AddressIndex::Id>& cities,
                                             const std::vector<std::u16string>& texts) const;

  private:
    const AddressIndex& index_;
    // Every key, one after the other; where each town's key ends.
    std::u16string keys_;
    std::vector<std::uint32_t> ends_;
    // The same for the cities' names.
    std::u16string cityNames_;
    std::vector<std::uint32_t> cityEnds_;
    // Within the span of each city's towns, the towns in the order of their
    // keys' first characters, and those characters, so that a text is
    // searched at each of its characters for the keys that begin with it,
    // not for every key of the city.
    std::vector<AddressIndex::Id> byFirst_;
    std::u16string firstOf_;
    // Per city, a bit for each first character of its keys, by the
    // character's low byte: most characters of a text begin no key of the
    // city, and one look says so.
    std::vector<std::bitset<256>> firstBits_;
};

}  // namespace velkoria
