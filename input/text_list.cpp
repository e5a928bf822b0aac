#include "input/text_list.h"

#include "platform/files.h"

namespace velkoria {

std::vector<std::u16string> SplitLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        lines.emplace_back(text.substr(start));
    }
    return lines;
}

void LoadLines(TextList& list, const std::string& ansiPath) {
    platform::DecodedText decoded = platform::DecodeText(platform::ReadFileBytes(ansiPath));
    list.lines = SplitLines(decoded.text);
    list.encoding = decoded.encoding;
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
    platform::WriteFileBytes(ansiPath, platform::EncodeText(text, list.encoding));
}

}  // namespace velkoria
