#include "tidewatch/update_source.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"
#include "text/text_encoding.h"
#include "text/unicode.h"
#include "tidewatch/check_failure.h"

namespace tidewatch {
namespace {

using velkoria::testing::TempFolder;
using velkoria::testing::WriteBytes;

const std::string kDigest = "0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef";

// The failure's message, or "(none)".
template <typename Operation>
std::u16string FailureOf(Operation operation) {
    try {
        operation();
    } catch (const CheckFailure& failure) {
        return failure.Message();
    }
    return u"(none)";
}

TEST(ConfiguredSource, IsTheFolderTheSettingsName) {
    TempFolder folder;
    const std::string settings = folder / "tidewatch.ini";
    EXPECT_EQ(ConfiguredSource(settings), std::nullopt) << "no settings file";

    struct Case {
        std::string file;
        std::optional<std::string> source;
    };
    const Case cases[] = {
        {"# 更新元\r\n\r\n  source = /mnt/updates/velkoria  \r\n", "/mnt/updates/velkoria"},
        {text::EncodeText(u"source=/mnt/更新\n", text::TextEncoding::Utf8), "/mnt/更新"},
        {"source=feed\n", folder / "feed"},
        {"source=\n", std::nullopt},
        {"# nothing set\n", std::nullopt},
        {"source=/first\nsource=/second\n", "/second"},
    };
    for (const Case& c : cases) {
        WriteBytes(settings, c.file);
        EXPECT_EQ(ConfiguredSource(settings), c.source) << c.file;
    }
    WriteBytes(settings, "# settings\nsource /mnt/updates\n");
    EXPECT_EQ(FailureOf([&] { ConfiguredSource(settings); }),
              text::Utf8ToUtf16("「" + settings + "」の 2 行目に「=」がありません。"));
}

TEST(ReadOffer, TakesTheManifestsEditionArchiveAndChecksum) {
    TempFolder source;
    WriteBytes(
        source / "manifest.txt",
        "edition = 1.0.1\r\narchive = velkoria-1.0.1.tar.gz\r\nsha256 = " + kDigest + "\r\n");
    const Offer offer = ReadOffer(source.Path());
    EXPECT_EQ(offer.edition.Text(), "1.0.1");
    EXPECT_EQ(offer.archivePath, source / "velkoria-1.0.1.tar.gz");
    EXPECT_EQ(offer.sha256, "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
}

TEST(ReadOffer, TellsWhyTheSourceCannotBeUsed) {
    TempFolder source;
    EXPECT_EQ(FailureOf([&] { ReadOffer(source / "gone"); }),
              text::Utf8ToUtf16("更新元のフォルダー「" + source / "gone" + "」が見つかりません。"));
    EXPECT_TRUE(
        FailureOf([&] {
            ReadOffer(source.Path());
        }).starts_with(text::Utf8ToUtf16("「" + source / "manifest.txt" + "」を読めません。\n")));

    struct Case {
        std::string manifest;
        const char16_t* wrong;
    };
    const std::string good = "archive=a.tar.gz\nsha256=" + kDigest + "\n";
    const Case cases[] = {
        {"edition=1.0.x\n" + good, u"edition"},
        {good, u"edition"},
        {"edition=2\narchive=../a.tar.gz\nsha256=" + kDigest + "\n", u"archive"},
        {"edition=2\narchive=sub/a.tar.gz\nsha256=" + kDigest + "\n", u"archive"},
        {"edition=2\nsha256=" + kDigest + "\n", u"archive"},
        {"edition=2\narchive=a.tar.gz\nsha256=" + kDigest.substr(1) + "\n", u"sha256"},
        {"edition=2\narchive=a.tar.gz\nsha256=" + kDigest.substr(1) + "g\n", u"sha256"},
    };
    for (const Case& c : cases) {
        WriteBytes(source / "manifest.txt", c.manifest);
        EXPECT_EQ(FailureOf([&] { ReadOffer(source.Path()); }),
                  text::Utf8ToUtf16("「" + source / "manifest.txt" + "」の「") + c.wrong +
                      u"」が正しくありません。")
            << c.manifest;
    }
}

}  // namespace
}  // namespace tidewatch
