#include <algorithm>

#include "diagnosis/verdict.h"
#include "platform/exception_report.h"
#include "postal/check_program.h"
#include "postal/reference_address.h"

namespace velkoria {
namespace {

// Line `index` of a match list becomes `text`, reusing the storage of the
// line that stood there after an earlier lookup.
void SetMatchLine(std::vector<std::string>& list, std::int32_t index, const std::string& text) {
    if (static_cast<size_t>(index) < list.size()) {
        list[index] = text;
    } else {
        list.push_back(text);
    }
}

}  // namespace

// A lookup that found rows leaves exactly those in the match lists; one that
// found none leaves the lists as they were.
void CheckProgram::KeepMatchLines() {
    if (MatchCount > 0) {
        MatchPrefectures.resize(MatchCount);
        MatchCities.resize(MatchCount);
        MatchTowns.resize(MatchCount);
    }
}

std::string CheckProgram::LookUpPostalCode(platform::WindowHandle owner, const std::string& code) {
    MatchCount = 0;
    std::string result;
    changes_.Poll();
    try {
        // A prefecture that comes in two runs has two range entries over one
        // file; reading it once keeps each of its rows found once.
        std::vector<const std::string*> filesRead;
        const std::optional<std::uint64_t> packedCode = PackedCode(code);
        for (const PrefectureRange& range : ranges_) {
            if (range.fieldCount < 3) {
                throw platform::ListIndexError(static_cast<long long>(range.fieldCount));
            }
            if (!range.Holds(code, packedCode)) {
                continue;
            }
            if (std::any_of(filesRead.begin(), filesRead.end(),
                            [&](const std::string* path) { return *path == range.workFilePath; })) {
                continue;
            }
            filesRead.push_back(&range.workFilePath);
            const WorkFileContent& file =
                workFiles_.Load(range.workFilePath, range.nativeWorkFilePath);
            for (const size_t line : file.codes.LinesOf(code)) {
                if (line > file.firstLineWithoutFields) {
                    break;
                }
                const WorkFileRow& row = file.rows[line];
                if (row.fieldCount < 3) {
                    throw platform::ListIndexError(static_cast<long long>(row.fieldCount));
                }
                if (MatchCount > 0) {
                    result += RowSeparator();
                }
                result += range.prefecture;
                result += row.city;
                result += TownDisplayText(row.town);
                SetMatchLine(MatchPrefectures, MatchCount, range.prefecture);
                SetMatchLine(MatchCities, MatchCount, row.city);
                SetMatchLine(MatchTowns, MatchCount, MatchTownText(row.town));
                ++MatchCount;
            }
            if (file.firstLineWithoutFields != kNoLine) {
                throw platform::ListIndexError(0);
            }
        }
    } catch (const platform::Exception& failure) {
        KeepMatchLines();
        platform::ReportException(owner, failure);
        return ExceptionMarker();
    }
    KeepMatchLines();
    return MatchCount > 0 ? result : std::string();
}

}  // namespace velkoria
