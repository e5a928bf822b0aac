#pragma once

#include <optional>
#include <string>

#include "tidewatch/edition.h"

namespace tidewatch {

// The settings file beside the checker, and the manifest in an update source.
inline constexpr char kSettingsFile[] = "tidewatch.ini";
inline constexpr char kManifestFile[] = "manifest.txt";

// A new edition as an update source offers it.
struct Offer {
    Edition edition;
    // The archive of the edition in the source folder, ANSI.
    std::string archivePath;
    // The archive's SHA-256, 64 lower-case hexadecimal digits.
    std::string sha256;
};

// The update source that the settings file names with "source": a folder,
// local or mounted; a relative one counts from the settings file's folder.
// Nothing when there is no settings file or it names no source. Throws
// CheckFailure for a settings file that cannot be read.
std::optional<std::string> ConfiguredSource(const std::string& settingsPath);

// What the source offers, from its manifest: "edition", "archive" (a file
// of the source folder) and "sha256". Throws CheckFailure telling why when
// the source cannot be reached or its manifest is not right.
Offer ReadOffer(const std::string& sourceFolder);

}  // namespace tidewatch
