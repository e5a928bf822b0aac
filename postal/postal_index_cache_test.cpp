#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/application.h"
#include "platform/file_identity.h"
#include "platform/files.h"
#include "platform/filesystem_path.h"
#include "platform/hooks.h"
#include "postal/content_hash.h"
#include "postal/postal_index_build.h"
#include "postal/postal_index_cache.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace velkoria {
namespace {

using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

// What a build leaves to the lookup and the report: the range index, the
// rows read, and every file of the work folder by name.
struct Built {
    std::vector<std::u16string> ranges;
    std::size_t rows = 0;
    std::map<std::string, std::string> workFiles;
    bool operator==(const Built&) const = default;
};

// Rows that give each part of a build: a prefecture in two runs, a town cut
// over two rows, and ranges out of order.
const std::vector<test_support::ReferenceRow> kRows = {
    {u"4980001", u"愛知県", u"弥富市", u"一"},
    {u"4980000", u"三重県", u"桑名郡木曽岬町", u"二"},
    {u"0660005", u"三重県", u"千歳市", u"協和（８８－２、"},
    {u"0660005", u"三重県", u"千歳市", u"４２７－３番地）"},
    {u"4980002", u"愛知県", u"弥富市", u"三"},
};

class PostalIndexCacheTest : public ::testing::Test {
  protected:
    PostalIndexCacheTest() { platform::Application::ClearTerminated(); }
    ~PostalIndexCacheTest() override { platform::Application::ClearTerminated(); }

    std::string Reference() const { return program / "data/KEN_ALL.CSV"; }

    // Builds into a work folder of its own, which it then reads and removes.
    Built Build() {
        const std::string work = program / ("work" + std::to_string(++builds_));
        Built built;
        ReferenceReading reading;
        built.ranges = BuildPostalIndex(program.Path(), work, reading).lines;
        built.rows = reading.rows;
        for (const auto& file :
             std::filesystem::directory_iterator(platform::FilesystemPath(work))) {
            built.workFiles[platform::NativePath(file.path().filename())] =
                ReadBytes(platform::NativePath(file.path()));
        }
        std::filesystem::remove_all(platform::FilesystemPath(work));
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_FALSE(platform::Application::Terminated());
        return built;
    }

    // The same build with no cache at all, as every run made it before.
    Built BuildWithoutCache() {
        const platform::ScopedHooks none(
            {.cacheFolder = [] { return std::optional<std::string>(); }});
        return Build();
    }

    std::string Entry() const { return PostalIndexCache::For(Reference())->EntryPath(); }

