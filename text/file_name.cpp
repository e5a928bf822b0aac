/*
 * Examines names by their characters alone: a path in ANSI bytes is read in one forward pass, a
 * single UTF-16 name unit by unit.
 */
#include "text/file_name.h"

#include "text/cp932.h"

namespace text {
namespace {

constexpr bool IsComponentDelimiter(char c) {
#ifdef _WIN32
    // The colon parts a drive from a relative name, as in "C:book.csv".
    return c == '\\' || c == '/' || c == ':';
#else
    return c == '/';
#endif
}

}  // namespace

std::string_view FileExtension(std::string_view ansiPath) {
    std::string_view::size_type dot = std::string_view::npos;
    for (std::string_view::size_type i = 0; i < ansiPath.size(); ++i) {
        const char c = ansiPath[i];
        if (IsAnsiLeadByte(static_cast<unsigned char>(c))) {
            // Lead and trail bytes overlap in range, so only a scan from the start can tell them
            // apart.
            ++i;
        } else if (IsComponentDelimiter(c)) {
            // Forgets a dot in a folder's name.
            dot = std::string_view::npos;
        } else if (c == '.') {
            dot = i;
        }
    }
    return dot == std::string_view::npos ? std::string_view{} : ansiPath.substr(dot);
}

bool IsPlainFileName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") {
        return false;
    }
    for (const char16_t c : name) {
        if (c < 0x20 || c == 0x7F || c == u'/' || c == u'\\') {
            return false;
        }
    }
    return true;
}

}  // namespace text
