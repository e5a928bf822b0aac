/*
 * Lists the bytes of an address part where a town's name may begin, and tests the text at a byte
 * for a name's start or a word's end. TownStarts skips spaces, takes the first character left and
 * then scans for directions. The helpers work on byte offsets, and CharacterAt decodes a single
 * character to UTF-16 where its kind matters.
 */
#include "diagnosis/town_start.h"

#include <array>

#include "text/cp932.h"
#include "text/notation_fold.h"

namespace velkoria {
namespace {

// In code page 932.
constexpr std::string_view kSpace = "\x81\x40";                 // the ideographic space
constexpr std::string_view kSmallSection = "\x8E\x9A";          // 字
constexpr std::string_view kLargeSection = "\x91\xE5\x8E\x9A";  // 大字
// 上る 下る 入る 上ル 下ル 入ル 上がる 下がる 上ガル 下ガル 東入 西入
constexpr std::array<std::string_view, 12> kDirections = {
    "\x8F\xE3\x82\xE9",         "\x89\xBA\x82\xE9",         "\x93\xFC\x82\xE9",
    "\x8F\xE3\x83\x8B",         "\x89\xBA\x83\x8B",         "\x93\xFC\x83\x8B",
    "\x8F\xE3\x82\xAA\x82\xE9", "\x89\xBA\x82\xAA\x82\xE9", "\x8F\xE3\x83\x4B\x83\x8B",
    "\x89\xBA\x83\x4B\x83\x8B", "\x93\x8C\x93\xFC",         "\x90\xBC\x93\xFC",
};

// The first bytes of the directions: most characters begin none, and one
// look at their first byte says so.
constexpr std::array<bool, 256> kDirectionLeads = [] {
    std::array<bool, 256> leads{};
    for (const std::string_view direction : kDirections) {
        // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
        leads[static_cast<unsigned char>(direction.front())] = true;
    }
    return leads;
}();

bool At(std::string_view text, size_t at, std::string_view what) {
    // compare cuts the range at the text's end, so a remainder shorter than `what` does not match;
    // `at` may not exceed the text's size.
    return text.compare(at, what.size(), what) == 0;
}

// The character at byte `at`, in UTF-16.
char16_t CharacterAt(std::string_view text, size_t at) {
    const std::u16string character =
        text::FromAnsi(text.substr(at, text::AnsiCharacterLength(text, at)));
    return character.empty() ? u'\0' : character.front();
}

bool SpaceAt(std::string_view text, size_t at) { return text[at] == ' ' || At(text, at, kSpace); }

// The first byte from `at` on that is not a space.
size_t PastSpaces(std::string_view text, size_t at) {
    while (at < text.size() && SpaceAt(text, at)) {
        at += text::AnsiCharacterLength(text, at);
    }
    return at;
}

}  // namespace

bool BlankFrom(std::string_view text, size_t from) { return PastSpaces(text, from) >= text.size(); }

void TownStarts(std::string_view text, size_t from, std::vector<TownStart>& starts) {
    const size_t begin = PastSpaces(text, from);
    if (begin >= text.size()) {
        return;
    }
    starts.push_back({begin, true});
    for (const std::string_view section : {kLargeSection, kSmallSection}) {
        if (At(text, begin, section)) {
            // The offset may equal the text's size when nothing follows the section word.
            starts.push_back({begin + section.size(), true});
            break;
        }
    }
    // Steps go by whole characters, since the second byte of one character can equal the first
    // byte of another and give a false match.
    for (size_t at = begin; at < text.size(); at += text::AnsiCharacterLength(text, at)) {
        if (!kDirectionLeads[static_cast<unsigned char>(text[at])]) {
            continue;
        }
        for (const std::string_view direction : kDirections) {
            if (At(text, at, direction)) {
                const size_t after = PastSpaces(text, at + direction.size());
                // "東入る梅田" gives 0, 4 and 6: "東入" matches at byte 0, then "入る" at byte 2. Offsets
                // stay strictly ascending, and a direction that ends the text adds none.
                if (after < text.size() && after > starts.back().at) {
                    starts.push_back({after, false});
                }
                break;
            }
        }
    }
}

bool WordEndsAt(std::string_view text, size_t at) {
    if (at >= text.size()) {
        return true;
    }
    constexpr std::u16string_view kNumbering = u"〇一二三四五六七八九十百千字番丁第";
    const char16_t next = CharacterAt(text, at);
    // With "梅田" ending at byte 4 of "梅田二丁目", the next character "二" is in the list, so the word
    // ends there.
    return !text::IsKanji(next) || kNumbering.find(next) != std::u16string_view::npos;
}

bool NameBeginsAt(std::string_view text, size_t at) {
    if (at >= text.size()) {
        return false;
    }
    const char16_t first = CharacterAt(text, at);
    // Only full-width digits count as a number here, so the text must be widened first.
    return !(first >= u'０' && first <= u'９');
}

}  // namespace velkoria
