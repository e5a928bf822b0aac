#pragma once

#include <span>
#include <string>
#include <vector>

#include "postal/business_index.h"
#include "postal/folded_reference.h"
#include "postal/postal_lookup.h"

namespace velkoria {

// Finds the rows of a business code, for the diagnosis to judge an address
// against them as against the rows of the postal index: the prefecture,
// city and town of each go into the match lists, and its reference address
// names the business.
class BusinessLookup {
  public:
    explicit BusinessLookup(const BusinessIndex& index) : index_(index) {}

    // Every row of `code`: the reference address text, the rows' addresses
    // joined by "／", empty when no row has the code. The rows go into
    // `matches`; a lookup that finds none leaves the lists as they were.
    std::string LookUp(const std::string& code, MatchLists& matches);

    // The rows the last lookup found, folded, in the order of the match
    // lists; valid until the next lookup.
    const std::vector<FoldedMatch>& FoldedMatches();

  private:
    const BusinessIndex& index_;
    std::span<const BusinessIndex::Id> found_;  // by the last lookup
    std::vector<std::u16string> prefectures_;
    std::vector<FoldedCity> cities_;
    std::vector<FoldedTown> towns_;
    std::vector<FoldedMatch> foldedMatches_;
};

}  // namespace velkoria
