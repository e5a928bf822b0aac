// The engine as the windows and the command hold it: built from its options,
// looking codes up, and gone with its work folder.
#include "check/check_program.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/path_text.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using test_support::MessageBoxRecorder;
using test_support::TempFolder;

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }

const std::vector<test_support::ReferenceRow> kRows = {
    {u"1000001", u"東京都", u"千代田区", u"千代田"},
    {u"1050011", u"東京都", u"港区", u"以下に掲載がない場合"},
    {u"1050011", u"東京都", u"港区", u"芝公園"},
};

TEST(CheckProgram, LooksCodesUpAndReportsAFailureToTheOwner) {
    TempFolder folder;
    test_support::WriteReferenceFile(folder.Path(), kRows);
    MessageBoxRecorder boxes;
    CheckProgram program({.programFolder = folder.Path()});
    using Result = CheckProgram::LookUpResult;
    EXPECT_EQ(program.LookUpPostalCode(nullptr, "1000001"),
              Result{.referenceAddress = Ansi(u"東京都千代田区千代田")});
    EXPECT_EQ(program.LookUpPostalCode(nullptr, "1050011"),
              Result{.referenceAddress = Ansi(u"東京都港区≪町域名の特定不可≫／東京都港区芝公園")});
    EXPECT_EQ(program.LookUpPostalCode(nullptr, "1000002"), Result{});
    EXPECT_TRUE(boxes.Shown().empty());

    platform::RemoveFolder(folder / "work");
    int owner = 0;
    EXPECT_EQ(program.LookUpPostalCode(&owner, "1000001"), Result{.failed = true});
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].owner, &owner);
    EXPECT_TRUE(boxes.Shown()[0].text.ends_with(
        u"\n\n例外（EFOpenError）が発生したため、アプリケーションを終了します！"));
    // A code outside every range reads no file, so it still finds nothing quietly.
    EXPECT_EQ(program.LookUpPostalCode(&owner, "9999999"), Result{});
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

// The work folder is the program folder's own unless the options name
// another, and it goes with the program.
TEST(CheckProgram, BuildsInItsWorkFolderAndRemovesItAtItsEnd) {
    TempFolder folder;
    test_support::WriteReferenceFile(folder.Path(), kRows);
    MessageBoxRecorder boxes;
    for (const std::string& work : {std::string(), folder / "elsewhere"}) {
        const std::string expected = work.empty() ? folder / "work" : work;
        {
            const CheckProgram program({.programFolder = folder.Path(), .workFolder = work});
            EXPECT_EQ(program.ReferenceData().rows, kRows.size());
            EXPECT_EQ(test_support::ReadBytes(expected + "/" + platform::PathFromText(u"東京都") +
                                              ".dat"),
                      Ansi(u"1000001,千代田区,千代田\r\n1050011,港区,以下に掲載がない場合\r\n"
                           u"1050011,港区,芝公園\r\n"));
        }
        EXPECT_FALSE(platform::PathExists(expected)) << expected;
    }
    EXPECT_FALSE(platform::PathExists(folder / "work"));
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
}  // namespace velkoria