    TempFolder program;
    TempFolder cache;
    test_support::MessageBoxRecorder boxes;
    platform::ScopedHooks hooks{{.cacheFolder = [this] { return std::optional(cache.Path()); }}};
    int builds_ = 0;
};

TEST_F(PostalIndexCacheTest, AWarmBuildTakesTheEntryAndGivesWhatTheBuildGave) {
    test_support::WriteReferenceFile(program.Path(), kRows);
    const Built uncached = BuildWithoutCache();
    ASSERT_EQ(uncached.workFiles.size(), 2u);
    EXPECT_FALSE(platform::PathExists(Entry()));

    EXPECT_EQ(Build(), uncached);
    const std::optional<platform::FileIdentity> stored = platform::IdentifyFile(Entry());
    ASSERT_TRUE(stored);
    EXPECT_EQ(Build(), uncached);
    // Taken as it was, not built and written again.
    EXPECT_EQ(platform::IdentifyFile(Entry()), stored);
}

// A file changed under the same size and modification time is told by its
// bytes; its old entry stays for the content it was made for.
TEST_F(PostalIndexCacheTest, AChangedReferenceFileIsNeverServedFromTheCache) {
    test_support::WriteReferenceFile(program.Path(), kRows);
    Build();
    const std::string oldEntry = Entry();
    const auto modified = std::filesystem::last_write_time(platform::FilesystemPath(Reference()));
    std::vector<test_support::ReferenceRow> changed = kRows;
    changed[0].code = u"4980009";
    changed[4].town = u"四";
    test_support::WriteReferenceFile(program.Path(), changed);
    std::filesystem::last_write_time(platform::FilesystemPath(Reference()), modified);
    ASSERT_EQ(test_support::ReferenceFileBytes(changed).size(),
              test_support::ReferenceFileBytes(kRows).size());

    const Built expected = BuildWithoutCache();
    EXPECT_EQ(Build(), expected);
    EXPECT_EQ(Build(), expected);
    EXPECT_NE(Entry(), oldEntry);
    EXPECT_TRUE(platform::PathExists(oldEntry));
}

// A damaged entry is never trusted: the build runs again and writes it anew.
TEST_F(PostalIndexCacheTest, ADamagedEntryIsBuiltAgain) {
    test_support::WriteReferenceFile(program.Path(), kRows);
    const Built expected = Build();
    const std::string good = ReadBytes(Entry());
    struct Case {
        const char* name;
        std::string bytes;
    };
    const auto flipped = [&](std::size_t at) {
        std::string bytes = good;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x20);
        return bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut in the header", good.substr(0, 20)},
        {"cut in the work files", good.substr(0, good.size() - 7)},
        {"a byte more", good + "x"},
        {"a byte of the format", flipped(3)},
        {"a byte of the key", flipped(30)},
        {"a byte of a work file", flipped(good.size() - 5)},
        {"made for other bytes", std::string(good).replace(32, 8, 8, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Entry(), c.bytes);
        EXPECT_EQ(Build(), expected);
        EXPECT_EQ(ReadBytes(Entry()), good);
    }
}

// Two runs may build at once: each writes its entry whole under a name of
// its own and then gives it the entry's name, so whichever ends last leaves
// a good entry, and what a killed builder left is never read.
TEST_F(PostalIndexCacheTest, BuildersAtOnceLeaveAGoodEntry) {
    test_support::WriteReferenceFile(program.Path(), kRows);
    const Built expected = BuildWithoutCache();
#ifdef _WIN32
    const std::string process = std::to_string(::GetCurrentProcessId());
#else
    const std::string process = std::to_string(::getpid());
#endif
    // The name this process's next entry would take first.
    const std::string halfWritten = Entry() + "." + process + ".0.tmp";
    WriteBytes(halfWritten, "velkoria postal index 1\n\x01");
    EXPECT_EQ(Build(), expected);
    const std::string good = ReadBytes(Entry());
    EXPECT_EQ(ReadBytes(halfWritten), "velkoria postal index 1\n\x01");

    // One run looks first and finds nothing; another builds and stores;
    // then the first stores what it built.
    std::filesystem::remove(platform::FilesystemPath(Entry()));
    const std::optional<PostalIndexCache> first = PostalIndexCache::For(Reference());
    ASSERT_TRUE(first);
    std::string bytes;
    EXPECT_FALSE(first->Load(bytes));
    EXPECT_EQ(Build(), expected);
    std::string stored;
    const std::optional<PostalIndexContent> content = first->Load(stored);
    ASSERT_TRUE(content);
    first->Store(*content);
    EXPECT_EQ(ReadBytes(Entry()), good);
    EXPECT_EQ(Build(), expected);
}

// A cache that cannot be had or written is no cache: the build runs as it
// would without one, and says nothing of it.
TEST_F(PostalIndexCacheTest, ACacheThatCannotBeWrittenStillBuilds) {
    test_support::WriteReferenceFile(program.Path(), kRows);
    const Built expected = BuildWithoutCache();
    WriteBytes(cache / "file", "x");
    std::filesystem::create_directories(platform::FilesystemPath(Entry()));
    struct Case {
        const char* name;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"none", std::nullopt},
        {"missing", cache / "missing"},
        {"under a file", cache / "file/velkoria"},
        {"a folder in the entry's place", cache.Path()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::ScopedHooks folder({.cacheFolder = [&] { return c.folder; }});
        EXPECT_EQ(Build(), expected);
        EXPECT_EQ(Build(), expected);
    }
    EXPECT_TRUE(std::filesystem::is_directory(platform::FilesystemPath(Entry())));
}

// An entry comes from outside: one that names a work file outside the work
// folder, or one file twice, is refused even with a right checksum.
TEST(PostalIndexEntry, RefusesWorkFilesThatAreNoPlainFileNamesOrComeTwice) {
    const ReferenceKey key{100, 7};
    const PostalIndexContent good{.rows = 1,
                                  .ranges = {"1000001,1000001,tokyo"},
                                  .workFiles = {{"tokyo", "1000001,a,b\r\n"}}};
    // The decoded content points into the entry's bytes.
    const std::string entry = EncodeIndexEntry(key, good);
    const std::optional<PostalIndexContent> decoded = DecodeIndexEntry(entry, key);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rows, 1u);
    EXPECT_EQ(decoded->ranges, good.ranges);
    ASSERT_EQ(decoded->workFiles.size(), 1u);
    EXPECT_EQ(decoded->workFiles[0].prefecture, "tokyo");
    EXPECT_EQ(decoded->workFiles[0].text, "1000001,a,b\r\n");
    EXPECT_FALSE(DecodeIndexEntry(EncodeIndexEntry(key, good), {100, 8}));
    EXPECT_FALSE(DecodeIndexEntry(EncodeIndexEntry(key, good), {101, 7}));

    for (const std::vector<WorkFileText>& files : std::vector<std::vector<WorkFileText>>{
             {{"..", "x"}},
             {{"../evil", "x"}},
             {{"", "x"}},
             {{"a/b", "x"}},
             {{"tokyo", "x"}, {"tokyo", "y"}},
         }) {
        PostalIndexContent bad = good;
        bad.workFiles = files;
        EXPECT_FALSE(DecodeIndexEntry(EncodeIndexEntry(key, bad), key)) << files[0].prefecture;
    }
}

TEST(ContentHash, IsTheSameHoweverTheBytesAreCutAndTellsEveryByte) {
    std::string bytes;
    for (int i = 0; i < 200; ++i) {
        bytes += static_cast<char>(i * 7);
    }
    const std::uint64_t whole = HashOf(bytes);
    for (const std::size_t piece : {1u, 3u, 31u, 32u, 33u, 64u, 199u}) {
        ContentHash hash;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            hash.Add(std::string_view(bytes).substr(at, piece));
        }
        EXPECT_EQ(hash.Value(), whole) << piece;
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        EXPECT_NE(HashOf(changed), whole) << at;
    }
    EXPECT_NE(HashOf(bytes.substr(0, 199)), whole);
    EXPECT_NE(HashOf(bytes + '\0'), whole);
}

}  // namespace
}  // namespace velkoria
