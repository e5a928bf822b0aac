#include "postal/work_file_cache.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "input/comma_text.h"
#include "input/text_list.h"

namespace velkoria {
namespace {

WorkFileContent Parse(const std::string& ansiPath) {
    const std::string whole = LoadAnsiText(ansiPath);
    WorkFileContent content;
    const size_t lineCount = static_cast<size_t>(std::count(whole.begin(), whole.end(), '\n')) + 1;
    content.rows.reserve(lineCount);
    std::vector<std::string> fields;
    text::ForEachLine(std::string_view(whole), [&](std::string_view lineText) {
        const size_t line = content.rows.size();
        WorkFileRow& row = content.rows.emplace_back();
        SplitCommaText(lineText, fields);
        if (fields.empty()) {
            if (content.firstLineWithoutFields == kNoLine) {
                content.firstLineWithoutFields = line;
            }
            return;
        }
        row.fieldCount = fields.size();
        if (fields.size() > 1) row.city = fields[1];
        if (fields.size() > 2) row.town = fields[2];
        content.codes.Add(fields[0], static_cast<std::uint32_t>(line));
    });
    content.codes.Finish();
    return content;
}

}  // namespace

const FoldedRows& FoldRows(WorkFileContent& content) {
    FoldedRows& folded = content.folded;
    if (!folded.towns.empty() || content.rows.empty()) {
        return folded;
    }
    folded.cityOfRow.reserve(content.rows.size());
    folded.towns.reserve(content.rows.size());
    // The rows of one city mostly follow each other.
    std::unordered_map<std::string_view, std::uint32_t> cityIndex;
    const std::string* lastCity = nullptr;
    for (const WorkFileRow& row : content.rows) {
        if (!lastCity || *lastCity != row.city) {
            const auto [at, added] =
                cityIndex.try_emplace(row.city, static_cast<std::uint32_t>(folded.cities.size()));
            if (added) {
                folded.cities.push_back(FoldCity(row.city));
            }
            lastCity = &row.city;
            folded.cityOfRow.push_back(at->second);
        } else {
            folded.cityOfRow.push_back(folded.cityOfRow.back());
        }
        folded.towns.push_back(FoldTown(row.town, folded.cities[folded.cityOfRow.back()]));
    }
    return folded;
}

WorkFileContent& WorkFileCache::Load(const std::string& ansiPath, const std::string& nativePath) {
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
