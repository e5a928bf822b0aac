#include "options/tolerance_file.h"

#include <string_view>

#include "options/options_file.h"
#include "platform/files.h"
#include "text/text_encoding.h"

namespace velkoria {
namespace {

constexpr std::u16string_view kOnLine = u"住所照合チェック処理：表記ゆれを許容する";
constexpr std::u16string_view kOffLine = u"住所照合チェック処理：表記ゆれを許容しない";

}  // namespace

std::string ToleranceFilePath(const std::string& programFolder) {
    return DataFilePath(programFolder, "tolerance.dat");
}

bool ReadTolerance(const std::string& programFolder, TextList& lines) {
    const std::string path = ToleranceFilePath(programFolder);
    if (!platform::PathExists(path)) {
        lines.lines.clear();
        return false;
    }
    LoadLines(lines, path);
    return !lines.lines.empty() && lines.lines.front() == kOnLine;
}

void WriteTolerance(const std::string& programFolder, bool tolerant, TextList& lines) {
    lines.lines.assign(1, std::u16string(tolerant ? kOnLine : kOffLine));
    platform::ReplaceFileBytes(ToleranceFilePath(programFolder),
                               text::EncodeText(lines.lines.front() + u"\r\n", lines.encoding));
}

}  // namespace velkoria
