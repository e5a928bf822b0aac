#include "postal/japan_post_file.h"

#include <string>

#include "input/text_list.h"
#include "text/text_encoding.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

// Enough of the file's first rows to tell code page 932 from UTF-8.
constexpr std::size_t kFirstBytes = 1 << 16;

bool StartsAsUtf8(const std::string& path) {
    const std::unique_ptr<platform::FileReader> file = platform::FileReader::Open(path);
    if (!file) {
        return false;
    }
    std::string first(kFirstBytes, '\0');
    first.resize(file->Read(first.data(), first.size()));
    return text::DetectEncoding(first) == text::TextEncoding::Ansi &&
           text::StartsAsUtf8BeyondAscii(first);
}

}  // namespace

void ForEachJapanPostLine(const std::string& path, std::unique_ptr<platform::FileReader> file,
                          const std::function<void(std::string_view)>& visit) {
    if (StartsAsUtf8(path)) {
        ForEachUtf8Line(std::move(file), visit);
    } else {
        ForEachAnsiLine(std::move(file), visit);
    }
}

}  // namespace velkoria
