/*
 * Matches a record against the business index built at construction; the setting in the folder is
 * read only when something matched and the caller fixed no answer.
 */
#include "check/business_code_check.h"

#include "diagnosis/text_normalisation.h"
#include "options/business_codes_file.h"

namespace velkoria {

// reading_ must stay declared before index_: members are constructed in that order, and the build
// fills reading_.
BusinessCodeCheck::BusinessCodeCheck(const std::string& appFolder)
    : index_(BuildBusinessIndex(appFolder, reading_)) {}

const BusinessNames& BusinessCodeCheck::Names() {
    const std::lock_guard<std::mutex> lock(namesMutex_);
    if (!names_) {
        names_ = std::make_unique<BusinessNames>(index_);
    }
    // The reference outlives the lock because names_, once set, is never replaced.
    return *names_;
}

std::vector<PostalCodeCandidate> BusinessCodeCheck::Candidates(
    const std::array<std::string, 4>& widenedParts, const std::array<std::string, 2>& names,
    const std::string& appFolder, std::optional<bool> fixed) {
    if (index_.RowCount() == 0 || (fixed && !*fixed)) {
        return {};
    }
    const std::array<std::string, 2> widenedNames = {ToFullWidth(names[0]), ToFullWidth(names[1])};
    std::vector<PostalCodeCandidate> business =
        BusinessCandidates(index_, Names(), widenedParts, widenedNames);
    if (business.empty()) {
        return business;
    }
    // Read afresh, not through the diagnosis' cache, which belongs to its thread.
    TextList lines;
    if (!fixed && !ReadBusinessCodes(appFolder, lines)) {
        return {};
    }
    return business;
}

}  // namespace velkoria
