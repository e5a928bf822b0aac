/*
 * Moves text between files and lines in two ways. A TextList is read whole and decoded to UTF-16,
 * and its encoding stays beside the lines so that saving encodes the same way. The visiting
 * functions pull blocks from an AnsiBlockReader and hand over one line at a time; they differ in
 * how the reader comes by its decoder.
 */
#include "input/text_list.h"

#include "input/ansi_block_reader.h"
#include "platform/files.h"

namespace velkoria {

std::vector<std::u16string> SplitLines(std::u16string_view whole) {
    std::vector<std::u16string> lines;
    text::ForEachLine(whole, [&](std::u16string_view line) { lines.emplace_back(line); });
    return lines;
}

void LoadLines(TextList& list, const std::string& path) {
    // The list is assigned only after the read, so a file that cannot be read leaves it as it was.
    text::DecodedText decoded = text::DecodeText(platform::ReadFileBytes(path));
    list.lines = SplitLines(decoded.text);
    list.encoding = decoded.encoding;
}

namespace {

void VisitLines(AnsiBlockReader& blocks, const std::function<void(std::string_view)>& visit) {
    // The optional is tested, not its text: an empty block would not end the loop.
    while (const std::optional<std::string_view> text = blocks.Next()) {
        // Whole lines, each with its whole break.
        text::ForEachLine(*text, visit);
    }
}

}  // namespace

void ForEachAnsiLine(const std::string& path, const std::function<void(std::string_view)>& visit) {
    ForEachAnsiLine(platform::FileReader::OpenExisting(path), visit);
}

void ForEachAnsiLine(std::unique_ptr<platform::FileReader> file,
                     const std::function<void(std::string_view)>& visit) {
    AnsiBlockReader blocks(std::move(file));
    VisitLines(blocks, visit);
}

void ForEachCodePageLine(std::unique_ptr<platform::FileReader> file,
                         const std::function<void(std::string_view)>& visit) {
    AnsiBlockReader blocks(std::move(file), text::AnsiLineDecoder(text::TextEncoding::Ansi));
    VisitLines(blocks, visit);
}

void ForEachUtf8Line(std::unique_ptr<platform::FileReader> file,
                     const std::function<void(std::string_view)>& visit) {
    AnsiBlockReader blocks(std::move(file), text::AnsiLineDecoder(text::TextEncoding::Utf8));
    VisitLines(blocks, visit);
}

void SaveLines(const TextList& list, const std::string& path) {
    std::u16string text;
    size_t size = 0;
    for (const std::u16string& line : list.lines) {
        // The 2 counts CR LF: lines of 1 and 3 units reserve 3 + 5 = 8.
        size += line.size() + 2;
    }
    text.reserve(size);
    for (const std::u16string& line : list.lines) {
        text += line;
        text += u"\r\n";
    }
    // Encoding is finished before the file is replaced, so a failure there leaves the old file
    // alone.
    platform::ReplaceFileBytes(path, text::EncodeText(text, list.encoding));
}

}  // namespace velkoria
