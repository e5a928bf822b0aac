/*
 * Turns the bytes of a settings file into a map of names and values. The bytes are brought to
 * UTF-8 first, then split into lines, and each line is trimmed, skipped or cut at its "=".
 */
#include "tidewatch/settings_file.h"

#include "platform/path_text.h"
#include "text/lines.h"
#include "text/text_encoding.h"
#include "text/unicode.h"
#include "tidewatch/check_failure.h"
#include "tidewatch/small_file.h"

namespace tidewatch {
namespace {

std::string_view Trimmed(std::string_view line) {
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    // For " a b " the first kept index is 1 and the last is 3, so the length is 3 and the inner
    // space stays.
    return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// The text as UTF-8: as it stands, or decoded by its byte-order mark.
std::string AsUtf8(std::string_view bytes) {
    switch (text::DetectEncoding(bytes)) {
        case text::TextEncoding::Utf16LE:
        case text::TextEncoding::Utf16BE:
            return text::Utf16ToUtf8(text::DecodeText(bytes).text);
        case text::TextEncoding::Utf8:
            // Skips the three bytes of the mark, which would otherwise become part of the first
            // name.
            return std::string(bytes.substr(3));
        case text::TextEncoding::None:
        case text::TextEncoding::Ansi:
            break;
    }
    return std::string(bytes);
}

}  // namespace

Settings ParseSettings(std::string_view bytes, const std::string& path) {
    const std::string content = AsUtf8(bytes);
    Settings settings;
    int number = 0;
    text::ForEachLine(std::string_view(content), [&](std::string_view line) {
        // Blank lines and comments are counted too, so the number in the failure is the line's
        // place in the file.
        ++number;
        // Trimming comes before the test for "#", so an indented comment is ignored as well.
        line = Trimmed(line);
        if (line.empty() || line.front() == '#') {
            return;
        }
        // The first "=" divides the line: "a=b=c" gives the name "a" and the value "b=c".
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            throw CheckFailure(u"「" + platform::PathText(path) + u"」の " +
                               text::Utf8ToUtf16(std::to_string(number)) +
                               u" 行目に「=」がありません。");
        }
        settings[std::string(Trimmed(line.substr(0, equals)))] =
            std::string(Trimmed(line.substr(equals + 1)));
    });
    return settings;
}

Settings ReadSettings(const std::string& path) {
    return ParseSettings(ReadSmallFile(path, kMostSettingsBytes), path);
}

}  // namespace tidewatch
