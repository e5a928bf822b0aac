/*
 * Judges one record at a time: the digits of its postal code are looked up in the postal index,
 * then among the business codes if no row has them, and the address, widened to full width, is
 * compared with the rows that the lookup left in matches_. Only a mismatch goes on to the tolerant
 * comparison, if that is on. A platform::Exception from a lookup or a setting is reported to the
 * owner and ends only that record. The steps pass rows and text through members that the next
 * record overwrites, so their order matters.
 */
#include "check/record_diagnoser.h"

#include <utility>

#include "diagnosis/address_match.h"
#include "diagnosis/text_normalisation.h"
#include "diagnosis/tolerant_match.h"
#include "platform/application.h"
#include "platform/exception_report.h"

namespace velkoria {

// Both lookups take changes_, so its declaration in the header has to stay ahead of theirs:
// members are built in declaration order.
RecordDiagnoser::RecordDiagnoser(const EngineOptions& options, const TextList& rangeIndex,
                                 const BusinessIndex& businessIndex, SharedWorkFiles& workFiles)
    : options_(options),
      lookup_(rangeIndex, options.workFolder, changes_, &workFiles),
      businessCodes_(businessIndex, changes_) {}

RecordDiagnoser::LookUpResult RecordDiagnoser::LookUpPostalCode(platform::WindowHandle owner,
                                                                const std::string& code) {
    try {
        std::string reference = lookup_.LookUp(code, matches_);
        if (reference.empty()) {
            return {};
        }
        return {.referenceAddress = std::move(reference)};
    } catch (const platform::Exception& failure) {
        platform::ReportException(owner, failure);
        return {.failed = true};
    }
}

Diagnosis RecordDiagnoser::DiagnoseRecord(platform::WindowHandle owner,
                                          const AddressRecord& record) {
    platform::Application::ProcessMessages();
    const std::string code = PostalCodeDigits(record.postalCode);
    LookUpResult found = LookUpPostalCode(owner, code);
    if (found.failed) {
        return Diagnosis::ReportedFailure();
    }
    // Set back for each record; otherwise a record found in the postal index after a business one
    // would be folded against the business rows.
    judgedBusiness_ = false;
    if (!found.referenceAddress) {
        try {
            found.referenceAddress = businessCodes_.LookUp(code, options_.programFolder,
                                                           options_.fixedBusinessCodes, matches_);
        } catch (const platform::Exception& failure) {
            platform::ReportException(owner, failure);
            return Diagnosis::ReportedFailure();
        }
        // Neither source has the code. The default Diagnosis is a conversion error with no
        // reference address, and the level has not been read.
        if (!found.referenceAddress) {
            return {};
        }
        judgedBusiness_ = true;
    }
    MatchLevel level;
    if (options_.fixedMatchLevel) {
        level = *options_.fixedMatchLevel;
    } else {
        try {
            level = matchLevel_.Get(options_.programFolder, [&] {
                return ReadMatchLevel(options_.programFolder, settings_);
            });
        } catch (const platform::Exception& failure) {
            platform::ReportException(owner, failure);
            return Diagnosis::ReportedFailure();
        }
    }
    // Each part is widened once, however many rows it is tried against.
    if (level != MatchLevel::NoMatching) {
        for (size_t part = 0; part < widened_.size(); ++part) {
            ToFullWidth(record.addressParts[part], widened_[part]);
        }
    } else {
        // widened_ still holds the last record's text; at this level it is emptied rather than
        // left stale.
        for (std::string& part : widened_) {
            part.clear();
        }
    }
    Verdict verdict = JudgeAddress(matches_, widened_, level);
    // The setting matters only to an address that does not match as written,
    // so only such an address reads it.
    if (verdict == Verdict::Mismatch) {
        try {
            if (Tolerant()) {
                verdict = JudgeTolerantly(widened_, level);
            }
        } catch (const platform::Exception& failure) {
            platform::ReportException(owner, failure);
            return Diagnosis::ReportedFailure();
        }
    }
    return {.verdict = verdict, .referenceAddress = std::move(*found.referenceAddress)};
}

bool RecordDiagnoser::Tolerant() {
    if (options_.fixedTolerance) {
        return *options_.fixedTolerance;
    }
    return tolerance_.Get(options_.programFolder,
                          [&] { return ReadTolerance(options_.programFolder, toleranceLines_); });
}

Verdict RecordDiagnoser::JudgeTolerantly(const std::array<std::string, 4>& widenedParts,
                                         MatchLevel level) {
    std::array<std::u16string, 4> folded;
    for (size_t part = 0; part < folded.size(); ++part) {
        if (!widenedParts[part].empty()) {
            folded[part] = FoldAddressPart(widenedParts[part]);
        }
    }
    // The folded rows have to come from the same lookup that answered for this record, which
    // judgedBusiness_ remembers.
    return JudgeFoldedAddress(
        judgedBusiness_ ? businessCodes_.FoldedMatches() : lookup_.FoldedMatches(), folded, level);
}

}  // namespace velkoria
