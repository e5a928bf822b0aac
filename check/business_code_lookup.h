#pragma once

#include <optional>
#include <string>
#include <vector>

#include "diagnosis/setting_cache.h"
#include "input/text_list.h"
#include "platform/change_monitor.h"
#include "postal/business_index.h"
#include "postal/business_lookup.h"
#include "postal/postal_lookup.h"

namespace velkoria {

// The diagnosis' side of the business codes: a code that the postal index
// lacks is judged against its rows of data/JIGYOSYO.CSV while the check is
// on. Each thread that judges records has its own; they share the index.
class BusinessCodeLookup {
  public:
    // `index` outlives this. `changes` tells when the setting's file must be
    // read again; its owner polls it.
    BusinessCodeLookup(const BusinessIndex& index, platform::ChangeMonitor& changes);

    // The reference address of the business rows of `code`, the rows put in
    // `matches`, when the data has the code and the check is on: `fixed`
    // when given, otherwise data/business_codes.dat, read only for a code
    // the data has. Otherwise nothing, and `matches` as they were. Throws
    // platform::Exception when the setting cannot be read.
    std::optional<std::string> LookUp(const std::string& code, const std::string& appFolder,
                                      std::optional<bool> fixed, MatchLists& matches);

    // The rows of the last lookup that found any, folded.
    const std::vector<FoldedMatch>& FoldedMatches() { return lookup_.FoldedMatches(); }

  private:
    const BusinessIndex& index_;
    BusinessLookup lookup_;
    SettingCache<bool> on_;
    // The diagnosis' own copy of the setting file's lines.
    TextList lines_;
};

}  // namespace velkoria
