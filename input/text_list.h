#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_reader.h"
#include "text/lines.h"
#include "text/text_encoding.h"

namespace velkoria {

// An ordered list of text lines that remembers the encoding of the file it
// last read. Setting its lines does not change that encoding.
struct TextList {
    std::vector<std::u16string> lines;
    text::TextEncoding encoding = text::TextEncoding::None;
};

// Replaces the list's lines by the file's and remembers its encoding.
// Throws EFOpenError when the file cannot be opened or read.
void LoadLines(TextList& list, const std::string& path);

// Creates or replaces the file whole: every line followed by CR LF, in the
// encoding the list last read (code page 932 when it has read none). A
// reader meanwhile finds the old file or the new one, never a part of
// either. Throws EFCreateError.
void SaveLines(const TextList& list, const std::string& path);

// Cuts text into lines, as text::ForEachLine does.
std::vector<std::u16string> SplitLines(std::u16string_view whole);

// Calls `visit` with each line of the file in code page 932, as LoadLines
// reads it and ToAnsi then writes it, reading a block at a time so that the
// file is never held whole. Throws EFOpenError.
void ForEachAnsiLine(const std::string& path, const std::function<void(std::string_view)>& visit);
// The same for a file opened already.
void ForEachAnsiLine(std::unique_ptr<platform::FileReader> file,
                     const std::function<void(std::string_view)>& visit);
// The same for a file that this program wrote in code page 932 itself, whose
// first bytes tell nothing of its encoding.
void ForEachCodePageLine(std::unique_ptr<platform::FileReader> file,
                         const std::function<void(std::string_view)>& visit);
// The same for a file known to be UTF-8 without a byte-order mark.
void ForEachUtf8Line(std::unique_ptr<platform::FileReader> file,
                     const std::function<void(std::string_view)>& visit);

}  // namespace velkoria
