/*
 * Looks up a business code and remembers its rows in found_, from which FoldedMatches later makes
 * the folded names. LookUp builds the address text and fills the match lists in the same order, so
 * entry k means the same row in both.
 */
#include "postal/business_lookup.h"

#include "postal/reference_address.h"

namespace velkoria {

std::string BusinessLookup::LookUp(const std::string& code, MatchLists& matches) {
    // Set even when nothing is found, so that FoldedMatches then gives an empty list, not the rows
    // of an earlier code.
    found_ = index_.RowsOf(code);
    std::string result;
    if (found_.empty()) {
        return result;
    }
    const std::size_t count = found_.size();
    matches.MatchPrefectures.resize(count);
    matches.MatchCities.resize(count);
    matches.MatchTowns.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
        BusinessFields row = index_.Fields(found_[k]);
        if (k > 0) {
            result += RowSeparator();
        }
        // The address must be put together before the moves below take the row's strings.
        AppendBusinessAddress(result, row);
        matches.MatchPrefectures[k] = std::move(row.prefecture);
        matches.MatchCities[k] = std::move(row.city);
        matches.MatchTowns[k] = std::move(row.town);
    }
    matches.MatchCount = static_cast<std::int32_t>(count);
    return result;
}

const std::vector<FoldedMatch>& BusinessLookup::FoldedMatches() {
    prefectures_.clear();
    cities_.clear();
    towns_.clear();
    for (const BusinessIndex::Id id : found_) {
        const BusinessRow row = index_.Row(id);
        prefectures_.push_back(FoldReferenceName(row.prefecture));
        cities_.push_back(FoldCity(row.city));
        towns_.push_back(FoldTown(row.town, cities_.back()));
    }
    // Pointers only once the lists stand still.
    foldedMatches_.clear();
    for (std::size_t k = 0; k < found_.size(); ++k) {
        foldedMatches_.push_back({&prefectures_[k], &cities_[k], &towns_[k]});
    }
    return foldedMatches_;
}

}  // namespace velkoria
