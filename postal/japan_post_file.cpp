/*
 * Tells unmarked UTF-8 from other encodings and brings the text to code page 932. A file is judged
 * by its first 64 KiB, read through a second reader on its path, before the caller's reader is
 * handed on for the lines. A text already in memory is judged by the same test.
 */
#include "postal/japan_post_file.h"

#include <string>

#include "input/text_list.h"
#include "text/cp932.h"
#include "text/text_encoding.h"
#include "text/unicode.h"
#include "text/utf8_check.h"

namespace velkoria {
namespace {

// Enough of the file's first rows to tell code page 932 from UTF-8.
constexpr std::size_t kFirstBytes = 1 << 16;

// Whether the first bytes of a file are UTF-8 without a byte-order mark.
bool StartsAsUtf8(std::string_view first) {
    if (text::DetectEncoding(first) != text::TextEncoding::Ansi) {
        return false;
    }
    text::Utf8Check check;
    // The cut makes a whole text in memory and a file on disk answer alike.
    check.Add(first.substr(0, kFirstBytes));
    return check.StartsAsUtf8();
}

bool FileStartsAsUtf8(const std::string& path) {
    const std::unique_ptr<platform::FileReader> file = platform::FileReader::Open(path);
    if (!file) {
        return false;
    }
    std::string first(kFirstBytes, '\0');
    // Without this, a shorter file would be judged with trailing zero bytes.
    first.resize(file->Read(first.data(), first.size()));
    return StartsAsUtf8(first);
}

}  // namespace

void ForEachJapanPostLine(const std::string& path, std::unique_ptr<platform::FileReader> file,
                          const std::function<void(std::string_view)>& visit) {
    if (FileStartsAsUtf8(path)) {
        ForEachUtf8Line(std::move(file), visit);
    } else {
        ForEachAnsiLine(std::move(file), visit);
    }
}

bool IsCodePage932As(std::string_view firstBytes) {
    return text::DetectEncoding(firstBytes) == text::TextEncoding::Ansi &&
           !StartsAsUtf8(firstBytes);
}

std::string JapanPostTextInCodePage932(std::string bytes) {
    if (StartsAsUtf8(bytes)) {
        return text::ToAnsi(text::Utf8ToUtf16(bytes));
    }
    // Only texts with a byte-order mark get here.
    if (text::DetectEncoding(bytes) != text::TextEncoding::Ansi) {
        return text::ToAnsi(text::DecodeText(bytes).text);
    }
    return bytes;
}

}  // namespace velkoria
