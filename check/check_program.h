#pragma once

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/business_code_check.h"
#include "diagnosis/address_record.h"
#include "diagnosis/diagnosis.h"
#include "diagnosis/postal_code_candidates.h"
#include "diagnosis/setting_cache.h"
#include "diagnosis/verdict.h"
#include "input/text_list.h"
#include "options/options_file.h"
#include "options/tolerance_file.h"
#include "platform/change_monitor.h"
#include "platform/message_box.h"
#include "postal/postal_index_build.h"
#include "postal/postal_lookup.h"

namespace velkoria {

// The diagnosis engine. Construction builds the postal index from
// data/KEN_ALL.CSV: one file per prefecture in the work folder, and the code
// range of each prefecture group in memory; and, apart from it, the index of
// the business codes of data/JIGYOSYO.CSV in memory. Destruction removes the
// work folder.
class CheckProgram {
  public:
    // What the engine works with, fixed for its life.
    struct Options {
        // The folder the data/ files are read from and written to.
        std::string programFolder{};
        // Where the postal index's work files go; empty for programFolder/work.
        // Callers that must not touch the program folder's own work folder
        // give another.
        std::string workFolder{};
        // When set, the level used for every record instead of
        // data/setup.dat, which is then neither read nor written.
        std::optional<MatchLevel> fixedMatchLevel{};
        // When set, whether an address that does not match as written is
        // compared again tolerantly, for every record, instead of what
        // data/tolerance.dat says; the file is then not read.
        std::optional<bool> fixedTolerance{};
        // When set, whether codes of data/JIGYOSYO.CSV are judged and
        // offered, for every record, instead of what data/business_codes.dat
        // says; the file is then not read.
        std::optional<bool> fixedBusinessCodes{};
    };

    // What the lookup of one postal code gives.
    struct LookUpResult {
        // A failure stopped the lookup and has been reported to the user.
        bool failed = false;
        // The address of each reference row of the code, in code page 932,
        // the rows joined by "／"; none when no row has the code.
        std::optional<std::string> referenceAddress{};

        bool operator==(const LookUpResult&) const = default;
    };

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

    // For a run that will ask for candidates: the reverse index is built from
    // now on, on a thread of its own and from the work files read afresh, so
    // that the run's lookups go on meanwhile. From then on suggestions never
    // touch what the lookups use, and one other thread may ask for them while
    // this one diagnoses; a failed build is tried again the same way.
    void StartSuggestions();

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
    // The diagnosis' own copy of the options file's lines.
    TextList settings_;
    // What the lookup and the diagnosis keep of files that have not changed.
    // Each lookup polls `changes_` once; the options file's check after it
    // goes by that poll.
    platform::ChangeMonitor changes_;
    PostalLookup lookup_;
    SettingCache<MatchLevel> matchLevel_{changes_, OptionsFilePath};
    SettingCache<bool> tolerance_{changes_, ToleranceFilePath};
    BusinessCodeCheck businessCodes_{options_.programFolder, changes_};
    // Whether the last record was judged against business rows.
    bool judgedBusiness_ = false;
    // The diagnosis' own copy of the tolerance file's lines.
    TextList toleranceLines_;
    // The rows the lookup found for the record; storage each record reuses.
    MatchLists matches_;
    // The record's address parts at full width; storage each record reuses.
    std::array<std::string, 4> widened_;
    // Built by the first suggestion.
    std::unique_ptr<AddressIndex> addressIndex_;
    // Built by the first sure candidate from the reverse index.
    std::unique_ptr<FoldedTownKeys> foldedTowns_;
    // After StartSuggestions: the reverse index being built aside.
    bool buildsAside_ = false;
    std::future<AddressIndex> addressIndexAside_;

    // The reverse index, built by the first call.
    const AddressIndex& Addresses();
    // Whether tolerant matching is on for this record. Throws platform::Exception.
    bool Tolerant();
    // The verdict of the tolerant comparison of the widened parts with the rows found.
    Verdict JudgeTolerantly(const std::array<std::string, 4>& widenedParts, MatchLevel level);
};

}  // namespace velkoria
