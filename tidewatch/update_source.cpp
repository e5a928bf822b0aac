/*
 * Finds the folder that new editions come from and turns its manifest into an Offer. ReadOffer
 * works in a fixed order: the folder, the manifest's bytes, the signature over those bytes, and
 * only then the parsing, so no value of a manifest that fails the signature check is interpreted.
 * Refusals made here are CheckFailures with a Japanese message, while a missing setting is no
 * failure and gives an empty optional.
 */
#include "tidewatch/update_source.h"

#include <cctype>

#include "platform/files.h"
#include "platform/path_text.h"
#include "tidewatch/check_failure.h"
#include "tidewatch/release_signature.h"
#include "tidewatch/settings_file.h"
#include "tidewatch/small_file.h"

namespace tidewatch {
namespace {

constexpr char kSeparator = platform::kPathSeparator;
// A signature in base64 takes 88 characters; room for line breaks.
constexpr std::size_t kMostSignatureBytes = 1024;

std::u16string Quoted(const std::string& path) { return u"「" + platform::PathText(path) + u"」"; }

// A name that is absent and one set to nothing both give an empty string, so callers need to test
// only for that.
std::string Value(const Settings& settings, const std::string& name) {
    const auto found = settings.find(name);
    return found == settings.end() ? std::string() : found->second;
}

bool IsHexDigest(std::string_view digest) {
    return digest.size() == 64 &&
           digest.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// Keeps the archive directly inside the source folder: "../a.tar.gz" and "sub/a.tar.gz" fail by
// their slash, ".." by its name.
bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> ConfiguredSource(const std::string& settingsPath) {
    if (!platform::PathExists(settingsPath)) {
        return std::nullopt;
    }
    const std::string folder = Value(ReadSettings(settingsPath), "source");
    if (folder.empty()) {
        return std::nullopt;
    }
    if (folder.front() == kSeparator) {
        return folder;
    }
    // Taking end + 1 characters keeps the separator: "/opt/app/tidewatch.ini" with "feed" gives
    // "/opt/app/feed". A settings path without a separator leaves the folder as written.
    const size_t end = settingsPath.rfind(kSeparator);
    return end == std::string::npos ? folder : settingsPath.substr(0, end + 1) + folder;
}

Offer ReadOffer(const std::string& sourceFolder, const std::string& publicKey) {
    if (!platform::IsFolder(sourceFolder)) {
        throw CheckFailure(u"更新元のフォルダー" + Quoted(sourceFolder) + u"が見つかりません。");
    }
    const std::string manifestPath = sourceFolder + kSeparator + kManifestFile;
    const std::string signaturePath = sourceFolder + kSeparator + kSignatureFile;
    // The signature check and the parser both use this one copy; reading the file again for
    // parsing could give bytes that were not checked.
    const std::string manifestBytes = ReadSmallFile(manifestPath, kMostSettingsBytes);
    if (!platform::PathExists(signaturePath)) {
        throw CheckFailure(Quoted(manifestPath) + u"に署名（" + platform::PathText(kSignatureFile) +
                           u"）がないため、新しい版をインストールしませんでした。");
    }
    if (!IsSignedByReleaseKey(manifestBytes, ReadSmallFile(signaturePath, kMostSignatureBytes),
                              publicKey)) {
        throw CheckFailure(Quoted(manifestPath) +
                           u"の署名が正しくないため、新しい版をインストールしませんでした。\n"
                           u"「Velkoria」の配布元ではない誰かが置いたか、途中で書き換えられた"
                           u"おそれがあります。");
    }
    const Settings manifest = ParseSettings(manifestBytes, manifestPath);
    auto wrong = [&](const char16_t* name) {
        return CheckFailure(Quoted(manifestPath) + u"の「" + name + u"」が正しくありません。");
    };
    const std::optional<Edition> edition = Edition::Parse(Value(manifest, "edition"));
    if (!edition) {
        throw wrong(u"edition");
    }
    const std::string archive = Value(manifest, "archive");
    if (!IsPlainFileName(archive)) {
        throw wrong(u"archive");
    }
    std::string digest = Value(manifest, "sha256");
    if (!IsHexDigest(digest)) {
        throw wrong(u"sha256");
    }
    // IsHexDigest lets both cases through, but an Offer promises lower-case digits.
    for (char& c : digest) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return Offer{*edition, sourceFolder, sourceFolder + kSeparator + archive, digest};
}

}  // namespace tidewatch
