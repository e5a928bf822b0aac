/*
 * Keeps the tolerance setting as a switch file; the two lines below are the exact text stored in
 * it, and the shared switch functions do the rest.
 */
#include "options/tolerance_file.h"

#include <string_view>

#include "options/options_file.h"
#include "options/switch_file.h"

namespace velkoria {
namespace {

constexpr std::u16string_view kOnLine = u"住所照合チェック処理：表記ゆれを許容する";
constexpr std::u16string_view kOffLine = u"住所照合チェック処理：表記ゆれを許容しない";

}  // namespace

std::string ToleranceFilePath(const std::string& programFolder) {
    return DataFilePath(programFolder, "tolerance.dat");
}

bool ReadTolerance(const std::string& programFolder, TextList& lines) {
    // No answer becomes off, so just kOnLine gives true.
    return ReadSwitchFile(ToleranceFilePath(programFolder), kOnLine, kOffLine, lines)
        .value_or(false);
}

void WriteTolerance(const std::string& programFolder, bool tolerant, TextList& lines) {
    WriteSwitchFile(ToleranceFilePath(programFolder), tolerant ? kOnLine : kOffLine, lines);
}

}  // namespace velkoria
