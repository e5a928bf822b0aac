/*
 * Maps a one-line file to on, off or no answer, and writes such a line back. The reader does not
 * write; the caller picks the default for no answer.
 */
#include "options/switch_file.h"

#include "platform/files.h"
#include "text/text_encoding.h"

namespace velkoria {

std::optional<bool> ReadSwitchFile(const std::string& path, std::u16string_view onLine,
                                   std::u16string_view offLine, TextList& lines) {
    if (!platform::PathExists(path)) {
        // Clearing drops the text of an earlier read but leaves `lines.encoding`, so a file
        // written later keeps that encoding.
        lines.lines.clear();
        return std::nullopt;
    }
    LoadLines(lines, path);
    if (lines.lines.empty()) {
        return std::nullopt;
    }
    if (lines.lines.front() == onLine) {
        return true;
    }
    if (lines.lines.front() == offLine) {
        return false;
    }
    return std::nullopt;
}

void WriteSwitchFile(const std::string& path, std::u16string_view line, TextList& lines) {
    lines.lines.assign(1, std::u16string(line));
    platform::ReplaceFileBytes(path,
                               text::EncodeText(lines.lines.front() + u"\r\n", lines.encoding));
}

}  // namespace velkoria
