#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagnosis/postal_code_candidates.h"
#include "postal/address_index.h"
#include "postal/business_index.h"

// The business codes that a record's name or address points to: a record
// that names a business (株式会社日本経済新聞社札幌支社) in a city that its
// address names may belong to that business's own code.
namespace velkoria {

// The businesses of each city, with their names as a record is searched for
// them: at full width, without spaces. Built once, from a finished index.
class BusinessesByCity {
  public:
    explicit BusinessesByCity(const BusinessIndex& index);

    // The rows of the businesses in `city` of `prefecture` (code page 932).
    std::span<const BusinessIndex::Id> Of(std::string_view prefecture, std::string_view city) const;
    // A row's name at full width, without spaces.
    std::string_view SearchName(BusinessIndex::Id row) const;

  private:
    std::vector<std::string> keys_;          // by row: its prefecture and city
    std::vector<BusinessIndex::Id> byCity_;  // sorted by their keys
    std::string names_;
    std::vector<std::uint32_t> nameStarts_;  // by row, one more at the end
};

// A text at full width (code page 932) without its spaces, as business names
// are compared.
std::string WithoutSpaces(std::string_view widened);

// The codes of the businesses whose name one of the record's names or
// address parts (brought to full width) holds, spaces left out, in a city
// that the address parts name: at most `limit`, the longer name first,
// then in code order, each code once. The address is the business's
// reference address.
std::vector<PostalCodeCandidate> BusinessCandidates(const BusinessIndex& index,
                                                    const BusinessesByCity& businesses,
                                                    const AddressIndex& addresses,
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
