#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text_encoding.h"

namespace velkoria {

// An ordered list of text lines that remembers the encoding of the file it
// last read. Setting its lines does not change that encoding.
struct TextList {
    std::vector<std::u16string> lines;
    platform::TextEncoding encoding = platform::TextEncoding::None;
};

// Replaces the list's lines by the file's and remembers its encoding.
// Throws EFOpenError when the file cannot be opened or read.
void LoadLines(TextList& list, const std::string& ansiPath);

// Creates or replaces the file: every line followed by CR LF, in the encoding
// the list last read (code page 932 when it has read none). Throws EFCreateError.
void SaveLines(const TextList& list, const std::string& ansiPath);

// Cuts text into lines: a line ends at CR LF, a lone CR or a lone LF, and a
// break at the very end adds no empty line.
std::vector<std::u16string> SplitLines(std::u16string_view text);

}  // namespace velkoria
