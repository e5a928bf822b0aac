#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "input/text_list.h"
#include "platform/change_monitor.h"
#include "postal/folded_reference.h"
#include "postal/range_finder.h"
#include "postal/range_table.h"
#include "postal/work_file_cache.h"

namespace velkoria {

// The prefecture, city and town (display form) of each row the last
// successful lookup found, in code page 932; read by MatchCount alone.
struct MatchLists {
    std::vector<std::string> MatchPrefectures;
    std::vector<std::string> MatchCities;
    std::vector<std::string> MatchTowns;
    std::int32_t MatchCount = 0;
};

// A row found by the last lookup as tolerant matching compares it.
struct FoldedMatch {
    const std::u16string* prefecture;
    const FoldedCity* city;
    const FoldedTown* town;
};

// One row of the postal index as a lookup of its code finds it, in code page
// 932: the prefecture of its range entry and the fields of its work-file line.
struct ReferenceRow {
    std::string_view prefecture;
    std::string_view code;
    std::string_view city;
    std::string_view town;  // the town text unchanged
};

// Finds the reference rows of a postal code in the work files whose range
// holds it, keeping what it parsed of each file while the file is unchanged.
class PostalLookup {
  public:
    // `rangeIndex` is fixed once built; `changes` tells when a work file must
    // be asked again, and the lookup polls it once per call. With `shared`,
    // which outlives this, the lookups of several threads parse each work
    // file once.
    PostalLookup(const TextList& rangeIndex, const std::string& workFolder,
                 platform::ChangeMonitor& changes, SharedWorkFiles* shared = nullptr);

    // Every row of `code`: the reference address text, empty when no row has
    // the code. The rows go into `matches`; a lookup that finds none leaves
    // the lists as they were. Throws platform::Exception, the rows found
    // before the failure kept.
    std::string LookUp(const std::string& code, MatchLists& matches);

    // The rows the last lookup found, folded, in the order of the match
    // lists; valid until the next lookup. A work file's rows are folded once,
    // the first time one of them is asked for.
    const std::vector<FoldedMatch>& FoldedMatches();

    // Visits every row of the index with three fields or more: the work file
    // of each range entry once, in the order of the entries, each file's
    // lines in order. What the lookups have read is not read again.
    // Throws platform::Exception where a lookup reaching that entry or file
    // would.
    void ForEachRow(const std::function<void(const ReferenceRow&)>& visit);

  private:
    struct FoundRow {
        std::uint32_t range;
        std::uint32_t file;
        std::uint32_t line;
    };
    // Whether the work file is among those read; if not, it is now.
    static bool AlreadyRead(std::vector<std::uint32_t>& filesRead, std::uint32_t file);
    // Reads the rows of `code` in the file of range entry `r`, unless an
    // entry over the same file has been read.
    void ReadFile(const std::string& code, std::uint32_t r, std::string& result,
                  MatchLists& matches);

    platform::ChangeMonitor& changes_;
    std::vector<PrefectureRange> ranges_;
    std::optional<RangeFinder> finder_;
    WorkFileCache workFiles_;
    std::vector<std::uint32_t> fileOfRange_;  // the work file of each range entry
    // The files one lookup has read; storage each lookup reuses.
    std::vector<std::uint32_t> filesRead_;
    std::vector<FoundRow> found_;  // of the last lookup
    std::vector<FoldedMatch> foldedMatches_;
};

}  // namespace velkoria
