/*
 * Tests ConfiguredSource and ReadOffer on real files in temporary folders, comparing the messages
 * as the user would read them. A Source publishes a manifest signed by whichever key a test
 * passes, and its Failure checks against its own releaseKey, so the choice of signer decides
 * whether the signature holds. Tests of wrong manifest values sign them with releaseKey, because
 * ReadOffer looks at the values only after the signature is accepted.
 */
#include "tidewatch/update_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_folder.h"
#include "tests/support/test_release.h"
#include "text/text_encoding.h"
#include "text/unicode.h"
#include "tidewatch/check_failure.h"

namespace tidewatch {
namespace {

using velkoria::test_support::TempFolder;
using velkoria::test_support::TestReleaseKey;
using velkoria::test_support::WriteBytes;

// The upper-case letters among the first 16 digits show whether ReadOffer lowers the digest.
const std::string kDigest = "0123456789ABCDEF0123456789abcdef0123456789abcdef0123456789abcdef";

// The failure's message, or "(none)".
template <typename Operation>
std::u16string FailureOf(Operation operation) {
    // Only CheckFailure is caught: an exception of another type goes on to the test framework and
    // fails the test instead of passing for a message.
    try {
        operation();
    } catch (const CheckFailure& failure) {
        return failure.Message();
    }
    return u"(none)";
}

std::u16string Text(const std::string& utf8) { return text::Utf8ToUtf16(utf8); }

// "1.1.1…" of that many numbers.
std::string EditionOfParts(int parts) {
    // The first number is already there, so the loop starts at 1: three parts give "1.1.1".
    std::string edition = "1";
    for (int i = 1; i < parts; ++i) {
        edition += ".1";
    }
    return edition;
}

TEST(ConfiguredSource, IsTheFolderTheSettingsName) {
    TempFolder folder;
    const std::string settings = folder / "tidewatch.ini";
    EXPECT_EQ(ConfiguredSource(settings), std::nullopt) << "no settings file";

    struct Case {
        std::string file;
        std::optional<std::string> source;
    };
    // Among the rows are blanks around name and value, CR LF ends, two encodings and a lone byte
    // 0xE9, which is not valid UTF-8. "feed" must come out joined to the settings file's folder,
    // an empty value counts as no source, and of two sources the later wins.
    const Case cases[] = {
        {"# 更新元\r\n\r\n  source = /mnt/updates/velkoria  \r\n", "/mnt/updates/velkoria"},
        {"source=/mnt/更新\n", "/mnt/更新"},
        {text::EncodeText(u"source=/mnt/更新\n", text::TextEncoding::Utf8), "/mnt/更新"},
        {text::EncodeText(u"source=/mnt/更新\n", text::TextEncoding::Utf16LE), "/mnt/更新"},
        // A folder's name is its bytes, whatever they would read as.
        {"source=/mnt/caf\xE9\n", "/mnt/caf\xE9"},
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
              Text("「" + settings + "」の 2 行目に「=」がありません。"));
}

// An update source: the manifest, and its signature by a key.
struct Source {
    // The signature covers exactly the bytes written here. To get a mismatch, a test must
    // overwrite one of the two files after this call, since calling it again with releaseKey makes
    // them agree.
    void Publish(const std::string& manifest, const TestReleaseKey& signer) const {
        WriteBytes(folder / "manifest.txt", manifest);
        WriteBytes(folder / "manifest.sig", signer.Sign(manifest));
    }
    // Gives "(none)" when the offer is accepted.
    std::u16string Failure() const {
        return FailureOf([&] { ReadOffer(folder.Path(), releaseKey.PublicPem()); });
    }
    std::string Manifest() const { return folder / "manifest.txt"; }

