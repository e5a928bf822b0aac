#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "diagnosis/folded_town_keys.h"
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

// How many candidates an address is offered at most.
inline constexpr size_t kCandidateLimit = 3;

// The codes whose reference address the address parts, brought to full
// width, match best: at most `limit`, best first, each code once.
//
// A row matches when the address holds its prefecture, then its city after
// it, then the head of its town after that, each found where the diagnosis
// would look for it (the prefecture in the first part that holds it, the
// city in the rest of that part or in a later one) but never overlapping the
// name before it. A town head is looked for only where a town begins: right
// after the city, past spaces and a "大字" or "字" written before it, after a
// direction of Kyoto's street addresses ("三条上る"), or, when the rest of
// the city's part names no town there, at the start of the first later part
// that does. A town name inside another word ("町" in "本町") is no town. A
// name found only inside a longer name of its kind (the city "北区" inside
// "大阪市北区", the town "芝" inside "芝公園") is passed over.
//
// The code of a floor of a building ("（７階）") is offered only when the
// address names that floor after the town ("７階", "７Ｆ"); the building's
// row for a floor not known ("（地階・階層不明）") is offered when it names
// none of its floors.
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
                                                 size_t limit = kCandidateLimit,
                                                 size_t* namedTowns = nullptr);

// The one code the address parts leave no doubt about, safe to write into a
// record without asking: the address yields exactly one candidate, its city
// begins right after its prefecture (or, with none named, where the address
// begins), and the candidate comes
// - from a town that begins right after the city (past spaces and a "大字"
//   or "字", or at the start of the next part when the city ends its own),
//   whose ranges, if it names any, hold the address's number, and, in a
//   building with codes for its floors, from the floor the address names;
// - or from the city's "以下に掲載がない場合" row;
// and, with the names folded as tolerant matching folds them
// (`foldedTowns`), the address after the city shows that town and no other
// of the city, or no town of the city at all for the rest of the city, not
// even inside another word. Otherwise nothing: a wrong code written into a
// record is worse than none.
std::optional<PostalCodeCandidate> SureCandidate(const AddressIndex& index,
                                                 const FoldedTownKeys& foldedTowns,
                                                 const std::array<std::string, 4>& widenedParts);

// The candidates of RankPostalCodes (at most kCandidateLimit) and the sure
// one of SureCandidate, from one ranking, for a caller that wants both.
struct RankedCodes {
    std::vector<PostalCodeCandidate> candidates;
    size_t namedTowns = 0;  // as RankPostalCodes counts them
    std::optional<PostalCodeCandidate> sure;
};

RankedCodes RankWithSureCandidate(const AddressIndex& index, const FoldedTownKeys& foldedTowns,
                                  const std::array<std::string, 4>& widenedParts);

}  // namespace velkoria
