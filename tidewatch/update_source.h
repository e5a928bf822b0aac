#pragma once

#include <optional>
#include <string>

#include "tidewatch/edition.h"

namespace tidewatch {

// The settings file beside the checker, and the manifest in an update source.
inline constexpr char kSettingsFile[] = "tidewatch.ini";
inline constexpr char kManifestFile[] = "manifest.txt";

// A new edition as an update source offers it, its manifest signed.
struct Offer {
    Edition edition;
    // The update source's folder, and the archive of the edition in it.
    std::string sourceFolder;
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
// of the source folder) and "sha256", taken only when the manifest carries
// the signature of the release key `publicKey` (PEM), which nothing but the
// makers of Velkoria can give it, whoever may write to the source. Throws
// CheckFailure telling why when the source cannot be reached, its manifest
// is not signed by that key, or is not right.
Offer ReadOffer(const std::string& sourceFolder, const std::string& publicKey);

}  // namespace tidewatch
