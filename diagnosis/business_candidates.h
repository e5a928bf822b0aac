#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/postal_code_candidates.h"
#include "postal/business_index.h"

// The business codes that a record's name or address points to: a record
// that names a business (株式会社日本経済新聞社札幌支社) in a city that its
// address names may belong to that business's own code.
namespace velkoria {

// The businesses' names as a record is searched for them, at full width and
// without spaces, found through their first bytes, with each business's
// city. Built once, from a finished index.
class BusinessNames {
  public:
    explicit BusinessNames(const BusinessIndex& index);

    // The rows whose name starts at byte `at` of `text`, appended to `found`.
    void NamesAt(std::string_view text, std::size_t at,
                 std::vector<BusinessIndex::Id>& found) const;
    // A row's name at full width, without spaces, and its city.
    std::string_view SearchName(BusinessIndex::Id row) const;
    std::string_view City(BusinessIndex::Id row) const;

  private:
    // A name's first bytes, up to eight, as one number: many names begin
    // alike (北海道…, 株式会社…), few begin with the same eight bytes.
    struct Start {
        std::uint64_t key;
        BusinessIndex::Id row;
    };

    std::string text_;                       // each row's name, then its city
    std::vector<std::uint32_t> nameStarts_;  // by row, one more at the end
    std::vector<std::uint32_t> cityStarts_;  // by row
    std::vector<Start> starts_;              // sorted by key, then row
    // A bit for each hash of the keys there are: most bytes of a record
    // start no name, and one look at a bit says so.
    std::unique_ptr<std::bitset<65536>> mayStart_;
};

// A text at full width (code page 932) without its spaces, as business names
// are compared.
std::string WithoutSpaces(std::string_view widened);

// The codes of the businesses whose name one of the record's names or
// address parts (brought to full width) holds, spaces left out, and whose
// city the address parts name; one whose name its own prefecture or city
// spells (a city hall named as its city) only when one of the record's names
// holds it. At most `limit`, the longer name first, then
// in code order, each code once. The address is the business's reference
// address.
std::vector<PostalCodeCandidate> BusinessCandidates(const BusinessIndex& index,
                                                    const BusinessNames& names,
                                                    const std::array<std::string, 4>& widenedParts,
                                                    const std::array<std::string, 2>& widenedNames,
                                                    std::size_t limit = 3);

// The candidates in one list: the first `namedTowns` of `ranked` (those of a
// town the address names), then the business codes, then the rest of
// `ranked`; each code once, at most `limit`.
std::vector<PostalCodeCandidate> MergeBusinessCandidates(
    std::vector<PostalCodeCandidate> ranked, std::size_t namedTowns,
    const std::vector<PostalCodeCandidate>& business, std::size_t limit = 3);

}  // namespace velkoria
