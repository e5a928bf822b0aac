#include "input/text_list.h"

#include "platform/files.h"

namespace velkoria {

std::vector<std::u16string> SplitLines(std::u16string_view whole) {
    std::vector<std::u16string> lines;
    text::ForEachLine(whole, [&](std::u16string_view line) { lines.emplace_back(line); });
    return lines;
}

void LoadLines(TextList& list, const std::string& path) {
    text::DecodedText decoded = text::DecodeText(platform::ReadFileBytes(path));
    list.lines = SplitLines(decoded.text);
    list.encoding = decoded.encoding;
}

std::string LoadAnsiText(const std::string& path) {
    return text::DecodeToAnsi(platform::ReadFileBytes(path));
}

void SaveLines(const TextList& list, const std::string& path) {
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
    platform::ReplaceFileBytes(path, text::EncodeText(text, list.encoding));
}

}  // namespace velkoria
