#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "diagnosis/business_candidates.h"
#include "diagnosis/postal_code_candidates.h"
#include "diagnosis/setting_cache.h"
#include "input/text_list.h"
#include "platform/change_monitor.h"
#include "postal/business_index.h"
#include "postal/business_index_build.h"
#include "postal/business_lookup.h"
#include "postal/postal_lookup.h"

namespace velkoria {

// The codes that Japan Post gives businesses, public offices and PO boxes,
// beside the postal index: a code that the postal index lacks is judged
// against its rows of data/JIGYOSYO.CSV while the check is on, and a record
// that names a business may be offered its code.
//
// The diagnosis' thread looks codes up; one other thread may ask for
// candidates meanwhile: the two share only what the build made.
class BusinessCodeCheck {
  public:
    // Builds the index from `appFolder`/data/JIGYOSYO.CSV, once per start.
    // `changes` tells when the setting's file must be read again; its owner
    // polls it.
    BusinessCodeCheck(const std::string& appFolder, platform::ChangeMonitor& changes);

    // How the build read data/JIGYOSYO.CSV.
    const BusinessReading& Reading() const { return reading_; }

    // The reference address of the business rows of `code`, the rows put in
    // `matches`, when the data has the code and the check is on: `fixed`
    // when given, otherwise data/business_codes.dat, read only for a code
    // the data has. Otherwise nothing, and `matches` as they were. Throws
    // platform::Exception when the setting cannot be read.
    std::optional<std::string> LookUp(const std::string& code, const std::string& appFolder,
                                      std::optional<bool> fixed, MatchLists& matches);

    // The rows of the last lookup that found any, folded.
    const std::vector<FoldedMatch>& FoldedMatches() { return lookup_.FoldedMatches(); }

    // `ranked`, the candidates of the postal index of which the first
    // `namedTowns` are of a town the address names, with the business codes
    // that the record's names or address parts (these at full width) point
    // to after those towns, while the check is on. Throws
    // platform::Exception when the setting cannot be read.
    std::vector<PostalCodeCandidate> AddCandidates(std::vector<PostalCodeCandidate> ranked,
                                                   std::size_t namedTowns,
                                                   const std::array<std::string, 4>& widenedParts,
                                                   const std::array<std::string, 2>& names,
                                                   const std::string& appFolder,
                                                   std::optional<bool> fixed);

  private:
    BusinessReading reading_;
    BusinessIndex index_;
    BusinessLookup lookup_;
    SettingCache<bool> on_;
    // The diagnosis' own copy of the setting file's lines.
    TextList lines_;
    // Built by the first candidates.
    std::unique_ptr<BusinessNames> names_;
};

}  // namespace velkoria
