#pragma once

#include <string>
#include <vector>

#include "input/text_list.h"

namespace velkoria {

// One range entry of the index, split once instead of on every lookup.
struct PrefectureRange {
    size_t fieldCount = 0;  // an entry with fewer than three fails the lookup that reaches it
    std::string low;        // code page 932
    std::string high;
    std::string prefecture;
    std::string workFilePath;  // ANSI
    std::string nativeWorkFilePath;
};

// The range entries as the lookup needs them, split again only when the
// entries or the work folder change.
class RangeTable {
  public:
    const std::vector<PrefectureRange>& Ranges(const TextList& rangeIndex,
                                               const std::string& workFolder);

  private:
    std::vector<std::u16string> entries_;
    std::string workFolder_;
    std::vector<PrefectureRange> ranges_;
};

}  // namespace velkoria
