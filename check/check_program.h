#pragma once

#include <array>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "check/business_code_check.h"
#include "check/engine_options.h"
#include "check/record_diagnoser.h"
#include "diagnosis/address_record.h"
#include "diagnosis/diagnosis.h"
#include "diagnosis/postal_code_candidates.h"
#include "input/text_list.h"
#include "platform/message_box.h"
#include "postal/postal_index_build.h"
#include "postal/shared_work_files.h"

namespace velkoria {

// The diagnosis engine. Construction builds the postal index from
// data/KEN_ALL.CSV: one file per prefecture in the work folder, and the code
// range of each prefecture group in memory; and, apart from it, the index of
// the business codes of data/JIGYOSYO.CSV in memory. Destruction removes the
// work folder.
class CheckProgram {
  public:
    using Options = EngineOptions;
    using LookUpResult = RecordDiagnoser::LookUpResult;

    // Builds the index. A failed build is reported, asks the application to
    // end, and still leaves a usable object.
    explicit CheckProgram(Options options);
    ~CheckProgram();
    CheckProgram(const CheckProgram&) = delete;
    CheckProgram& operator=(const CheckProgram&) = delete;

    // Every reference row of `code` (code page 932). A failure is reported
    // with `owner` as the owner of its box.
    LookUpResult LookUpPostalCode(platform::WindowHandle owner, const std::string& code);

    // Judges one record. A code that data/KEN_ALL.CSV lacks is judged against
    // its rows of data/JIGYOSYO.CSV while the business check is on. A failure
    // is reported with `owner` as the owner of its box.
    Diagnosis DiagnoseRecord(platform::WindowHandle owner, const AddressRecord& record);

    // Another judge of records over this engine's index, for a thread of its
    // own: call it on that thread. It must not outlive the engine.
    std::unique_ptr<RecordDiagnoser> NewDiagnoser();

    // The postal codes whose reference address the address parts match best,
    // at most three, best first; none when nothing sensible matches. While
    // the business check is on, a business that the names or the address
    // parts name in a city of the address comes after the towns the address
    // names. The first call builds the reverse index from the work files in
    // memory. Throws platform::Exception when they cannot be read; the next
    // call then tries again.
    std::vector<PostalCodeCandidate> SuggestPostalCodes(
        const std::array<std::string, 4>& addressParts,
        const std::array<std::string, 2>& names = {});

    // The code to write into the record without asking the user (see
    // SureCandidate in diagnosis/postal_code_candidates.h), or nothing.
    // Business codes are never sure: while the business check is on, a
    // business that the names or the address parts point to, with a code
    // other than the town's, leaves the record without one. Builds the
    // reverse index and throws as SuggestPostalCodes does.
    std::optional<PostalCodeCandidate> SureCandidate(const std::array<std::string, 4>& addressParts,
                                                     const std::array<std::string, 2>& names = {});

    // What SuggestPostalCodes and SureCandidate give, from one ranking of the
    // address, for a caller that wants both. Throws as they do.
    struct Suggestions {
        std::vector<PostalCodeCandidate> candidates;
        std::optional<PostalCodeCandidate> sure;
    };
    Suggestions SuggestWithSureCandidate(const std::array<std::string, 4>& addressParts,
                                         const std::array<std::string, 2>& names = {});

    // For a run that will ask for candidates: the reverse index is built from
    // now on, on a thread of its own, so that the run's lookups go on
    // meanwhile; a work file that they have parsed is not parsed again. With
    // `sureCandidates`, what SureCandidate adds to it is built there too.
    // From then on suggestions never touch what the lookups use, and other
    // threads may ask for them, several at once, while others diagnose; a
    // failed build is tried again the same way.
    void StartSuggestions(bool sureCandidates = false);

    // How the build read data/KEN_ALL.CSV.
    const ReferenceReading& ReferenceData() const { return reference_; }
    // How the build read data/JIGYOSYO.CSV.
    const BusinessReading& BusinessData() const { return businessCodes_.Reading(); }

  private:
    const Options options_;
    ReferenceReading reference_;
    // "lowest,highest,prefecture" per prefecture group, in reference order;
    // fixed once construction has built it.
    const TextList rangeIndex_;
    BusinessCodeCheck businessCodes_{options_.programFolder};
    // What every lookup of the engine has parsed of the work files.
    SharedWorkFiles workFiles_;
    // The judge of this engine's own thread.
    RecordDiagnoser diagnoser_;
    // Guards what the suggestions build, so that several threads may ask.
    std::mutex suggestionsMutex_;
    // Built by the first suggestion.
    std::unique_ptr<AddressIndex> addressIndex_;
    // Built by the first sure candidate from the reverse index.
    std::unique_ptr<FoldedTownKeys> foldedTowns_;
    // After StartSuggestions: the reverse index being built aside, and with
    // `foldsAside_` the folded town keys from it.
    struct BuiltAside {
        std::unique_ptr<AddressIndex> addresses;
        std::unique_ptr<FoldedTownKeys> foldedTowns;
    };
    bool buildsAside_ = false;
    bool foldsAside_ = false;
    std::future<BuiltAside> addressIndexAside_;

    // The reverse index, built by the first call, and with `foldedTowns` its
    // town keys folded too. Fixed once built.
    const AddressIndex& Addresses(bool foldedTowns = false);
    const FoldedTownKeys& FoldedTowns();
    // Starts the build aside; the mutex is held.
    void StartBuildAside();
    // The business codes that the names or the address parts point to.
    std::vector<PostalCodeCandidate> Businesses(const std::array<std::string, 4>& widenedParts,
                                                const std::array<std::string, 2>& names);
};

}  // namespace velkoria
