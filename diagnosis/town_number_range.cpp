/*
 * Compares the number in an address with the number ranges that a town's bracketed annotations
 * name. NumberAfter and FloorAfter read a number from the widened address parts, starting at a
 * given place and going on through the later parts. FitOfNumber and NamesFloor walk the
 * annotations of the reference town through AnyNamedRange. All text is code page 932 and is walked
 * by whole characters, so that a trail byte is never taken for the start of a character.
 */
#include "diagnosis/town_number_range.h"

#include <limits>

#include "diagnosis/text_normalisation.h"
#include "postal/town_head.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

// Stands both for a number too big to hold and for the upper end of a range left open.
constexpr unsigned kBiggest = std::numeric_limits<unsigned>::max();

// In code page 932.
constexpr std::string_view kOpen = "\x81\x69";                 // （
constexpr std::string_view kClose = "\x81\x6A";                // ）
constexpr std::string_view kComma = "\x81\x41";                // 、
constexpr std::string_view kTilde = "\x81\x60";                // ～
// Kept apart from the other numerals because KanjiNumeralsToDigits has no digit for it;
// ReadKanjiNumber handles it itself.
constexpr std::string_view kTen = "\x8F\x5C";                  // 十
constexpr std::string_view kChome = "\x92\x9A\x96\xDA";        // 丁目
constexpr std::string_view kFloor = "\x8A\x4B";                // 階
constexpr std::string_view kLetterF = "\x82\x65";              // Ｆ
constexpr std::string_view kSmallF = "\x82\x86";               // ｆ
constexpr std::string_view kLetterB = "\x82\x61";              // Ｂ
constexpr std::string_view kSmallB = "\x82\x82";               // ｂ
constexpr std::string_view kUnderground = "\x92\x6E\x89\xBA";  // 地下

// `at` may equal the text's length, which gives false, but must not exceed it: compare throws
// std::out_of_range there.
bool At(std::string_view text, size_t at, std::string_view what) {
    return text.compare(at, what.size(), what) == 0;
}

// The value of the full-width digit at `at` ("０" to "９"), or -1.
int DigitAt(std::string_view text, size_t at) {
    if (at + 1 < text.size() && text[at] == '\x82') {
        const auto trail = static_cast<unsigned char>(text[at + 1]);
        // The trail bytes 0x4F to 0x58 are ０ to ９ in order, so 0x82 0x51 gives 0x51 - 0x4F = 2.
        if (trail >= 0x4F && trail <= 0x58) {
            return trail - 0x4F;
        }
    }
    return -1;
}

// Reads the run of full-width digits at `at`, moving `at` past it; nothing
// when there is no digit there. A value too big to hold is the biggest.
std::optional<unsigned> ReadDigits(std::string_view text, size_t& at) {
    std::optional<unsigned> value;
    for (int digit; (digit = DigitAt(text, at)) >= 0; at += 2) {
        const unsigned before = value.value_or(0);
        // With a 32-bit unsigned the limit is 429496728: ten times that plus 9 still fits. Once
        // the value is kBiggest it lies above the limit, so further digits leave it there.
        value =
            before > (kBiggest - 9) / 10 ? kBiggest : before * 10 + static_cast<unsigned>(digit);
    }
    return value;
}

// Reads the run of kanji numerals at `at` ("三", "十二", "二十三"), moving `at`
// past it; nothing when there is no numeral there.
std::optional<unsigned> ReadKanjiNumber(std::string_view text, size_t& at) {
    unsigned tens = 0;
    unsigned units = 0;
    bool any = false;
    while (at + 1 < text.size()) {
        if (At(text, at, kTen)) {
            // A 十 with nothing before it counts as one ten. 二十三 sets units to 2, moves it to tens,
            // then reads 3: 2 * 10 + 3 = 23. Numerals without 十 are read by position, so 一二 is 12.
            tens += units == 0 ? 1 : units;
            units = 0;
        } else {
            const std::string digit = KanjiNumeralsToDigits(text.substr(at, 2));
            // A numeral's two bytes come back as one digit; anything else keeps its two bytes and
            // ends the run.
            if (digit.size() != 1) {
                break;
            }
            units = units * 10 + static_cast<unsigned>(digit[0] - '0');
        }
        any = true;
        at += 2;
        // Bounds the arithmetic: units is at most 9999 * 10 + 9 here, far from overflowing. The
        // rest of a longer run stays unread at `at`.
        if (units > 9999 || tens > 9999) {
            break;
        }
    }
    return any ? std::optional<unsigned>(tens * 10 + units) : std::nullopt;
}

