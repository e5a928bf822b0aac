#include "input/text_list.h"

#include "input/ansi_block_reader.h"
#include "platform/files.h"

namespace velkoria {

std::vector<std::u16string> SplitLines(std::u16string_view whole) {
    std::vector<std::u16string> lines;
    text::ForEachLine(whole, [&](std::u16string_view line) { lines.emplace_back(line); });
    return lines;
}

void LoadLines(TextList& list, const std::string& ansiPath) {
    text::DecodedText decoded = text::DecodeText(platform::ReadFileBytes(ansiPath));
    list.lines = SplitLines(decoded.text);
    list.encoding = decoded.encoding;
}

void ForEachAnsiLine(const std::string& ansiPath,
                     const std::function<void(std::string_view)>& visit) {
    ForEachAnsiLine(platform::FileReader::OpenExisting(ansiPath), visit);
}

void ForEachAnsiLine(std::unique_ptr<platform::FileReader> file,
                     const std::function<void(std::string_view)>& visit) {
    AnsiBlockReader blocks(std::move(file));
    while (const std::optional<std::string_view> text = blocks.Next()) {
        // Whole lines, each with its whole break.
        text::ForEachLine(*text, visit);
    }
}

void SaveLines(const TextList& list, const std::string& ansiPath) {
    std::u16string text;
    size_t size = 0;
    for (const std::u16string& line : list.lines) {
        size += line.size() + 2;
    }
    text.reserve(size);
    for (const std::u16string& line : list.lines) {
        text += line;
        text += u"\r\n";
    }
    platform::WriteFileBytes(ansiPath, text::EncodeText(text, list.encoding));
}

}  // namespace velkoria
