#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// Japan Post splits some towns over several codes by block, 丁目 or floor
// ("北一条西（１～１９丁目）", "（２０～２８丁目）"); the number an address gives
// after the town tells which of them it is. All text is code page 932.
namespace velkoria {

// How a row's ranges stand to an address's number, best first.
enum class RangeFit {
    Holds,    // one of the row's ranges holds the number
    Unnamed,  // the row names no range
    Outside,  // the row names ranges, none of which holds the number, or the
              // address gives none: "その他" or "地階・階層不明" fits it better
};

// The number an address gives from byte `from` of part `part` on, the later
// parts after it: the first run of full-width digits, or kanji numerals
// followed by "丁目" ("二丁目", "十二丁目"). Nothing when there is none.
std::optional<unsigned> NumberAfter(const std::array<std::string, 4>& widenedParts, size_t part,
                                    size_t from);

// The floor an address names from byte `from` of part `part` on, the later
// parts after it: the first run of full-width digits followed by "階" or "Ｆ"
// ("７階", "７Ｆ"), unless "地下" or "Ｂ" before it makes it a basement floor,
// which the reference gives no code of its own. Nothing when there is none.
std::optional<unsigned> FloorAfter(const std::array<std::string, 4>& widenedParts, size_t part,
                                   size_t from);

// Whether `town`'s annotations name a floor of a building ("（７階）").
bool NamesFloor(std::string_view town);

// How the ranges that `town`'s annotations name stand to `number`. A range is
// an item of an annotation that starts with full-width digits: "１９",
// "１～１９丁目", "１０００～" (open), "４７８４～５１１８番地", "１５階".
RangeFit FitOfNumber(std::string_view town, std::optional<unsigned> number);

}  // namespace velkoria
