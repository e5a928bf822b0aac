#include "postal/range_table.h"

#include "input/comma_text.h"
#include "platform/cp932.h"
#include "platform/files.h"

namespace velkoria {

const std::vector<PrefectureRange>& RangeTable::Ranges(const TextList& rangeIndex,
                                                       const std::string& workFolder) {
    if (rangeIndex.lines == entries_ && workFolder == workFolder_ && !ranges_.empty()) {
        return ranges_;
    }
    entries_ = rangeIndex.lines;
    workFolder_ = workFolder;
    ranges_.clear();
    std::vector<std::u16string> fields;
    for (const std::u16string& entry : entries_) {
        SplitCommaText(entry, fields);
        PrefectureRange& range = ranges_.emplace_back();
        range.fieldCount = fields.size();
        if (fields.size() < 3) {
            continue;
        }
        range.low = platform::ToAnsi(fields[0]);
        range.high = platform::ToAnsi(fields[1]);
        range.prefecture = platform::ToAnsi(fields[2]);
        range.workFilePath = workFolder + platform::kPathSeparator + range.prefecture + ".dat";
        range.nativeWorkFilePath = platform::NativePath(range.workFilePath).string();
    }
    return ranges_;
}

}  // namespace velkoria
