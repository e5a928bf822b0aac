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
    Entry& entry = entries_.try_emplace(nativePath, nativePath, changes_).first->second;
    const std::optional<platform::FileIdentity> identity = entry.watch.Identity();
    if (identity && identity == entry.identity) {
        return entry.content;
    }
    // Read as usual, which also reports why a file that has gone fails.
    entry.identity.reset();
    entry.content = Parse(ansiPath);
    entry.identity = identity;
    return entry.content;
}

}  // namespace velkoria
