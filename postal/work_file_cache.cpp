#include "postal/work_file_cache.h"

#include "input/comma_text.h"
#include "input/text_list.h"
#include "platform/cp932.h"

namespace velkoria {
namespace {

WorkFileContent Parse(const std::string& ansiPath) {
    TextList file;
    LoadLines(file, ansiPath);
    WorkFileContent content;
    content.rows.resize(file.lines.size());
    std::vector<std::u16string> fields;
    for (size_t line = 0; line < file.lines.size(); ++line) {
        SplitCommaText(file.lines[line], fields);
        if (fields.empty()) {
            if (content.firstLineWithoutFields == std::string::npos) {
                content.firstLineWithoutFields = line;
            }
            continue;
        }
        WorkFileRow& row = content.rows[line];
        row.fieldCount = fields.size();
        if (fields.size() > 1) row.city = platform::ToAnsi(fields[1]);
        if (fields.size() > 2) row.town = platform::ToAnsi(fields[2]);
        content.linesByCode[platform::ToAnsi(fields[0])].push_back(line);
    }
    return content;
}

}  // namespace

const WorkFileContent& WorkFileCache::Load(const std::string& ansiPath,
                                           const std::string& nativePath) {
    const std::optional<platform::FileIdentity> identity = platform::IdentifyFile(nativePath);
    if (!identity) {
        // Nothing to keep: read as usual, which reports why it failed.
        entries_.erase(nativePath);
        uncached_ = Parse(ansiPath);
        return uncached_;
    }
    const auto found = entries_.find(nativePath);
    if (found != entries_.end() && found->second.identity == *identity) {
        return found->second.content;
    }
    Entry& entry = entries_[nativePath];
    entry.content = Parse(ansiPath);
    entry.identity = *identity;
    return entry.content;
}

}  // namespace velkoria
