/*
 * Ties the judging of records and the suggesting of postal codes to one index built at
 * construction. Judging goes straight to a RecordDiagnoser, while suggestions need a reverse index
 * that is built on first demand, either in the calling thread or, after StartSuggestions, by a
 * task aside. Both index pointers are set once under the mutex and then stay, so references to
 * them remain good after the lock is released. The work folder has to last until no build reads
 * it.
 */
#include "check/check_program.h"

#include <algorithm>
#include <utility>

#include "diagnosis/text_normalisation.h"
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

// Business codes are never sure: a business that the record points to, with
// a code other than the town's, leaves the record without one.
bool OnlyItsOwnBusinesses(const PostalCodeCandidate& sure,
                          const std::vector<PostalCodeCandidate>& businesses) {
    // With no businesses this is true and the sure code stands; a sure 0600001 beside a business
    // 0608621 gives false.
    return std::all_of(businesses.begin(), businesses.end(),
                       [&](const PostalCodeCandidate& b) { return b.code == sure.code; });
}

CheckProgram::Options WithWorkFolder(CheckProgram::Options options) {
    // Filled in before options_ is initialised, because that member is const and both the build
    // and the destructor use its folder.
    if (options.workFolder.empty()) {
        options.workFolder = options.programFolder + platform::kPathSeparator + "work";
    }
    return options;
}

}  // namespace

// Members are initialised in the order of the header: reference_ must exist before the build fills
// it, and diagnoser_ comes after all that it is given.
CheckProgram::CheckProgram(Options options)
    : options_(WithWorkFolder(std::move(options))),
      rangeIndex_(BuildPostalIndex(options_.programFolder, options_.workFolder, reference_)),
      diagnoser_(options_, rangeIndex_, businessCodes_.Index(), workFiles_) {}

CheckProgram::~CheckProgram() {
    // A build aside still reads the work folder.
    if (addressIndexAside_.valid()) {
        // Uses wait, not get, so that a failed build's exception does not leave the destructor.
        // The future's own destructor would block only after the folder is removed.
        addressIndexAside_.wait();
    }
    // Only the folder the build made or took as its own; anything else in
    // its place stays as it was.
    platform::RemoveOwnFolder(options_.workFolder);
}

CheckProgram::LookUpResult CheckProgram::LookUpPostalCode(platform::WindowHandle owner,
                                                          const std::string& code) {
    return diagnoser_.LookUpPostalCode(owner, code);
}

Diagnosis CheckProgram::DiagnoseRecord(platform::WindowHandle owner, const AddressRecord& record) {
    return diagnoser_.DiagnoseRecord(owner, record);
}

std::unique_ptr<RecordDiagnoser> CheckProgram::NewDiagnoser() {
    return std::make_unique<RecordDiagnoser>(options_, rangeIndex_, businessCodes_.Index(),
                                             workFiles_);
}

const AddressIndex& CheckProgram::Addresses(bool foldedTowns) {
    // Held through the whole build, so threads that ask meanwhile wait for the one result.
    const std::lock_guard<std::mutex> lock(suggestionsMutex_);
    if (!addressIndex_) {
        if (buildsAside_) {
            if (!addressIndexAside_.valid()) {
                StartBuildAside();
            }
            // Taken out first, so that a failure leaves the next call to start again.
            std::future<BuiltAside> aside = std::move(addressIndexAside_);
            BuiltAside built = aside.get();
            addressIndex_ = std::move(built.addresses);
            foldedTowns_ = std::move(built.foldedTowns);
        } else {
            // Reads through the lookup of diagnoser_, so without StartSuggestions this must not
            // run beside that judge's work.
            addressIndex_ = std::make_unique<AddressIndex>(BuildAddressIndex(diagnoser_.Lookup()));
        }
    }
    // Still needed after a build aside that was started without folding.
    if (foldedTowns && !foldedTowns_) {
        foldedTowns_ = std::make_unique<FoldedTownKeys>(*addressIndex_);
    }
    return *addressIndex_;
}

