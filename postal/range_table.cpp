/*
 * Prepares the index entries for lookups: each is split, converted to code page 932, folded and
 * given its file path and packed ends. Holds then compares a code with those ends without parsing
 * anything again.
 */
#include "postal/range_table.h"

#include "input/comma_text.h"
#include "platform/files.h"
#include "platform/path_text.h"
#include "postal/code_table.h"
#include "postal/folded_reference.h"
#include "text/cp932.h"

namespace velkoria {

// Numbers are compared only when the code and both ends are packed. Otherwise bytes decide, so
// 10000000 lies within 1000000 to 1999999 although it is longer.
bool PrefectureRange::Holds(std::string_view code, std::optional<std::uint64_t> packedCode) const {
    if (packedCode && packedLow && packedHigh) {
        return *packedLow <= *packedCode && *packedCode <= *packedHigh;
    }
    return low <= code && code <= high;
}

std::string WorkFilePath(const std::string& workFolder, std::string_view prefecture) {
    std::string path = workFolder;
    path += platform::kPathSeparator;
    path += platform::PathFromAnsi(prefecture);
    path += ".dat";
    return path;
}

std::vector<PrefectureRange> SplitRanges(const TextList& rangeIndex,
                                         const std::string& workFolder) {
    std::vector<PrefectureRange> ranges;
    std::vector<std::u16string> fields;
    for (const std::u16string& entry : rangeIndex.lines) {
        SplitCommaText(entry, fields);
        // The range is added before the field count is checked, so a short entry keeps its place
        // and positions here match the lines of the index.
        PrefectureRange& range = ranges.emplace_back();
        range.fieldCount = fields.size();
        if (fields.size() < 3) {
            continue;
        }
        range.low = text::ToAnsi(fields[0]);
        range.high = text::ToAnsi(fields[1]);
        range.prefecture = text::ToAnsi(fields[2]);
        range.foldedPrefecture = FoldReferenceName(range.prefecture);
        range.workFilePath = WorkFilePath(workFolder, range.prefecture);
        // An end that cannot be packed leaves its value empty, which sends Holds to the byte
        // comparison.
        range.packedLow = PackedCode(range.low);
        range.packedHigh = PackedCode(range.high);
    }
    return ranges;
}

}  // namespace velkoria
