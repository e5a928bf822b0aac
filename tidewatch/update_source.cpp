#include "tidewatch/update_source.h"

#include <cctype>

#include "platform/files.h"
#include "platform/path_text.h"
#include "text/cp932.h"
#include "text/unicode.h"
#include "tidewatch/check_failure.h"
#include "tidewatch/settings_file.h"

namespace tidewatch {
namespace {

constexpr char kSeparator = platform::kPathSeparator;

std::u16string Quoted(const std::string& path) { return u"「" + platform::PathText(path) + u"」"; }

Settings ReadOrFail(const std::string& path) {
    try {
        return ReadSettings(path);
    } catch (const CheckFailure&) {
        throw;
    } catch (const platform::Exception& failure) {
        throw CheckFailure(Quoted(path) + u"を読めません。\n" + failure.Message());
    }
}

std::u16string Value(const Settings& settings, const std::u16string& name) {
    const auto found = settings.find(name);
    return found == settings.end() ? std::u16string() : found->second;
}

bool IsHexDigest(std::u16string_view digest) {
    return digest.size() == 64 &&
           digest.find_first_not_of(u"0123456789abcdefABCDEF") == std::u16string_view::npos;
}

bool IsPlainFileName(std::u16string_view name) {
    return !name.empty() && name != u"." && name != u".." &&
           name.find_first_of(u"/\\") == std::u16string_view::npos;
}

}  // namespace

std::optional<std::string> ConfiguredSource(const std::string& settingsPath) {
    if (!platform::PathExists(settingsPath)) {
        return std::nullopt;
    }
    const std::u16string source = Value(ReadOrFail(settingsPath), u"source");
    if (source.empty()) {
        return std::nullopt;
    }
    const std::string folder = platform::PathFromText(source);
    if (folder.front() == kSeparator) {
        return folder;
    }
    const size_t end = settingsPath.rfind(kSeparator);
    return end == std::string::npos ? folder : settingsPath.substr(0, end + 1) + folder;
}

Offer ReadOffer(const std::string& sourceFolder) {
    if (!platform::IsFolder(sourceFolder)) {
        throw CheckFailure(u"更新元のフォルダー" + Quoted(sourceFolder) + u"が見つかりません。");
    }
    const std::string manifestPath = sourceFolder + kSeparator + kManifestFile;
    const Settings manifest = ReadOrFail(manifestPath);
    auto wrong = [&](const char16_t* name) {
        return CheckFailure(Quoted(manifestPath) + u"の「" + name + u"」が正しくありません。");
    };
    const std::optional<Edition> edition =
        Edition::Parse(text::Utf16ToUtf8(Value(manifest, u"edition")));
    if (!edition) {
        throw wrong(u"edition");
    }
    const std::u16string archive = Value(manifest, u"archive");
    if (!IsPlainFileName(archive)) {
        throw wrong(u"archive");
    }
    const std::u16string written = Value(manifest, u"sha256");
    if (!IsHexDigest(written)) {
        throw wrong(u"sha256");
    }
    std::string digest = text::Utf16ToUtf8(written);
    for (char& c : digest) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return Offer{*edition, sourceFolder + kSeparator + platform::PathFromText(archive), digest};
}

}  // namespace tidewatch
