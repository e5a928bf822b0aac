#include "postal/town_head.h"

#include "text/cp932.h"

namespace velkoria {
namespace {

// "（" in code page 932, told by its two bytes without a call to compare them.
bool OpensAt(std::string_view text, size_t at) {
    return at + 1 < text.size() && text[at] == '\x81' && text[at + 1] == '\x69';
}

}  // namespace

std::string_view TownHead(std::string_view town) {
    size_t start = 0;
    while (OpensAt(town, start)) {
        start += 2;
    }
    size_t end = start;
    while (end < town.size() && !OpensAt(town, end)) {
        end += text::AnsiCharacterLength(town, end);
    }
    return town.substr(start, end - start);
}

}  // namespace velkoria
