#pragma once

#include <string>
#include <string_view>

// How a reference row's town shows in the reference address and in the match
// lists. All text is code page 932.
namespace velkoria {

// Whether the town is "以下に掲載がない場合", the row for the rest of a municipality.
bool IsRestOfMunicipality(std::string_view town);

// "≪町域名の特定不可≫" for the town that stands for the rest of a
// municipality, "以下に掲載がない場合"; otherwise the town unchanged.
std::string_view MatchTownText(std::string_view town);

// Appends MatchTownText, with every "（次のビルを除く）" taken out as well.
void AppendTownDisplayText(std::string& out, std::string_view town);

// "／", which joins the parts of the rows of one code.
const std::string& RowSeparator();

// "≪町域名の特定不可≫".
const std::string& UnspecifiableTown();

}  // namespace velkoria
