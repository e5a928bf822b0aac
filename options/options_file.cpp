/*
 * Stores the match level as one exact line of text in data/setup.dat. A read compares the file's
 * first line with the level lines and may itself write, to create or repair the file. `lines`
 * carries the text and its encoding from a load to a later save.
 */
#include "options/options_file.h"

#include <iterator>
#include <string_view>

#include "platform/exceptions.h"
#include "platform/files.h"

namespace velkoria {
namespace {

// Each level's line, in the order of MatchLevel, which is also the order in
// which a read compares them.
constexpr std::u16string_view kLevelLines[] = {
    u"住所照合チェック処理：すべての照合を行う",
    u"住所照合チェック処理：都道府県名の照合を省略する",
    u"住所照合チェック処理：照合を行わない",
};

}  // namespace

std::string DataFilePath(const std::string& programFolder, std::string_view name) {
    std::string path = programFolder;
    path += platform::kPathSeparator;
    path += "data";
    path += platform::kPathSeparator;
    path += name;
    return path;
}

std::string OptionsFilePath(const std::string& programFolder) {
    return DataFilePath(programFolder, "setup.dat");
}

MatchLevel ReadMatchLevel(const std::string& programFolder, TextList& lines) {
    const std::string path = OptionsFilePath(programFolder);
    if (!platform::PathExists(path)) {
        // The write also leaves the All line in `lines`, so the checks below pass and the loop
        // returns All without loading the file.
        WriteMatchLevel(programFolder, MatchLevel::All, lines);
    } else {
        LoadLines(lines, path);
    }
    if (lines.lines.empty()) {
        throw platform::ListIndexError(0);
    }
    for (size_t i = 0; i < std::size(kLevelLines); ++i) {
        if (lines.lines.front() == kLevelLines[i]) {
            // The index is the enum value: a match at 1 is SkipPrefecture.
            return static_cast<MatchLevel>(i);
        }
    }
    // The repair replaces the whole file, so further lines go with the bad first one.
    WriteMatchLevel(programFolder, MatchLevel::All, lines);
    return MatchLevel::All;
}

void WriteMatchLevel(const std::string& programFolder, MatchLevel level, TextList& lines) {
    lines.lines.assign(1, std::u16string(kLevelLines[static_cast<size_t>(level)]));
    SaveLines(lines, OptionsFilePath(programFolder));
}

}  // namespace velkoria
