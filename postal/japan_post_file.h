#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_reader.h"

namespace velkoria {

// Calls `visit` with each line of one of Japan Post's files, opened from
// `path`, in code page 932. Japan Post publishes KEN_ALL.CSV and
// JIGYOSYO.CSV in code page 932 and KEN_ALL.CSV's rows also in UTF-8
// without a byte-order mark (utf_ken_all.csv), so a file that starts as
// UTF-8 is read as UTF-8; any other is read as LoadLines reads a file.
// Throws EFOpenError.
void ForEachJapanPostLine(const std::string& path, std::unique_ptr<platform::FileReader> file,
                          const std::function<void(std::string_view)>& visit);

// Whether a file that begins with `firstBytes` is code page 932 as it stands:
// neither UTF-8 nor marked with a byte-order mark.
bool IsCodePage932As(std::string_view firstBytes);

// The whole text of one of Japan Post's files in code page 932, told as
// ForEachJapanPostLine tells it: from UTF-8, or from the encoding of its
// byte-order mark; code page 932 is given back as it is, for the caller to
// bring to the form LoadLines gives (text::CanonicalAnsi) where it needs to.
std::string JapanPostTextInCodePage932(std::string bytes);

}  // namespace velkoria
