/*
 * Finds the reference address of a business code by asking the index first, the setting second and
 * the row matching last.
 */
#include "check/business_code_lookup.h"

#include "options/business_codes_file.h"

namespace velkoria {

BusinessCodeLookup::BusinessCodeLookup(const BusinessIndex& index, platform::ChangeMonitor& changes)
    : index_(index), lookup_(index), on_(changes, BusinessCodesFilePath) {}

std::optional<std::string> BusinessCodeLookup::LookUp(const std::string& code,
                                                      const std::string& appFolder,
                                                      std::optional<bool> fixed,
                                                      MatchLists& matches) {
    // Comes before the setting is read, so an unreadable setting file cannot fail a code without
    // business rows.
    if (index_.RowsOf(code).empty()) {
        return std::nullopt;
    }
    // A `fixed` of false counts as given too, and the file is then not read.
    const bool on =
        fixed ? *fixed : on_.Get(appFolder, [&] { return ReadBusinessCodes(appFolder, lines_); });
    if (!on) {
        return std::nullopt;
    }
    return lookup_.LookUp(code, matches);
}

}  // namespace velkoria
