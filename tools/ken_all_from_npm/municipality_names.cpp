/*
 * Groups the municipality names by prefecture once, then cuts each text by a scan over one
 * prefecture's names.
 */
#include "tools/ken_all_from_npm/municipality_names.h"

namespace ken_all_from_npm {

MunicipalityNames::MunicipalityNames(const ZipcodeLookupData& data) {
    for (const auto& [code, city] : data.Cities()) {
        // A city code starts with its prefecture's two digits: 22138 goes under 22.
        byPrefecture_[code.substr(0, 2)].push_back({city.name, code});
    }
}

std::optional<CityAndTown> MunicipalityNames::Split(const std::string& prefectureCode,
                                                    std::string_view cityAndTown) const {
    const auto found = byPrefecture_.find(prefectureCode);
    if (found == byPrefecture_.end()) {
        return std::nullopt;
    }
    const Municipality* longest = nullptr;
    for (const auto& municipality : found->second) {
        if (cityAndTown.starts_with(municipality.name) &&
            (longest == nullptr || municipality.name.size() > longest->name.size())) {
            longest = &municipality;
        }
    }
    if (longest == nullptr) {
        return std::nullopt;
    }
    // The length is in UTF-8 bytes, like the text; a text that is just the municipality's name
    // leaves an empty town.
    return CityAndTown{longest->code, std::string(cityAndTown.substr(longest->name.size()))};
}

}  // namespace ken_all_from_npm