    TempFolder folder;
    TestReleaseKey releaseKey;
};

TEST(ReadOffer, TakesTheSignedManifestsEditionArchiveAndChecksum) {
    Source source;
    source.Publish(
        "edition = 1.0.1\r\narchive = velkoria-1.0.1.tar.gz\r\nsha256 = " + kDigest + "\r\n",
        source.releaseKey);
    const Offer offer = ReadOffer(source.folder.Path(), source.releaseKey.PublicPem());
    EXPECT_EQ(offer.edition.Text(), "1.0.1");
    EXPECT_EQ(offer.sourceFolder, source.folder.Path());
    EXPECT_EQ(offer.archivePath, source.folder / "velkoria-1.0.1.tar.gz");
    EXPECT_EQ(offer.sha256, "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
}

// Whoever can write to the source can make a manifest; only the makers of
// Velkoria can sign one.
TEST(ReadOffer, TakesNothingThatTheReleaseKeyDidNotSign) {
    // Every field is valid, so a refusal in this test can only be about the signature.
    const std::string manifest =
        "edition=9.0\narchive=velkoria.tar.gz\nsha256=" + std::string(64, 'a') + "\n";
    const std::u16string badlySigned =
        u"の署名が正しくないため、新しい版をインストールしませんでした。\n"
        u"「Velkoria」の配布元ではない誰かが置いたか、途中で書き換えられたおそれがあります。";
    {
        // This Source has a folder of its own where manifest.sig was never written; the one used
        // below has a signature from its first Publish on.
        Source source;
        WriteBytes(source.Manifest(), manifest);
        EXPECT_EQ(
            source.Failure(),
            Text("「" + source.Manifest() +
                 "」に署名（manifest.sig）がないため、新しい版をインストールしませんでした。"));
    }
    const TestReleaseKey another;
    Source source;
    source.Publish(manifest, another);
    EXPECT_EQ(source.Failure(), Text("「" + source.Manifest() + "」") + badlySigned)
        << "signed by another key";

    source.Publish(manifest, source.releaseKey);
    // The first 11 characters are "edition=9.0", so the file now says 9.0.1 while manifest.sig
    // still belongs to the text with 9.0.
    WriteBytes(source.Manifest(), "edition=9.0.1" + manifest.substr(11));
    EXPECT_EQ(source.Failure(), Text("「" + source.Manifest() + "」") + badlySigned)
        << "changed after it was signed";

    // An empty file, plain text, 88 letters (the length of a real base64 signature) and mere
    // padding must all give the same message as a wrong key. Publish restores a matching pair each
    // round, so the replaced signature is the only fault.
    for (const std::string& signature : {std::string(), std::string("not base64\n"),
                                         std::string(88, 'A'), std::string(200, '=')}) {
        source.Publish(manifest, source.releaseKey);
        WriteBytes(source.folder / "manifest.sig", signature);
        EXPECT_EQ(source.Failure(), Text("「" + source.Manifest() + "」") + badlySigned)
            << signature;
    }
    // The counterpart of the refusals above: the same manifest with its right signature must bring
    // no complaint about signing.
    source.Publish(manifest, source.releaseKey);
    EXPECT_EQ(source.Failure().find(u"署名"), std::u16string::npos) << "the same, signed";
    // The folder holds a properly signed manifest at this point, so only the key text is at fault,
    // and that too is reported as a bad signature.
    EXPECT_EQ(FailureOf([&] { ReadOffer(source.folder.Path(), "no key"); }),
              Text("「" + source.Manifest() + "」") + badlySigned);
}

TEST(ReadOffer, TellsWhyTheSourceCannotBeUsed) {
    Source source;
    // Here the folder itself is missing. In the next check it exists but is empty, and the message
    // is about reading the manifest, which comes before the look for manifest.sig.
    EXPECT_EQ(FailureOf([&] { ReadOffer(source.folder / "gone", source.releaseKey.PublicPem()); }),
              Text("更新元のフォルダー「" + source.folder / "gone" + "」が見つかりません。"));
    EXPECT_EQ(source.Failure(),
              Text("「" + source.Manifest() +
                   "」を読めません。\nファイルまたはフォルダーが見つかりません（No such file or "
                   "directory）"));

    struct Case {
        std::string manifest;
        const char16_t* wrong;
    };
    // Lacks only the edition, so it serves both as the tail of rows with a bad edition and, alone,
    // as the row without one.
    const std::string good = "archive=a.tar.gz\nsha256=" + kDigest + "\n";
    // The digest is tried with 63 digits and then with 64 characters ending in "g", so the length
    // and the character check are each tested alone.
    const Case cases[] = {
        {"edition=1.0.x\n" + good, u"edition"},
        {good, u"edition"},
        {"edition=" + EditionOfParts(200) + "\n" + good, u"edition"},
        {"edition=2\narchive=../a.tar.gz\nsha256=" + kDigest + "\n", u"archive"},
        {"edition=2\narchive=sub/a.tar.gz\nsha256=" + kDigest + "\n", u"archive"},
        {"edition=2\nsha256=" + kDigest + "\n", u"archive"},
        {"edition=2\narchive=a.tar.gz\nsha256=" + kDigest.substr(1) + "\n", u"sha256"},
        {"edition=2\narchive=a.tar.gz\nsha256=" + kDigest.substr(1) + "g\n", u"sha256"},
    };
    for (const Case& c : cases) {
        source.Publish(c.manifest, source.releaseKey);
        EXPECT_EQ(source.Failure(),
                  Text("「" + source.Manifest() + "」の「") + c.wrong + u"」が正しくありません。")
            << c.manifest;
    }
}

// The manifest is read only when it is a small regular file: a named pipe is
// never waited on, and a big file is never read.
TEST(ReadOffer, ReadsOnlyASmallRegularManifest) {
    Source source;
    // Nothing ever writes to this pipe, so an ordinary blocking open for reading would hang the
    // test.
    ASSERT_EQ(::mkfifo(source.Manifest().c_str(), 0644), 0);
    EXPECT_EQ(source.Failure(),
              Text("「" + source.Manifest() + "」を読めません。\n通常のファイルではありません"));
    ::unlink(source.Manifest().c_str());
    // /dev/zero has no end, and the message must be about the kind of file, not its size.
    ASSERT_EQ(::symlink("/dev/zero", source.Manifest().c_str()), 0);
    EXPECT_EQ(source.Failure(),
              Text("「" + source.Manifest() + "」を読めません。\n通常のファイルではありません"));
    ::unlink(source.Manifest().c_str());
    // 64 * 1024 + 1 is 65537 bytes, one over the limit that the message names. The file is signed,
    // so its size is the only reason to refuse it.
    source.Publish(std::string(64 * 1024 + 1, '#'), source.releaseKey);
    EXPECT_EQ(source.Failure(), Text("「" + source.Manifest() +
                                     "」は大きすぎるため読みません（65536 バイトまで）。"));
}

}  // namespace
}  // namespace tidewatch
