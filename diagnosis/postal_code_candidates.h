#pragma once

#include <array>
#include <string>
#include <vector>

#include "postal/address_index.h"

namespace velkoria {

// A postal code that may be the right one for an address, with the reference
// address of its row (prefecture + city + town as the result grid shows
// it), both in code page 932.
struct PostalCodeCandidate {
    std::string code;
    std::string address;

    bool operator==(const PostalCodeCandidate&) const = default;
};

// The codes whose reference address the address parts, brought to full
// width, match best: at most `limit`, best first, each code once.
//
// A row matches when the address holds its prefecture, then its city after
// it, then the head of its town after that, each found where the diagnosis
// would look for it (the prefecture in the first part that holds it, the
// city and the town in the rest of that part or in a later one) but never
// overlapping the name before it. A name found only inside a longer name of
// its kind (the city "北区" inside "大阪市北区", the town "芝" inside "芝公園")
// is passed over.
//
// Ranking: rows whose town head is found, the longer city and town first,
// then the rows that stand for the rest of a city found without its town.
// Among the rows of one town, one whose block or 丁目 range holds the
// address's number comes first and one whose ranges do not hold it last;
// otherwise code order. Only when the address's prefectures lead to no row
// are cities looked for without one. Nothing found, nothing suggested.
// `namedTowns`, when given, learns how many of the codes, the first ones,
// are those of a town the address names.
std::vector<PostalCodeCandidate> RankPostalCodes(const AddressIndex& index,
                                                 const std::array<std::string, 4>& widenedParts,
                                                 size_t limit = 3, size_t* namedTowns = nullptr);

}  // namespace velkoria
