// The engine's suggestions as the windows and the command ask for them: the
// reverse index built by the first suggestion or aside during a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "check/check_program.h"
#include "diagnosis/verdict.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/filesystem_path.h"
#include "postal/range_table.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/record_fixture.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using test_support::Codes;
using test_support::Parts;

// 港区 and 千代田区.
const std::vector<test_support::ReferenceRow> kMinato = {
    {u"1050000", u"東京都", u"港区", u"以下に掲載がない場合"},
    {u"1050011", u"東京都", u"港区", u"芝公園"},
    {u"1050014", u"東京都", u"港区", u"芝"},
    {u"1000001", u"東京都", u"千代田区", u"千代田"},
};

// The reverse index is built from the work files on the first suggestion, or
// aside once a run has asked for that; a work file that has gone fails it as
// it fails a lookup, and the next suggestion tries again.
TEST(PostalCodeSuggestionIndex, AWorkFileThatHasGoneFailsTheFirstSuggestion) {
    for (const bool aside : {false, true}) {
        SCOPED_TRACE(aside ? "built aside" : "built by the first suggestion");
        test_support::TempFolder folder;
        test_support::WriteReferenceFile(folder.Path(), kMinato);
        test_support::MessageBoxRecorder boxes;
        CheckProgram program({.programFolder = folder.Path()});
        const std::string workFile = WorkFilePath(folder / "work", text::ToAnsi(u"東京都"));
        const std::string kept = test_support::ReadBytes(workFile);
        std::filesystem::remove(platform::FilesystemPath(workFile));
        if (aside) {
            program.StartSuggestions();
        }
        EXPECT_THROW(program.SuggestPostalCodes(Parts({u"東京都港区芝3-1"})),
                     platform::EFOpenError);
        test_support::WriteBytes(workFile, kept);
        EXPECT_EQ(Codes(program.SuggestPostalCodes(Parts({u"東京都港区芝3-1"}))),
                  (std::vector<std::string>{"1050014"}));
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

// The batch command asks for candidates and sure codes on two threads at once
// while the run goes on diagnosing: each gets what it would get alone.
TEST(PostalCodeSuggestionIndex, BuiltAsideWhileTheRunDiagnoses) {
    test_support::TempFolder folder;
    test_support::WriteReferenceFile(folder.Path(), kMinato);
    test_support::MessageBoxRecorder boxes;
    CheckProgram program({.programFolder = folder.Path()});
    program.StartSuggestions();
    const auto suggesting = [&](std::u16string_view address) {
        std::vector<CheckProgram::Suggestions> found;
        for (int i = 0; i < 200; ++i) {
            found.push_back(program.SuggestWithSureCandidate(Parts({address})));
        }
        return found;
    };
    std::vector<CheckProgram::Suggestions> shiba;
    std::vector<CheckProgram::Suggestions> chiyoda;
    std::thread exporting([&] { shiba = suggesting(u"東京都港区芝3-1"); });
    std::thread preparing([&] { chiyoda = suggesting(u"東京都千代田区千代田1-1"); });
    std::vector<Diagnosis> verdicts;
    for (int i = 0; i < 200; ++i) {
        verdicts.push_back(program.DiagnoseRecord(
            nullptr, {text::ToAnsi(u"1050011"), Parts({u"東京都港区芝公園4-2"})}));
    }
    exporting.join();
    preparing.join();
    for (const Diagnosis& verdict : verdicts) {
        EXPECT_EQ(verdict, test_support::Judged(Verdict::Ok, u"東京都港区芝公園"));
    }
    for (const auto& [found, code] :
         {std::make_pair(&shiba, "1050014"), std::make_pair(&chiyoda, "1000001")}) {
        for (const CheckProgram::Suggestions& suggestions : *found) {
            EXPECT_EQ(Codes(suggestions.candidates), (std::vector<std::string>{code}));
            ASSERT_TRUE(suggestions.sure);
            EXPECT_EQ(suggestions.sure->code, code);
        }
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
}  // namespace velkoria