const FoldedTownKeys& CheckProgram::FoldedTowns() {
    // Called for what it builds; it takes the mutex, which is not recursive, so the caller must
    // not hold it.
    Addresses(true);
    return *foldedTowns_;
}

std::vector<PostalCodeCandidate> CheckProgram::Businesses(
    const std::array<std::string, 4>& widenedParts, const std::array<std::string, 2>& names) {
    return businessCodes_.Candidates(widenedParts, names, options_.programFolder,
                                     options_.fixedBusinessCodes);
}

std::vector<PostalCodeCandidate> CheckProgram::SuggestPostalCodes(
    const std::array<std::string, 4>& addressParts, const std::array<std::string, 2>& names) {
    const AddressIndex& addresses = Addresses();
    const std::array<std::string, 4> widened = Widened(addressParts);
    // Tells the merge where businesses go: after the named town 0600001 comes 0608621, but with
    // only the city named 0608621 precedes 0600000.
    std::size_t namedTowns = 0;
    std::vector<PostalCodeCandidate> ranked =
        RankPostalCodes(addresses, widened, kCandidateLimit, &namedTowns);
    return MergeBusinessCandidates(std::move(ranked), namedTowns, Businesses(widened, names));
}

std::optional<PostalCodeCandidate> CheckProgram::SureCandidate(
    const std::array<std::string, 4>& addressParts, const std::array<std::string, 2>& names) {
    const std::array<std::string, 4> widened = Widened(addressParts);
    // The qualified name reaches the free function; unqualified, it would find this member. The
    // two index arguments may be evaluated in either order, since each builds what it needs.
    std::optional<PostalCodeCandidate> sure =
        velkoria::SureCandidate(Addresses(), FoldedTowns(), widened);
    // Businesses are looked up only when there is a sure code to question.
    if (sure && !OnlyItsOwnBusinesses(*sure, Businesses(widened, names))) {
        return std::nullopt;
    }
    return sure;
}

CheckProgram::Suggestions CheckProgram::SuggestWithSureCandidate(
    const std::array<std::string, 4>& addressParts, const std::array<std::string, 2>& names) {
    const std::array<std::string, 4> widened = Widened(addressParts);
    RankedCodes ranked = RankWithSureCandidate(Addresses(), FoldedTowns(), widened);
    const std::vector<PostalCodeCandidate> businesses = Businesses(widened, names);
    Suggestions suggestions;
    if (ranked.sure && OnlyItsOwnBusinesses(*ranked.sure, businesses)) {
        suggestions.sure = std::move(ranked.sure);
    }
    suggestions.candidates =
        MergeBusinessCandidates(std::move(ranked.candidates), ranked.namedTowns, businesses);
    return suggestions;
}

void CheckProgram::StartSuggestions(bool sureCandidates) {
    const std::lock_guard<std::mutex> lock(suggestionsMutex_);
    buildsAside_ = true;
    // Once set it stays set, so a later call without sure candidates does not cancel the folding.
    foldsAside_ = foldsAside_ || sureCandidates;
    if (addressIndex_ || addressIndexAside_.valid()) {
        return;
    }
    StartBuildAside();
}

void CheckProgram::StartBuildAside() {
    // The flag is copied because the task runs without the mutex. The explicit launch policy makes
    // the build start now instead of possibly waiting for get.
    addressIndexAside_ = std::async(std::launch::async, [this, fold = foldsAside_] {
        // Its own lookup and monitor: those of the run belong to their
        // threads. Each work file is parsed once for all of them.
        platform::ChangeMonitor changes;
        PostalLookup lookup(rangeIndex_, options_.workFolder, changes, &workFiles_);
        BuiltAside built{std::make_unique<AddressIndex>(BuildAddressIndex(lookup)), nullptr};
        if (fold) {
            built.foldedTowns = std::make_unique<FoldedTownKeys>(*built.addresses);
        }
        return built;
    });
}

}  // namespace velkoria
