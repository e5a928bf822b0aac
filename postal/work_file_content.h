#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "postal/code_table.h"
#include "postal/folded_reference.h"

namespace velkoria {

constexpr size_t kNoLine = static_cast<size_t>(-1);

// One line of a work file as the lookup reads it: where its city and town
// stand in the file's field text.
struct WorkFileRow {
    std::uint32_t cityStart = 0;
    std::uint32_t citySize = 0;
    std::uint32_t townStart = 0;
    std::uint32_t townSize = 0;
    // How many fields the line split into; a row found with fewer than three
    // fails the lookup as a fresh read would.
    size_t fieldCount = 0;
};

// The rows of a work file as tolerant matching compares them, each city
// folded once however many rows it has.
struct FoldedRows {
    std::vector<FoldedCity> cities;
    std::vector<std::uint32_t> cityOfRow;  // by line number
    std::vector<FoldedTown> towns;         // by line number
};

// A work file split into its rows, with the lines of each code.
struct WorkFileContent {
    // The city and the town of every row, in code page 932, back to back,
    // so that a file's rows cost one allocation, not two each.
    std::string fieldText;
    std::vector<WorkFileRow> rows;  // by line number
    CodeTable codes;
    // The first line that splits into no field at all: a lookup reaching it
    // fails there. kNoLine when there is none.
    size_t firstLineWithoutFields = kNoLine;
    // Empty until FoldRows fills it, then kept with the content, which the
    // lookups of several threads may share.
    mutable FoldedRows folded;
    mutable std::once_flag foldedOnce;

    std::string_view City(const WorkFileRow& row) const {
        return std::string_view(fieldText).substr(row.cityStart, row.citySize);
    }
    std::string_view Town(const WorkFileRow& row) const {
        return std::string_view(fieldText).substr(row.townStart, row.townSize);
    }
};

// The rows of `content` folded: all of them the first time, then as kept.
// Any thread.
const FoldedRows& FoldRows(const WorkFileContent& content);

// Reads and splits the work file at `path` into `content`, which is new.
// Throws platform::Exception as a fresh read of the file would.
void ParseWorkFile(const std::string& path, WorkFileContent& content);

}  // namespace velkoria
