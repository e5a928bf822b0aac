#pragma once

#include <array>
#include <optional>
#include <string>

#include "check/business_code_lookup.h"
#include "check/engine_options.h"
#include "diagnosis/address_record.h"
#include "diagnosis/diagnosis.h"
#include "diagnosis/setting_cache.h"
#include "diagnosis/verdict.h"
#include "input/text_list.h"
#include "options/options_file.h"
#include "options/tolerance_file.h"
#include "platform/change_monitor.h"
#include "platform/message_box.h"
#include "postal/business_index.h"
#include "postal/postal_lookup.h"
#include "postal/shared_work_files.h"

namespace velkoria {

// Judges records one after another over an index that it shares with the
// others of its engine. What it keeps between records (the work files read,
// the settings, the rows of the last lookup) is its own, so that each thread
// that judges has one: made, used and destroyed on that thread, because the
// change reports it polls belong to the thread that asked for them.
class RecordDiagnoser {
  public:
    // What the lookup of one postal code gives.
    struct LookUpResult {
        // A failure stopped the lookup and has been reported to the user.
        bool failed = false;
        // The address of each reference row of the code, in code page 932,
        // the rows joined by "／"; none when no row has the code.
        std::optional<std::string> referenceAddress{};

        bool operator==(const LookUpResult&) const = default;
    };

    // `options` has its work folder; it, `rangeIndex` and `businessIndex`
    // outlive this and stay as they are. `workFiles`, which outlives this
    // too, shares the work files parsed with the other diagnosers.
    RecordDiagnoser(const EngineOptions& options, const TextList& rangeIndex,
                    const BusinessIndex& businessIndex, SharedWorkFiles& workFiles);

    // Every reference row of `code` (code page 932). A failure is reported
    // with `owner` as the owner of its box.
    LookUpResult LookUpPostalCode(platform::WindowHandle owner, const std::string& code);

    // Judges one record. A code that data/KEN_ALL.CSV lacks is judged against
    // its rows of data/JIGYOSYO.CSV while the business check is on. A failure
    // is reported with `owner` as the owner of its box.
    Diagnosis DiagnoseRecord(platform::WindowHandle owner, const AddressRecord& record);

    // The postal lookup, for a walk over every row of the index.
    PostalLookup& Lookup() { return lookup_; }

  private:
    const EngineOptions& options_;
    // The diagnosis' own copy of the options file's lines.
    TextList settings_;
    // What the lookup and the diagnosis keep of files that have not changed.
    // Each lookup polls `changes_` once; the options file's check after it
    // goes by that poll.
    platform::ChangeMonitor changes_;
    PostalLookup lookup_;
    SettingCache<MatchLevel> matchLevel_{changes_, OptionsFilePath};
    SettingCache<bool> tolerance_{changes_, ToleranceFilePath};
    BusinessCodeLookup businessCodes_;
    // Whether the last record was judged against business rows.
    bool judgedBusiness_ = false;
    // The diagnosis' own copy of the tolerance file's lines.
    TextList toleranceLines_;
    // The rows the lookup found for the record; storage each record reuses.
    MatchLists matches_;
    // The record's address parts at full width; storage each record reuses.
    std::array<std::string, 4> widened_;

    // Whether tolerant matching is on for this record. Throws platform::Exception.
    bool Tolerant();
    // The verdict of the tolerant comparison of the widened parts with the rows found.
    Verdict JudgeTolerantly(const std::array<std::string, 4>& widenedParts, MatchLevel level);
};

}  // namespace velkoria
