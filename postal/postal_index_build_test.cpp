/*
 * Builds the postal index from small reference files in temporary folders and checks the range
 * entries, the bytes of the work files and the reported failures. Each test writes
 * data/KEN_ALL.CSV, runs the build into the work folder beside it, then reads the results back
 * from disk. Message boxes are recorded, and the application's terminated flag shows whether the
 * build asked for the end. That flag and the recorded boxes outlast a build, so they are cleared
 * wherever a test runs several failing ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "postal/postal_index_build.h"

#include "platform/application.h"
#include "platform/change_monitor.h"
#include "platform/files.h"
#include "platform/own_folder.h"
#include "platform/path_text.h"
#include "postal/postal_lookup.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

using test_support::MessageBoxRecorder;
using test_support::ReferenceRow;
using test_support::TempFolder;

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }

class PostalIndexBuild : public ::testing::Test {
  protected:
    // The terminated flag belongs to the application, not to the fixture, so it is cleared before
    // and after each test; otherwise one failed build would show up in the next test.
    void SetUp() override { platform::Application::ClearTerminated(); }
    void TearDown() override { platform::Application::ClearTerminated(); }

    std::string WorkFile(std::u16string_view prefecture) const {
        return program / ("work/" + platform::PathFromText(prefecture) + ".dat");
    }

    // The range entries of the index built from `folder`/data/KEN_ALL.CSV
    // into `folder`/work.
    static std::vector<std::u16string> Build(const std::string& folder) {
        // The build fills this in, but the tests that use this helper look only at the range
        // entries.
        ReferenceReading reading;
        return BuildPostalIndex(folder, folder + platform::kPathSeparator + "work", reading).lines;
    }

    TempFolder program;
    MessageBoxRecorder boxes;
};

TEST_F(PostalIndexBuild, WritesOneFileAndOneRangePerPrefecture) {
    test_support::WriteReferenceFile(
        program.Path(), {{u"0600042", u"北海道", u"札幌市中央区", u"大通西（１～１９丁目）"},
                         {u"0600000", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
                         {u"0640941", u"北海道", u"札幌市中央区", u"旭ケ丘"},
                         {u"1000001", u"東京都", u"千代田区", u"千代田"}});
    // The first row sets both ends of 北海道 to 0600042, the second lowers the low end to 0600000 and
    // the third raises the high end to 0640941. The rows need not be sorted, and the work file
    // keeps them in their original order.
    EXPECT_EQ(Build(program.Path()),
              (std::vector<std::u16string>{u"0600000,0640941,北海道", u"1000001,1000001,東京都"}));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(platform::Application::Terminated());
    EXPECT_EQ(test_support::ReadBytes(WorkFile(u"北海道")),
              Ansi(u"0600042,札幌市中央区,大通西（１～１９丁目）\r\n"
                   u"0600000,札幌市中央区,以下に掲載がない場合\r\n"
                   u"0640941,札幌市中央区,旭ケ丘\r\n"));
    EXPECT_EQ(test_support::ReadBytes(WorkFile(u"東京都")), Ansi(u"1000001,千代田区,千代田\r\n"));
}

// Japan Post's utf_ken_all.csv, without a byte-order mark, in place of the
// code page 932 file: its wave dash and minus sign are the code page 932
// file's 0x8160 and 0x817C.
TEST_F(PostalIndexBuild, ReadsJapanPostsUtf8File) {
    const std::u16string rows =
        u"01101,\"060  \",\"0600042\",\"ホッカイドウ\",\"サッポロシチュウオウク\","
        u"\"オオドオリニシ\",\"北海道\",\"札幌市中央区\",\"大通西（１\u301C１９丁目）\","
        u"0,0,1,0,0,0\r\n"
        u"13101,\"100  \",\"1006090\",\"トウキョウト\",\"チヨダク\",\"\",\"東京都\","
        u"\"千代田区\",\"大手町ＪＡビル（地階\u2212階層不明）\",0,0,0,0,0,0\r\n";
    test_support::WriteBytes(program / "data/KEN_ALL.CSV", text::Utf16ToUtf8(rows));
    Build(program.Path());
    EXPECT_TRUE(boxes.Shown().empty());
    // The two bytes are spelled out rather than converted, so the check does not depend on ToAnsi
    // for the very character it is about.
    EXPECT_EQ(test_support::ReadBytes(WorkFile(u"北海道")),
              "0600042," + Ansi(u"札幌市中央区,大通西（１") + "\x81\x60" + Ansi(u"１９丁目）\r\n"));
    EXPECT_EQ(
        test_support::ReadBytes(WorkFile(u"東京都")),
        "1006090," + Ansi(u"千代田区,大手町ＪＡビル（地階") + "\x81\x7C" + Ansi(u"階層不明）\r\n"));
    // The same bytes with the mark, as any file with one is read.
    test_support::WriteBytes(program / "data/KEN_ALL.CSV",
                             "\xEF\xBB\xBF" + text::Utf16ToUtf8(rows));
    // The mark must not become part of the first field or shift the later ones, so codes and
    // prefectures come out as they do without it.
    EXPECT_EQ(Build(program.Path()),
              (std::vector<std::u16string>{u"0600042,0600042,北海道", u"1006090,1006090,東京都"}));
}

// Japan Post cuts a long town text over consecutive rows; the index must
// hold it as one row, while a closed text on the same code stays a row.
TEST_F(PostalIndexBuild, JoinsContinuationRowsIntoOneTown) {
    // The first row leaves one parenthesis open and the second closes it, so they join; 協和（その他）
    // then finds a balance of 0 and starts its own line. （（（ leaves 3 open, but the next row has
    // another code. 続き） gives -1, which is not open, and 別（ is followed by a row of another city,
    // so none of these join.
    test_support::WriteReferenceFile(
        program.Path(),
        {{u"0660005", u"北海道", u"千歳市",
          u"協和（８８－２、２７１－１０、３４３－２、４０４－１、"},
         {u"0660005", u"北海道", u"千歳市", u"４２７－３、４３１－１２、４４３－６番地）"},
         {u"0660005", u"北海道", u"千歳市", u"協和（その他）"},
         {u"0660006", u"北海道", u"千歳市", u"（（（"},
         {u"0660007", u"北海道", u"千歳市", u"続き）"},
         {u"0660007", u"北海道", u"恵庭市", u"別（"},
         {u"0660007", u"北海道", u"千歳市", u"別）"}});
    Build(program.Path());
    EXPECT_EQ(test_support::ReadBytes(WorkFile(u"北海道")),
              Ansi(u"0660005,千歳市,協和（８８－２、２７１－１０、３４３－２、４０４－１、"
                   u"４２７－３、４３１－１２、４４３－６番地）\r\n"
                   u"0660005,千歳市,協和（その他）\r\n"
                   u"0660006,千歳市,（（（\r\n"
                   u"0660007,千歳市,続き）\r\n"
                   u"0660007,恵庭市,別（\r\n"
                   u"0660007,千歳市,別）\r\n"));
}

// A prefecture that comes in two runs of rows keeps both runs in its file,
// once each, and gets a range entry per run.
TEST_F(PostalIndexBuild, PrefectureInTwoRunsKeepsBoth) {
    // The codes are chosen so that the runs' ranges do not overlap: merging the two 愛知県 runs into
    // one entry would give 4980001 to 4980002 and fail the check.
    test_support::WriteReferenceFile(program.Path(),
                                     {{u"4980001", u"愛知県", u"弥富市", u"一"},
                                      {u"4980000", u"三重県", u"桑名郡木曽岬町", u"二"},
                                      {u"4980002", u"愛知県", u"弥富市", u"三"}});
    ReferenceReading reading;
    const TextList ranges = BuildPostalIndex(program.Path(), program / "work", reading);
    EXPECT_EQ(ranges.lines,
              (std::vector<std::u16string>{u"4980001,4980001,愛知県", u"4980000,4980000,三重県",
                                           u"4980002,4980002,愛知県"}));
    // The second run must append: replacing the file, as the first write of a build does, would
    // lose 一.
    EXPECT_EQ(test_support::ReadBytes(WorkFile(u"愛知県")),
              Ansi(u"4980001,弥富市,一\r\n4980002,弥富市,三\r\n"));
    platform::ChangeMonitor changes;
    PostalLookup lookup(ranges, program / "work", changes);
    MatchLists matches;
    // Two range entries lead to the same file, which now holds both runs, yet the row must be
    // found once.
    EXPECT_EQ(lookup.LookUp("4980001", matches), Ansi(u"愛知県弥富市一"));
    EXPECT_EQ(matches.MatchCount, 1);
}

TEST_F(PostalIndexBuild, ReusesAWorkFolderLeftBehind) {
    test_support::WriteReferenceFile(program.Path(),
                                     {{u"1000001", u"東京都", u"千代田区", u"千代田"}});
    // A file of a prefecture that is in the reference is replaced by the first write of the build,
    // whereas other.dat belongs to no prefecture and is left alone.
    test_support::WriteBytes(WorkFile(u"東京都"), "stale\r\n");
    test_support::WriteBytes(program / "work/other.dat", "left\r\n");
    Build(program.Path());
    EXPECT_EQ(test_support::ReadBytes(WorkFile(u"東京都")), Ansi(u"1000001,千代田区,千代田\r\n"));
    EXPECT_EQ(test_support::ReadBytes(program / "work/other.dat"), "left\r\n");
}

// A failed build is reported without owner and asks the application to end;
// a prefecture that is no plain file name never reaches the file system.
TEST_F(PostalIndexBuild, FailuresAreReportedAndEndTheApplication) {
    struct Case {
        const char* name;
        std::string reference;  // empty: no reference file at all
        std::u16string className;
    };
    const std::string good =
        test_support::ReferenceFileBytes({{u"1000001", u"東京都", u"千代田区", u"千代田"}});
    // The short line has eight fields, the last being index 7, so reading the town at index 8
    // throws. The other bad rows are complete and fail on the prefecture, before it can become a
    // file name. Two cases put a good row first, so that the failure comes in the middle of a
    // build.
    const Case cases[] = {
        {"missing file", "", u"EFOpenError"},
        {"short line",
         good +
             Ansi(u"01101,\"100  \",\"1000002\",\"ｶﾅ\",\"ｶﾅ\",\"ｶﾅ\",\"東京都\",\"千代田区\"\r\n"),
         u"EStringListError"},
        {"parent folder", test_support::ReferenceFileBytes({{u"1000001", u"..", u"x", u"y"}}),
         u"EFCreateError"},
        {"path", good + test_support::ReferenceFileBytes({{u"1000002", u"../../evil", u"x", u"y"}}),
         u"EFCreateError"},
        {"empty", test_support::ReferenceFileBytes({{u"1000001", u"", u"x", u"y"}}),
         u"EFCreateError"},
        {"control", test_support::ReferenceFileBytes({{u"1000001", u"東京\x01都", u"x", u"y"}}),
         u"EFCreateError"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // With no reference written, the build meets the failure when it opens the file.
        if (!c.reference.empty()) {
            test_support::WriteBytes(folder / "data/KEN_ALL.CSV", c.reference);
        }
        boxes.Clear();
        platform::Application::ClearTerminated();
        const std::vector<std::u16string> ranges = Build(folder.Path());
        // An assertion that stops the test, since the next line reads the first box.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        const platform::MessageBoxRequest& box = boxes.Shown()[0];
        EXPECT_EQ(box.owner, nullptr);
        EXPECT_EQ(box.icon, platform::MessageIcon::Error);
        EXPECT_EQ(box.caption, u"例外 - " + platform::Application::Title());
        EXPECT_TRUE(box.text.ends_with(u"\n\n例外（" + c.className +
                                       u"）が発生したため、アプリケーションを終了します！"))
            << text::ToAnsi(box.text);
        EXPECT_TRUE(platform::Application::Terminated());
        // These are the places the bad names would lead to: ../../evil counted from the work
        // folder lands beside the temporary folder, and an empty prefecture would give a file
        // named just .dat.
        EXPECT_FALSE(platform::PathExists(folder / "evil.dat"));
        EXPECT_FALSE(platform::PathExists(folder.Path() + "/../evil.dat"));
        EXPECT_FALSE(platform::PathExists(folder / "work/.dat"));
        // A failed build still returns the group in progress, but the refused name never becomes
        // the current prefecture. After the good row, ../../evil leaves the entry of 東京都 followed
        // by one with empty codes and 東京都 again.
        for (const std::u16string& entry : ranges) {
            EXPECT_EQ(entry.find(u".."), std::u16string::npos);
        }
    }
}

// A work folder that is a link, or no folder, is never followed, written into
// or removed (as the program removes its work folder at its end); one that
// cannot be made is reported with the reason.
TEST_F(PostalIndexBuild, TakesOnlyAWorkFolderOfItsOwn) {
    // Stands for a folder of the user's that a link could lead into; its single file lets the test
    // notice anything added or removed.
    TempFolder documents;
    test_support::WriteBytes(documents / "letter.txt", "mine");
    struct Case {
        const char* name;
        std::function<void(const std::string& work)> plant;
        std::u16string reason;
    };
    const Case cases[] = {
#ifndef _WIN32
        // Linux only: Windows makes links for administrators or in developer mode.
        {"a link to a folder",
         [&](const std::string& work) {
             std::filesystem::create_directory_symlink(documents.Path(), work);
         },
         u"リンクか、このユーザーのフォルダーではないものがあります"},
#endif
        {"a file", [](const std::string& work) { test_support::WriteBytes(work, "x"); },
         u"リンクか、このユーザーのフォルダーではないものがあります"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        test_support::WriteReferenceFile(folder.Path(),
                                         {{u"1000001", u"東京都", u"千代田区", u"千代田"}});
        // Must come before the build, which would otherwise create the folder itself.
        c.plant(folder / "work");
        boxes.Clear();
        platform::Application::ClearTerminated();
        Build(folder.Path());
        // One box even if a kept build of these bytes is found: putting its work files in place
        // fails silently, and the build then meets the same obstacle and reports it.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].text.starts_with(u"Cannot create the work folder \"" +
                                                      platform::PathText(folder / "work") +
                                                      u"\". " + c.reason))
            << text::ToAnsi(boxes.Shown()[0].text);
        EXPECT_TRUE(platform::Application::Terminated());
        EXPECT_FALSE(platform::RemoveOwnFolder(folder / "work"));
        // symlink_status looks at the link itself; following it would find the target folder even
        // after the link had been deleted.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder / "work")));
        // Still only letter.txt: no work file was written through the link.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(documents.Path()), {}), 1);
    }

    boxes.Clear();
    platform::Application::ClearTerminated();
    test_support::WriteReferenceFile(program.Path(),
                                     {{u"1000001", u"東京都", u"千代田区", u"千代田"}});
    ReferenceReading reading;
    // The parent folder does not exist either, so creating the work folder fails with a system
    // error instead of finding something in the way.
    BuildPostalIndex(program.Path(), program / "missing/work", reading);
    ASSERT_EQ(boxes.Shown().size(), 1u);
#ifndef _WIN32
    // The system's own text follows in parentheses, in its own words.
    const std::u16string notFound =
        u"ファイルまたはフォルダーが見つかりません（No such file or directory）";
#else
    // Ends at the opening parenthesis, because the words Windows puts after it depend on the
    // system's language.
    const std::u16string notFound = u"ファイルまたはフォルダーが見つかりません（";
#endif
    EXPECT_NE(boxes.Shown()[0].text.find(notFound), std::u16string::npos);
}

}  // namespace
}  // namespace velkoria
