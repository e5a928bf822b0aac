#include "postal/work_file_cache.h"

#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "input/comma_text.h"
#include "input/text_list.h"
#include "platform/file_reader.h"

namespace velkoria {
namespace {

WorkFileContent Parse(const std::string& path) {
    std::unique_ptr<platform::FileReader> file = platform::FileReader::OpenExisting(path);
    WorkFileContent content;
    // A line of a real work file takes some 40 bytes.
    content.rows.reserve(static_cast<size_t>(file->Size() / 32));
    content.fieldText.reserve(static_cast<size_t>(file->Size()));
    auto keep = [&](std::string_view field, std::uint32_t& start, std::uint32_t& size) {
        start = static_cast<std::uint32_t>(content.fieldText.size());
        size = static_cast<std::uint32_t>(field.size());
        content.fieldText += field;
    };
    std::vector<std::string_view> fields;
    std::string unquoted;
    // The index build writes code page 932 with no byte-order mark; a row
    // whose code begins with the bytes of one must not turn the file into
    // another encoding.
    ForEachCodePageLine(std::move(file), [&](std::string_view lineText) {
        const size_t line = content.rows.size();
        WorkFileRow& row = content.rows.emplace_back();
        SplitCommaText(lineText, fields, unquoted);
        if (fields.empty()) {
            if (content.firstLineWithoutFields == kNoLine) {
                content.firstLineWithoutFields = line;
            }
            return;
        }
        row.fieldCount = fields.size();
        if (fields.size() > 1) keep(fields[1], row.cityStart, row.citySize);
        if (fields.size() > 2) keep(fields[2], row.townStart, row.townSize);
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
    std::optional<std::string_view> lastCity;
    for (const WorkFileRow& row : content.rows) {
        const std::string_view city = content.City(row);
        if (!lastCity || *lastCity != city) {
            const auto [at, added] =
                cityIndex.try_emplace(city, static_cast<std::uint32_t>(folded.cities.size()));
            if (added) {
                folded.cities.push_back(FoldCity(city));
            }
            lastCity = city;
            folded.cityOfRow.push_back(at->second);
        } else {
            folded.cityOfRow.push_back(folded.cityOfRow.back());
        }
        folded.towns.push_back(FoldTown(content.Town(row), folded.cities[folded.cityOfRow.back()]));
    }
    return folded;
}

std::uint32_t WorkFileCache::Add(const std::string& path) {
    for (std::uint32_t file = 0; file < entries_.size(); ++file) {
        if (entries_[file].path == path) {
            return file;
        }
    }
    entries_.emplace_back(path, changes_);
    return static_cast<std::uint32_t>(entries_.size() - 1);
}

WorkFileContent& WorkFileCache::Load(std::uint32_t file) {
    Entry& entry = entries_[file];
    const std::optional<platform::FileIdentity> identity = entry.watch.Identity();
    if (identity && identity == entry.identity) {
        return entry.content;
    }
    // Read as usual, which also reports why a file that has gone fails.
    entry.identity.reset();
    entry.content = Parse(entry.path);
    entry.identity = identity;
    return entry.content;
}

}  // namespace velkoria
