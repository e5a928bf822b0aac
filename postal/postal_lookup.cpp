#include "postal/postal_lookup.h"

#include <algorithm>

#include "platform/exceptions.h"
#include "postal/reference_address.h"

namespace velkoria {
namespace {

// Line `index` of a match list becomes `text`, reusing the storage of the
// line that stood there after an earlier lookup.
void SetMatchLine(std::vector<std::string>& list, std::int32_t index, std::string_view text) {
    const auto at = static_cast<size_t>(index);
    if (at < list.size()) {
        list[at].assign(text);
    } else {
        list.emplace_back(text);
    }
}

// A lookup that found rows leaves exactly those in the match lists; one that
// found none leaves the lists as they were.
void KeepMatchLines(MatchLists& matches) {
    if (matches.MatchCount > 0) {
        const auto count = static_cast<size_t>(matches.MatchCount);
        matches.MatchPrefectures.resize(count);
        matches.MatchCities.resize(count);
        matches.MatchTowns.resize(count);
    }
}

}  // namespace

PostalLookup::PostalLookup(const TextList& rangeIndex, const std::string& workFolder,
                           platform::ChangeMonitor& changes)
    : changes_(changes),
      ranges_(SplitRanges(rangeIndex, workFolder)),
      finder_(RangeFinder::For(ranges_)),
      workFiles_(changes) {}

std::string PostalLookup::LookUp(const std::string& code, MatchLists& matches) {
    matches.MatchCount = 0;
    found_.clear();
    // Room for the usual one or two rows.
    std::string result;
    result.reserve(160);
    changes_.Poll();
    try {
        // A prefecture that comes in two runs has two range entries over one
        // file; reading it once keeps each of its rows found once.
        std::vector<const std::string*>& filesRead = filesRead_;
        filesRead.clear();
        auto readFile = [&](const PrefectureRange& range) {
            if (AlreadyRead(filesRead, range)) {
                return;
            }
            WorkFileContent& file = workFiles_.Load(range.workFilePath);
            for (const size_t line : file.codes.LinesOf(code)) {
                if (line > file.firstLineWithoutFields) {
                    break;
                }
                const WorkFileRow& row = file.rows[line];
                if (row.fieldCount < 3) {
                    throw platform::ListIndexError(static_cast<long long>(row.fieldCount));
                }
                if (matches.MatchCount > 0) {
                    result += RowSeparator();
                }
                result += range.prefecture;
                result += file.City(row);
                AppendTownDisplayText(result, file.Town(row));
                SetMatchLine(matches.MatchPrefectures, matches.MatchCount, range.prefecture);
                SetMatchLine(matches.MatchCities, matches.MatchCount, file.City(row));
                SetMatchLine(matches.MatchTowns, matches.MatchCount, MatchTownText(file.Town(row)));
                found_.push_back({&range, &file, line});
                ++matches.MatchCount;
            }
            if (file.firstLineWithoutFields != kNoLine) {
                throw platform::ListIndexError(0);
            }
        };
        const std::optional<std::uint64_t> packedCode = PackedCode(code);
        if (finder_ && packedCode) {
            for (const std::uint32_t r : finder_->Holding(*packedCode)) {
                readFile(ranges_[r]);
            }
        } else {
            for (const PrefectureRange& range : ranges_) {
                if (range.fieldCount < 3) {
                    throw platform::ListIndexError(static_cast<long long>(range.fieldCount));
                }
                if (range.Holds(code, packedCode)) {
                    readFile(range);
                }
            }
        }
    } catch (const platform::Exception&) {
        KeepMatchLines(matches);
        throw;
    }
    KeepMatchLines(matches);
    return result;  // empty when no row was found
}

const std::vector<FoldedMatch>& PostalLookup::FoldedMatches() {
    foldedMatches_.clear();
    for (const FoundRow& found : found_) {
        const FoldedRows& rows = FoldRows(*found.file);
        foldedMatches_.push_back({&found.range->foldedPrefecture,
                                  &rows.cities[rows.cityOfRow[found.line]],
                                  &rows.towns[found.line]});
    }
    return foldedMatches_;
}

bool PostalLookup::AlreadyRead(std::vector<const std::string*>& filesRead,
                               const PrefectureRange& range) {
    if (std::any_of(filesRead.begin(), filesRead.end(),
                    [&](const std::string* path) { return *path == range.workFilePath; })) {
        return true;
    }
    filesRead.push_back(&range.workFilePath);
    return false;
}

void PostalLookup::ForEachRow(const std::function<void(const ReferenceRow&)>& visit) {
    changes_.Poll();
    std::vector<const std::string*> filesRead;
    std::vector<std::string> codeOfLine;
    for (const PrefectureRange& range : ranges_) {
        if (range.fieldCount < 3) {
            throw platform::ListIndexError(static_cast<long long>(range.fieldCount));
        }
        if (AlreadyRead(filesRead, range)) {
            continue;
        }
        const WorkFileContent& file = workFiles_.Load(range.workFilePath);
        // In the order of the lines, which keeps each city's rows together.
        codeOfLine.assign(file.rows.size(), std::string());
        file.codes.ForEachCode(
            [&](std::string_view code, std::uint32_t line) { codeOfLine[line] = code; });
        for (size_t line = 0; line < file.rows.size(); ++line) {
            const WorkFileRow& row = file.rows[line];
            if (row.fieldCount >= 3) {
                visit({range.prefecture, codeOfLine[line], file.City(row), file.Town(row)});
            }
        }
    }
}

}  // namespace velkoria
