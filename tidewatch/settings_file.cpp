#include "tidewatch/settings_file.h"

#include "platform/files.h"
#include "platform/path_text.h"
#include "text/cp932.h"
#include "text/lines.h"
#include "text/text_encoding.h"
#include "text/unicode.h"
#include "tidewatch/check_failure.h"

namespace tidewatch {
namespace {

std::u16string_view Trimmed(std::u16string_view line) {
    const size_t first = line.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(u" \t") - first + 1);
}

}  // namespace

Settings ReadSettings(const std::string& path) {
    const std::u16string content = text::DecodeText(platform::ReadFileBytes(path)).text;
    Settings settings;
    int number = 0;
    text::ForEachLine(std::u16string_view(content), [&](std::u16string_view line) {
        ++number;
        line = Trimmed(line);
        if (line.empty() || line.front() == u'#') {
            return;
        }
        const size_t equals = line.find(u'=');
        if (equals == std::u16string_view::npos) {
            throw CheckFailure(u"「" + platform::PathText(path) + u"」の " +
                               text::Utf8ToUtf16(std::to_string(number)) +
                               u" 行目に「=」がありません。");
        }
        settings[std::u16string(Trimmed(line.substr(0, equals)))] =
            std::u16string(Trimmed(line.substr(equals + 1)));
    });
    return settings;
}

}  // namespace tidewatch
