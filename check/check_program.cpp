#include "check/check_program.h"

#include <utility>

#include "diagnosis/address_match.h"
#include "diagnosis/text_normalisation.h"
#include "diagnosis/tolerant_match.h"
#include "diagnosis/verdict.h"
#include "platform/application.h"
#include "platform/exception_report.h"
#include "platform/files.h"
#include "platform/own_folder.h"
#include "postal/address_index_build.h"
#include "postal/postal_index_build.h"

namespace velkoria {

namespace {

std::array<std::string, 4> Widened(const std::array<std::string, 4>& addressParts) {
    std::array<std::string, 4> widened;
    for (size_t part = 0; part < widened.size(); ++part) {
        widened[part] = ToFullWidth(addressParts[part]);
    }
    return widened;
}

CheckProgram::Options WithWorkFolder(CheckProgram::Options options) {
    if (options.workFolder.empty()) {
        options.workFolder = options.programFolder + platform::kPathSeparator + "work";
    }
    return options;
}

}  // namespace

CheckProgram::CheckProgram(Options options)
    : options_(WithWorkFolder(std::move(options))),
      rangeIndex_(BuildPostalIndex(options_.programFolder, options_.workFolder, reference_)),
      lookup_(rangeIndex_, options_.workFolder, changes_) {}

CheckProgram::~CheckProgram() {
    // A build aside still reads the work folder.
    if (addressIndexAside_.valid()) {
        addressIndexAside_.wait();
    }
    // Only the folder the build made or took as its own; anything else in
    // its place stays as it was.
    platform::RemoveOwnFolder(options_.workFolder);
}

CheckProgram::LookUpResult CheckProgram::LookUpPostalCode(platform::WindowHandle owner,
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

Diagnosis CheckProgram::DiagnoseRecord(platform::WindowHandle owner, const AddressRecord& record) {
    platform::Application::ProcessMessages();
    const std::string code = DigitsOnly(KanjiNumeralsToDigits(ToHalfWidth(record.postalCode)));
    LookUpResult found = LookUpPostalCode(owner, code);
    if (found.failed) {
        return Diagnosis::ReportedFailure();
    }
    judgedBusiness_ = false;
    if (!found.referenceAddress) {
        try {
            found.referenceAddress = businessCodes_.LookUp(code, options_.programFolder,
                                                           options_.fixedBusinessCodes, matches_);
        } catch (const platform::Exception& failure) {
            platform::ReportException(owner, failure);
            return Diagnosis::ReportedFailure();
        }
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

bool CheckProgram::Tolerant() {
    if (options_.fixedTolerance) {
        return *options_.fixedTolerance;
    }
    return tolerance_.Get(options_.programFolder,
                          [&] { return ReadTolerance(options_.programFolder, toleranceLines_); });
}

Verdict CheckProgram::JudgeTolerantly(const std::array<std::string, 4>& widenedParts,
                                      MatchLevel level) {
    std::array<std::u16string, 4> folded;
    for (size_t part = 0; part < folded.size(); ++part) {
        if (!widenedParts[part].empty()) {
            folded[part] = FoldAddressPart(widenedParts[part]);
        }
    }
    return JudgeFoldedAddress(
        judgedBusiness_ ? businessCodes_.FoldedMatches() : lookup_.FoldedMatches(), folded, level);
}

const AddressIndex& CheckProgram::Addresses() {
    if (!addressIndex_) {
        if (buildsAside_) {
            if (!addressIndexAside_.valid()) {
                StartSuggestions();
            }
            // Taken out first, so that a failure leaves the next call to start again.
            std::future<AddressIndex> aside = std::move(addressIndexAside_);
            addressIndex_ = std::make_unique<AddressIndex>(aside.get());
        } else {
            addressIndex_ = std::make_unique<AddressIndex>(BuildAddressIndex(lookup_));
        }
    }
    return *addressIndex_;
}

std::vector<PostalCodeCandidate> CheckProgram::SuggestPostalCodes(
    const std::array<std::string, 4>& addressParts, const std::array<std::string, 2>& names) {
    const AddressIndex& addresses = Addresses();
    const std::array<std::string, 4> widened = Widened(addressParts);
    std::size_t namedTowns = 0;
    std::vector<PostalCodeCandidate> ranked = RankPostalCodes(addresses, widened, 3, &namedTowns);
    return businessCodes_.AddCandidates(std::move(ranked), namedTowns, widened, names,
                                        options_.programFolder, options_.fixedBusinessCodes);
}

std::optional<PostalCodeCandidate> CheckProgram::SureCandidate(
    const std::array<std::string, 4>& addressParts, const std::array<std::string, 2>& names) {
    const AddressIndex& addresses = Addresses();
    const std::array<std::string, 4> widened = Widened(addressParts);
    if (!foldedTowns_) {
        foldedTowns_ = std::make_unique<FoldedTownKeys>(addresses);
    }
    std::optional<PostalCodeCandidate> sure =
        velkoria::SureCandidate(addresses, *foldedTowns_, widened);
    if (sure && businessCodes_
                        .AddCandidates({*sure}, 1, widened, names, options_.programFolder,
                                       options_.fixedBusinessCodes)
                        .size() != 1) {
        return std::nullopt;
    }
    return sure;
}

void CheckProgram::StartSuggestions() {
    buildsAside_ = true;
    if (addressIndex_ || addressIndexAside_.valid()) {
        return;
    }
    addressIndexAside_ = std::async(std::launch::async, [this] {
        // Its own lookup and monitor: those of the run belong to its thread.
        platform::ChangeMonitor changes;
        PostalLookup lookup(rangeIndex_, options_.workFolder, changes);
        return BuildAddressIndex(lookup);
    });
}

}  // namespace velkoria
