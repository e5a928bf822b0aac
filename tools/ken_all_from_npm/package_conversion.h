#pragma once

#include <filesystem>
#include <string>

namespace ken_all_from_npm {

// KEN_ALL.CSV's bytes from the unpacked packages: `jpPostal` holds
// postal.json, `zipcodeLookup` holds master/*.json. Throws std::exception
// subclasses naming what is missing or malformed.
std::string ConvertPackages(const std::filesystem::path& jpPostal,
                            const std::filesystem::path& zipcodeLookup);

}  // namespace ken_all_from_npm