// Calls `visit(low, high, after)` for each range the items of the town's
// annotations name, `after` the text that follows the range, until it
// returns true; returns whether one did.
template <typename Visit>
bool AnyNamedRange(std::string_view town, Visit visit) {
    const std::string_view head = TownHead(town);
    // The subtraction is valid only because the head is a view into `town` itself. The scan starts
    // right behind it.
    const std::string_view rest =
        town.substr(static_cast<size_t>(head.data() - town.data()) + head.size());
    // Only a number standing first in an item counts, and an item begins after a bracket or 、. For
    // （１～１９丁目） the visit gets 1, 19 and the text from 丁目 on.
    bool itemStart = false;
    for (size_t at = 0; at < rest.size();) {
        if (At(rest, at, kOpen) || At(rest, at, kClose) || At(rest, at, kComma)) {
            itemStart = true;
            at += 2;
            continue;
        }
        if (itemStart) {
            itemStart = false;
            if (const std::optional<unsigned> low = ReadDigits(rest, at)) {
                unsigned high = *low;
                if (At(rest, at, kTilde)) {
                    at += kTilde.size();
                    // A tilde with no number after it leaves the range open: １０～ runs from 10 to
                    // kBiggest.
                    high = ReadDigits(rest, at).value_or(kBiggest);
                }
                if (visit(*low, high, rest.substr(at))) {
                    return true;
                }
                // ReadDigits has already moved `at`, so stepping again would skip a character,
                // perhaps the bracket that starts the next item.
                continue;
            }
        }
        at += text::AnsiCharacterLength(rest, at);
    }
    return false;
}

}  // namespace

// Full-width digits count whatever follows them, kanji numerals only before 丁目, since they are
// also part of place names. In 三番町５ the 三 is passed over and the result is 5.
std::optional<unsigned> NumberAfter(const std::array<std::string, 4>& widenedParts, size_t part,
                                    size_t from) {
    for (size_t k = part; k < widenedParts.size(); ++k) {
        const std::string_view text = widenedParts[k];
        for (size_t at = k == part ? from : 0; at < text.size();) {
            if (const std::optional<unsigned> digits = ReadDigits(text, at)) {
                return digits;
            }
            if (const std::optional<unsigned> kanji = ReadKanjiNumber(text, at)) {
                if (At(text, at, kChome)) {
                    return kanji;
                }
                continue;
            }
            at += text::AnsiCharacterLength(text, at);
        }
    }
    return std::nullopt;
}

std::optional<unsigned> FloorAfter(const std::array<std::string, 4>& widenedParts, size_t part,
                                   size_t from) {
    for (size_t k = part; k < widenedParts.size(); ++k) {
        const std::string_view text = widenedParts[k];
        const size_t start = k == part ? from : 0;
        for (size_t at = start; at < text.size();) {
            // Only what follows the town: a building may end its name with "Ｂ".
            const std::string_view before = text.substr(start, at - start);
            if (const std::optional<unsigned> digits = ReadDigits(text, at)) {
                const bool basement = before.ends_with(kLetterB) || before.ends_with(kSmallB) ||
                                      before.ends_with(kUnderground);
                if (!basement &&
                    (At(text, at, kFloor) || At(text, at, kLetterF) || At(text, at, kSmallF))) {
                    return digits;
                }
                continue;
            }
            at += text::AnsiCharacterLength(text, at);
        }
    }
    return std::nullopt;
}

// True as soon as one range is followed directly by 階: （１階） names a floor, （１～１９丁目） does not.
bool NamesFloor(std::string_view town) {
    return AnyNamedRange(
        town, [](unsigned, unsigned, std::string_view after) { return At(after, 0, kFloor); });
}

RangeFit FitOfNumber(std::string_view town, std::optional<unsigned> number) {
    bool named = false;
    const bool holds = AnyNamedRange(town, [&](unsigned low, unsigned high, std::string_view) {
        // Set for every range visited, even when there is no number to compare, so a missing
        // number gives Outside if the town names ranges and Unnamed if it names none. For the
        // range 1 to 19, the number 5 gives Holds and 20 gives Outside.
        named = true;
        return number && low <= *number && *number <= high;
    });
    return holds ? RangeFit::Holds : named ? RangeFit::Outside : RangeFit::Unnamed;
}

}  // namespace velkoria
