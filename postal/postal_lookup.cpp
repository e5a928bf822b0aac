/*
 * Finds the rows of a postal code in per-prefecture work files and gives them both as one display
 * text and as match lists. The constructor splits the range index and ties each range to the
 * number of its work file; LookUp picks the ranges that hold a code, and ReadFile takes the
 * matching rows from their files. The places of those rows stay in found_, so FoldedMatches
 * answers for the latest LookUp. ForEachRow walks the work files of all ranges instead and leaves
 * found_ alone.
 */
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
        // Appending lands on `index` only when the list is no shorter than that, which holds
        // because MatchCount grows by one from zero.
        list.emplace_back(text);
    }
}

// A lookup that found rows leaves exactly those in the match lists; one that
// found none leaves the lists as they were.
void KeepMatchLines(MatchLists& matches) {
    // With a count of zero the lists may still hold an earlier lookup's lines, so MatchCount, not
    // their size, tells what was found.
    if (matches.MatchCount > 0) {
        const auto count = static_cast<size_t>(matches.MatchCount);
        matches.MatchPrefectures.resize(count);
        matches.MatchCities.resize(count);
        matches.MatchTowns.resize(count);
    }
}

}  // namespace

PostalLookup::PostalLookup(const TextList& rangeIndex, const std::string& workFolder,
                           platform::ChangeMonitor& changes, SharedWorkFiles* shared)
    : changes_(changes),
      ranges_(SplitRanges(rangeIndex, workFolder)),
      finder_(RangeFinder::For(ranges_)),
      workFiles_(changes, shared) {
    // A prefecture that comes in two runs has two range entries over one file.
    for (const PrefectureRange& range : ranges_) {
        // Entry r belongs to ranges_[r]; ReadFile and ForEachRow rely on the two lists staying in
        // step.
        fileOfRange_.push_back(workFiles_.Add(range.workFilePath));
    }
}

std::string PostalLookup::LookUp(const std::string& code, MatchLists& matches) {
    matches.MatchCount = 0;
    found_.clear();
    changes_.Poll();
    const std::optional<std::uint64_t> packedCode = PackedCode(code);
    // Room for the usual one or two rows.
    std::string result;
    result.reserve(160);
    try {
        filesRead_.clear();
        // Without a finder or a packed code, the ranges are tried one by one, and the first with
        // fewer than three fields ends the lookup with an error.
        if (finder_ && packedCode) {
            for (const std::uint32_t r : finder_->Holding(*packedCode)) {
                ReadFile(code, r, result, matches);
            }
        } else {
            for (std::uint32_t r = 0; r < ranges_.size(); ++r) {
                const PrefectureRange& range = ranges_[r];
                if (range.fieldCount < 3) {
                    throw platform::ListIndexError(static_cast<long long>(range.fieldCount));
                }
                if (range.Holds(code, packedCode)) {
                    ReadFile(code, r, result, matches);
                }
            }
        }
    } catch (const platform::Exception&) {
        // Rows found before the error stay: if an earlier lookup left five lines and this one
        // found two, the lists are cut to two. The joined text is lost.
        KeepMatchLines(matches);
        throw;
    }
    KeepMatchLines(matches);
    return result;  // empty when no row was found
}

void PostalLookup::ReadFile(const std::string& code, std::uint32_t r, std::string& result,
                            MatchLists& matches) {
    const std::uint32_t fileNumber = fileOfRange_[r];
    // Reading a file once keeps each of its rows found once.
    if (AlreadyRead(filesRead_, fileNumber)) {
        return;
    }
    const PrefectureRange& range = ranges_[r];
    const WorkFileContent& file = workFiles_.Load(fileNumber);
    for (const std::uint32_t line : file.codes.LinesOf(code)) {
        if (line > file.firstLineWithoutFields) {
            break;
        }
        const WorkFileRow& row = file.rows[line];
        if (row.fieldCount < 3) {
            throw platform::ListIndexError(static_cast<long long>(row.fieldCount));
        }
        // MatchCount runs across files, so the separator also parts the last row of one file from
        // the first of the next.
        if (matches.MatchCount > 0) {
            result += RowSeparator();
        }
        result += range.prefecture;
        result += file.City(row);
        AppendTownDisplayText(result, file.Town(row));
        SetMatchLine(matches.MatchPrefectures, matches.MatchCount, range.prefecture);
        SetMatchLine(matches.MatchCities, matches.MatchCount, file.City(row));
        SetMatchLine(matches.MatchTowns, matches.MatchCount, MatchTownText(file.Town(row)));
        found_.push_back({r, fileNumber, line});
        ++matches.MatchCount;
    }
    if (file.firstLineWithoutFields != kNoLine) {
        throw platform::ListIndexError(0);
    }
}

bool PostalLookup::AlreadyRead(std::vector<std::uint32_t>& filesRead, std::uint32_t file) {
    // A false answer also marks the file as read, so ask just once before reading it.
    if (std::find(filesRead.begin(), filesRead.end(), file) != filesRead.end()) {
        return true;
    }
    filesRead.push_back(file);
    return false;
}

const std::vector<FoldedMatch>& PostalLookup::FoldedMatches() {
    foldedMatches_.clear();
    for (const FoundRow& found : found_) {
        // The results point to the folded texts and follow the order of found_, the same as that
        // of the match lists.
        const FoldedRows& rows = FoldRows(workFiles_.Content(found.file));
        foldedMatches_.push_back({&ranges_[found.range].foldedPrefecture,
                                  &rows.cities[rows.cityOfRow[found.line]],
                                  &rows.towns[found.line]});
    }
    return foldedMatches_;
}

void PostalLookup::ForEachRow(const std::function<void(const ReferenceRow&)>& visit) {
    changes_.Poll();
    std::vector<std::uint32_t> filesRead;
    std::vector<std::string> codeOfLine;
    for (std::uint32_t r = 0; r < ranges_.size(); ++r) {
        const PrefectureRange& range = ranges_[r];
        if (range.fieldCount < 3) {
            throw platform::ListIndexError(static_cast<long long>(range.fieldCount));
        }
        if (AlreadyRead(filesRead, fileOfRange_[r])) {
            continue;
        }
        const WorkFileContent& file = workFiles_.Load(fileOfRange_[r]);
        // In the order of the lines, which keeps each city's rows together.
        codeOfLine.assign(file.rows.size(), std::string());
        file.codes.ForEachCode(
            [&](std::string_view code, std::uint32_t line) { codeOfLine[line] = code; });
        for (size_t line = 0; line < file.rows.size(); ++line) {
            const WorkFileRow& row = file.rows[line];
            // A short row is passed over here, whereas ReadFile throws on one that matches its
            // code.
            if (row.fieldCount >= 3) {
                visit({range.prefecture, codeOfLine[line], file.City(row), file.Town(row)});
            }
        }
    }
}

}  // namespace velkoria
