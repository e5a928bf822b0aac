/*
 * Splits a work file into rows that point into one shared text, and folds those rows for tolerant
 * matching when first asked. ParseWorkFile must be done before FoldRows runs, because the folded
 * lists follow the line numbers of the parsed rows.
 */
#include "postal/work_file_content.h"

#include <memory>
#include <optional>
#include <unordered_map>

#include "input/comma_text.h"
#include "input/text_list.h"
#include "platform/file_reader.h"

namespace velkoria {
namespace {

void FoldAll(const WorkFileContent& content) {
    FoldedRows& folded = content.folded;
    folded.cityOfRow.reserve(content.rows.size());
    folded.towns.reserve(content.rows.size());
    // The rows of one city mostly follow each other.
    std::unordered_map<std::string_view, std::uint32_t> cityIndex;
    // Optional, so that a first row with an empty city is still entered and not taken for a
    // repeat.
    std::optional<std::string_view> lastCity;
    for (const WorkFileRow& row : content.rows) {
        const std::string_view city = content.City(row);
        // Rows with the cities A, A, B, A get the indexes 0, 0, 1, 0: the second row skips the
        // map, the last finds A there, and only two cities are folded.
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
}

}  // namespace

void ParseWorkFile(const std::string& path, WorkFileContent& content) {
    std::unique_ptr<platform::FileReader> file = platform::FileReader::OpenExisting(path);
    // A line of a real work file takes some 40 bytes.
    content.rows.reserve(static_cast<size_t>(file->Size() / 32));
    content.fieldText.reserve(static_cast<size_t>(file->Size()));
    // Stores offsets, not views, since appending may move the text.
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
        // The row is added before the split, so a line without fields still takes its number and
        // the index in `rows` stays the line number.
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
        // Codes are entered even for a row with fewer than three fields; its missing city or town
        // stays empty, and fieldCount tells the lookup.
        content.codes.Add(fields[0], static_cast<std::uint32_t>(line));
    });
    content.codes.Finish();
}

const FoldedRows& FoldRows(const WorkFileContent& content) {
    // Threads that arrive during the first folding wait here, then read the same finished rows.
    std::call_once(content.foldedOnce, [&] { FoldAll(content); });
    return content.folded;
}

}  // namespace velkoria
