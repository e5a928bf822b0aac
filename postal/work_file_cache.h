#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"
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
    // Empty until FoldRows fills it, then kept with the content.
    FoldedRows folded;

    std::string_view City(const WorkFileRow& row) const {
        return std::string_view(fieldText).substr(row.cityStart, row.citySize);
    }
    std::string_view Town(const WorkFileRow& row) const {
        return std::string_view(fieldText).substr(row.townStart, row.townSize);
    }
};

// The rows of `content` folded: all of them the first time, then as kept.
const FoldedRows& FoldRows(WorkFileContent& content);

// Keeps what each work file held while the file stays the same file with the
// same size and modification time; any change, and the next lookup reads it
// afresh. A file that has gone fails as a fresh read would.
//
// Files are known by the number Add gave them, so that a lookup finds its
// file without hashing or comparing a path.
class WorkFileCache {
  public:
    // `changes` tells when a file must be asked again; its owner polls it.
    explicit WorkFileCache(platform::ChangeMonitor& changes) : changes_(changes) {}

    // The number of the file at `path`: the same for the same path.
    std::uint32_t Add(const std::string& path);

    // The content stays where it is until the same file is loaded again.
    WorkFileContent& Load(std::uint32_t file);

    // The content the last Load gave.
    WorkFileContent& Content(std::uint32_t file) { return entries_[file].content; }

  private:
    struct Entry {
        Entry(const std::string& filePath, platform::ChangeMonitor& changes)
            : path(filePath), watch(filePath, changes) {}
        std::string path;
        platform::FileWatch watch;
        std::optional<platform::FileIdentity> identity;
        WorkFileContent content;
    };
    platform::ChangeMonitor& changes_;
    std::deque<Entry> entries_;  // by number; a deque keeps the contents in place
};

}  // namespace velkoria
