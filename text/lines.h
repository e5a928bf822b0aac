#pragma once

#include <string_view>

// The lines of a text: a line ends at CR LF, a lone CR or a lone LF, and a
// break at the very end adds no empty line.
namespace text {

// Calls `visit` with each line of the text, without its break.
template <typename Char, typename Visit>
void ForEachLine(std::basic_string_view<Char> text, Visit visit) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const Char c = text[i];
        if (c == Char('\r') || c == Char('\n')) {
            visit(text.substr(start, i - start));
            if (c == Char('\r') && i + 1 < text.size() && text[i + 1] == Char('\n')) {
                ++i;
            }
            start = i + 1;
        }
    }
    if (start < text.size()) {
        visit(text.substr(start));
    }
}

// The first line, without its break; empty for an empty text.
template <typename Char>
std::basic_string_view<Char> FirstLine(std::basic_string_view<Char> text) {
    const Char breaks[] = {Char('\r'), Char('\n'), Char(0)};
    return text.substr(0, text.find_first_of(breaks));
}

}  // namespace text
