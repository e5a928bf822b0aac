#pragma once

#include <string>
#include <string_view>

// Reference texts as tolerant matching compares them: the names folded as
// text::FoldNotation folds them, and the town text read for what it means.
namespace velkoria {

struct FoldedCity {
    std::u16string name;
    // The city without its district ("倶知安町" for "虻田郡倶知安町"), which
    // people leave out; empty for a city that has none.
    std::u16string withoutDistrict;
};

enum class TownRule {
    Head,           // the address holds `text`, the folded town head
    Unspecifiable,  // "以下に掲載がない場合": the town cannot be checked
    NumberFollows,  // "…の次に番地がくる場合": a number follows `text`, the place named
    WholeCity,      // "<city>一円": the whole city has the code
};

struct FoldedTown {
    TownRule rule = TownRule::Head;
    std::u16string text;
};

// A name (code page 932), folded: a prefecture's, or any other.
std::u16string FoldReferenceName(std::string_view name);

// A row's city (code page 932), folded.
FoldedCity FoldCity(std::string_view city);

// A row's town as the work file holds it (code page 932), read and folded;
// `city` is the row's city folded.
FoldedTown FoldTown(std::string_view town, const FoldedCity& city);

}  // namespace velkoria
