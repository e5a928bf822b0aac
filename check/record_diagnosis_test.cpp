/*
 * Runs the whole engine on a temporary folder with a small reference file and checks the verdict
 * and reference address of single records. A second fixture, derived from the first, adds the
 * tolerance setting, so the same rows serve strict and tolerant judging. Tests steer the program
 * by rewriting files under data/ and work/ between records, mostly without restarting it, and a
 * recorder takes the message boxes, so that a quiet run can be told from a reported failure. The
 * last test uses the official data instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "check/check_program.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/official_data.h"
#include "tests/support/record_fixture.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using test_support::Judged;
using test_support::MessageBoxRecorder;
using test_support::Record;
using test_support::TempFolder;

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }

const std::u16string kAllLine = u"住所照合チェック処理：すべての照合を行う";
const std::u16string kSkipPrefectureLine = u"住所照合チェック処理：都道府県名の照合を省略する";
const std::u16string kNoMatchingLine = u"住所照合チェック処理：照合を行わない";

class RecordDiagnosis : public ::testing::Test {
  protected:
    void SetUp() override {
        // Two rows share 1050011, and 0440001 and 0600042 lie in the same prefecture and so in one
        // work file; tests below rely on both. A row whose town is 以下に掲載がない場合 names no town: its
        // address shows ≪町域名の特定不可≫ there.
        test_support::WriteReferenceFile(
            folder.Path(), {{u"0440000", u"北海道", u"虻田郡倶知安町", u"以下に掲載がない場合"},
                            {u"0440001", u"北海道", u"虻田郡倶知安町", u"旭"},
                            {u"0600000", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
                            {u"0600001", u"北海道", u"札幌市中央区", u"北一条西（１～１９丁目）"},
                            {u"0600042", u"北海道", u"札幌市中央区", u"大通西（１～１９丁目）"},
                            {u"1000001", u"東京都", u"千代田区", u"千代田"},
                            {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）"},
                            {u"1000013", u"東京都", u"千代田区", u"霞が関（次のビルを除く）"},
                            {u"1000301", u"東京都", u"利島村", u"利島村一円"},
                            {u"1020075", u"東京都", u"千代田区", u"三番町"},
                            {u"1030007", u"東京都", u"中央区", u"日本橋浜町"},
                            {u"1050011", u"東京都", u"港区", u"以下に掲載がない場合"},
                            {u"1050011", u"東京都", u"港区", u"芝公園"},
                            {u"3060433", u"茨城県", u"猿島郡境町", u"境町の次に番地がくる場合"},
                            {u"5220317", u"滋賀県", u"犬上郡多賀町", u"一円"},
                            {u"8572427", u"長崎県", u"西海市", u"大島町の次に番地がくる場合"},
                            {u"9000001", u"沖縄県", u"那覇市", u"港町２丁目"}});
        StartWith({});
    }

    // The program again, from `options` on the fixture's folder.
    void StartWith(CheckProgram::Options options) {
        options.programFolder = folder.Path();
        // The old program goes first: its end removes the work folder, which would take away the
        // files of a new one already built there.
        program.reset();
        program = std::make_unique<CheckProgram>(std::move(options));
    }

    Diagnosis Diagnose(const AddressRecord& record) {
        return program->DiagnoseRecord(nullptr, record);
    }
    void SetLevelLine(std::u16string_view line) {
        test_support::WriteBytes(folder / "data/setup.dat", Ansi(line) + "\r\n");
    }

    // Declared first so that it is destroyed last: the program removes its work folder while the
    // temporary folder and the recorder still exist.
    TempFolder folder;
    MessageBoxRecorder boxes;
    std::unique_ptr<CheckProgram> program;
};

TEST_F(RecordDiagnosis, JudgesRecordsWithAllComparisons) {
    struct Case {
        AddressRecord record;
        Verdict verdict;
        std::u16string reference;
    };
    // The first four write the same code and address differently: wide digits after 〒, kanji
    // numerals, an address split over parts, and blank parts in between. 千代田区千代田 without its
    // prefecture is a mismatch at this level, and 北1条西2 gets only OkExceptPart because its row
    // matches up to 中央区 and names no town.
    const Case cases[] = {
        {Record(u"〒１００－０００１", {u"東京都千代田区千代田１－１"}), Verdict::Ok,
         u"東京都千代田区千代田"},
        {Record(u"一〇〇〇〇〇一", {u"東京都千代田区千代田1-1"}), Verdict::Ok,
         u"東京都千代田区千代田"},
        {Record(u"100-0001", {u"東京都", u"千代田区", u"千代田1-1"}), Verdict::Ok,
         u"東京都千代田区千代田"},
        {Record(u"100-0001", {u"", u"東京都千代田区", u"", u"千代田"}), Verdict::Ok,
         u"東京都千代田区千代田"},
        {Record(u"1000001", {u"東京都千代田区丸の内"}), Verdict::Mismatch, u"東京都千代田区千代田"},
        {Record(u"1000001", {u"千代田区千代田"}), Verdict::Mismatch, u"東京都千代田区千代田"},
        {Record(u"0600000", {u"北海道札幌市中央区北1条西2"}), Verdict::OkExceptPart,
         u"北海道札幌市中央区≪町域名の特定不可≫"},
        {Record(u"0600000", {u"北海道函館市"}), Verdict::Mismatch,
         u"北海道札幌市中央区≪町域名の特定不可≫"},
        {Record(u"0600042", {u"北海道札幌市中央区大通西3丁目"}), Verdict::Ok,
         u"北海道札幌市中央区大通西（１～１９丁目）"},
        // Address digits become full width and meet the reference's; kanji
        // numerals in the reference do not meet digits.
        {Record(u"9000001", {u"沖縄県那覇市港町2丁目3"}), Verdict::Ok, u"沖縄県那覇市港町２丁目"},
        {Record(u"1020075", {u"東京都千代田区3番町"}), Verdict::Mismatch, u"東京都千代田区三番町"},
        // The first row that gets far enough decides.
        {Record(u"1050011", {u"東京都港区芝公園4-2-8"}), Verdict::OkExceptPart,
         u"東京都港区≪町域名の特定不可≫／東京都港区芝公園"},
        {Record(u"1050011", {u"東京都新宿区"}), Verdict::Mismatch,
         u"東京都港区≪町域名の特定不可≫／東京都港区芝公園"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Diagnose(c.record), Judged(c.verdict, c.reference)) << "case " << (&c - cases);
    }
    // No level file existed before, so reading the level created it with the default line, all
    // comparisons.
    EXPECT_EQ(test_support::ReadBytes(folder / "data/setup.dat"), Ansi(kAllLine + u"\r\n"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(RecordDiagnosis, ACodeNotFoundNeverReadsTheLevel) {
    for (std::u16string_view code : {u"", u"〒", u"abc", u"9999999", u"十"}) {
        EXPECT_EQ(Diagnose(Record(code, {u"東京都千代田区千代田"})),
                  Judged(Verdict::ConversionError, u""));
    }
    // Reading the level would have created this file, so its absence shows that each code above
    // ended at the lookup.
    EXPECT_FALSE(platform::PathExists(folder / "data/setup.dat"));
}

TEST_F(RecordDiagnosis, TheStoredLevelAppliesToEachRecord) {
    SetLevelLine(kSkipPrefectureLine);
    EXPECT_EQ(Diagnose(Record(u"1000001", {u"千代田区千代田"})),
              Judged(Verdict::Ok, u"東京都千代田区千代田"));
    EXPECT_EQ(Diagnose(Record(u"0600000", {u"札幌市中央区"})),
              Judged(Verdict::OkExceptPart, u"北海道札幌市中央区≪町域名の特定不可≫"));
    SetLevelLine(kNoMatchingLine);
    // With matching off, finding the code is enough for Ok, so even 大阪府 passes for a code in 東京都;
    // the full level below turns the same record into a mismatch.
    EXPECT_EQ(Diagnose(Record(u"1000001", {u"大阪府"})),
              Judged(Verdict::Ok, u"東京都千代田区千代田"));
    SetLevelLine(kAllLine);
    EXPECT_EQ(Diagnose(Record(u"1000001", {u"大阪府"})),
              Judged(Verdict::Mismatch, u"東京都千代田区千代田"));
}

TEST_F(RecordDiagnosis, AFixedLevelLeavesTheOptionsFileAlone) {
    StartWith({.fixedMatchLevel = MatchLevel::NoMatching});
    EXPECT_EQ(Diagnose(Record(u"1000001", {u"大阪府"})),
              Judged(Verdict::Ok, u"東京都千代田区千代田"));
    EXPECT_FALSE(platform::PathExists(folder / "data/setup.dat"));
}

TEST_F(RecordDiagnosis, FailuresAreReportedToTheOwner) {
    int owner = 0;
    // An empty file is an error, unlike a missing one, which gets the default line.
    test_support::WriteBytes(folder / "data/setup.dat", "");
    EXPECT_EQ(program->DiagnoseRecord(&owner, Record(u"1000001", {u"東京都千代田区千代田"})),
              Diagnosis::ReportedFailure());
    // The level file is still empty, yet the second box names EFOpenError: the lookup comes before
    // the level and fails first.
    platform::RemoveFolder(folder / "work");
    EXPECT_EQ(program->DiagnoseRecord(&owner, Record(u"1000001", {u"東京都千代田区千代田"})),
              Diagnosis::ReportedFailure());
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].owner, &owner);
    EXPECT_TRUE(boxes.Shown()[0].text.ends_with(
        u"例外（EStringListError）が発生したため、アプリケーションを終了します！"));
    EXPECT_TRUE(boxes.Shown()[1].text.ends_with(
        u"例外（EFOpenError）が発生したため、アプリケーションを終了します！"));
}

TEST_F(RecordDiagnosis, ServicesTheWindowOncePerRecord) {
    int serviced = 0;
    {
        const platform::ScopedHooks hooks({.processMessages = [&] { ++serviced; }});
        // The first record ends at the lookup and the second is judged in full; both count once
        // because messages are processed before the lookup.
        Diagnose(Record(u"abc", {}));
        Diagnose(Record(u"1000001", {u"東京都千代田区千代田"}));
    }
    EXPECT_EQ(serviced, 2);
}

// Tolerant matching as the diagnosis applies it, on a small reference file,
// with the setting off and on.
const std::u16string kOn = u"住所照合チェック処理：表記ゆれを許容する\r\n";
const std::u16string kOff = u"住所照合チェック処理：表記ゆれを許容しない\r\n";
constexpr Verdict kMismatch = Verdict::Mismatch;
constexpr Verdict kOk = Verdict::Ok;
constexpr Verdict kPartial = Verdict::OkExceptPart;

class TolerantDiagnosis : public RecordDiagnosis {
  protected:
    Verdict VerdictOf(const AddressRecord& record) { return Diagnose(record).verdict; }
    void SetTolerance(const std::u16string& line) {
        test_support::WriteBytes(folder / "data/tolerance.dat", Ansi(line));
    }
};

// One address and its verdicts with tolerance off and on; `fold` labels the case when a check
// fails. 北海道倶知安町旭1-2 leaves 虻田郡 out of 北海道虻田郡倶知安町旭, so it goes from mismatch to Ok, while
// 北海道倶知安町北3条 meets a row that names no town and reaches only OkExceptPart.
struct Case {
    const char* fold;
    AddressRecord record;
    Verdict literal;
    Verdict tolerant;
};

// A few ways of writing; each one that tolerant matching forgives has its own
// case beside that matching.
const Case kCases[] = {
    {"郡 left out", Record(u"0440001", {u"北海道倶知安町旭1-2"}), kMismatch, kOk},
    {"郡 left out, town unspecifiable", Record(u"0440000", {u"北海道倶知安町北3条"}), kMismatch,
     kPartial},
    {"郡 left out, parts apart", Record(u"0440001", {u"北海道", u"倶知安町", u"旭1"}), kMismatch,
     kOk},
    {"一円: the whole village", Record(u"1000301", {u"東京都利島村東3"}), kMismatch, kOk},
    {"another town", Record(u"1000005", {u"東京都千代田区有楽町1-1"}), kMismatch, kMismatch},
};

TEST_F(TolerantDiagnosis, IsOffUntilTheSettingIsOn) {
    for (const Case& c : kCases) {
        EXPECT_EQ(VerdictOf(c.record), c.literal) << c.fold;
    }
    // A missing setting counts as off and, unlike the level file, is not created by being read.
    EXPECT_FALSE(platform::PathExists(folder / "data/tolerance.dat"));
    SetTolerance(kOff);
    for (const Case& c : kCases) {
        EXPECT_EQ(VerdictOf(c.record), c.literal) << c.fold;
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(TolerantDiagnosis, ForgivesEachWayOfWritingWhenOn) {
    SetTolerance(kOn);
    // 有楽町 against 丸の内 is the control: it stays a mismatch, so tolerance does not let a different
    // town through.
    for (const Case& c : kCases) {
        EXPECT_EQ(VerdictOf(c.record), c.tolerant) << c.fold;
    }
    EXPECT_EQ(test_support::ReadBytes(folder / "data/tolerance.dat"), Ansi(kOn));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(TolerantDiagnosis, ShowsJapanPostsAddressAndKeepsTheLevel) {
    StartWith({.fixedTolerance = true});
    EXPECT_EQ(program->DiagnoseRecord(nullptr, Record(u"0440001", {u"北海道倶知安町旭"})),
              Judged(Verdict::Ok, u"北海道虻田郡倶知安町旭"));
    test_support::WriteBytes(folder / "data/setup.dat",
                             Ansi(u"住所照合チェック処理：都道府県名の照合を省略する\r\n"));
    // The level still comes from its file when the tolerance is fixed: 倶知安町旭 lacks both the
    // prefecture and the 郡, so it passes only if both settings apply.
    EXPECT_EQ(VerdictOf(Record(u"0440001", {u"倶知安町旭"})), kOk);
    EXPECT_FALSE(platform::PathExists(folder / "data/tolerance.dat"));
}

TEST_F(TolerantDiagnosis, AChangedSettingTakesEffectForTheNextRecord) {
    const AddressRecord record = Record(u"0440001", {u"北海道倶知安町旭"});
    EXPECT_EQ(VerdictOf(record), kMismatch);
    SetTolerance(kOn);
    EXPECT_EQ(VerdictOf(record), kOk);
    SetTolerance(kOff);
    EXPECT_EQ(VerdictOf(record), kMismatch);
    SetTolerance(kOn);
    EXPECT_EQ(VerdictOf(record), kOk);
    // Removing the file counts as a change too, and takes the setting back to off rather than
    // leaving the last value in force.
    std::filesystem::remove(folder / "data/tolerance.dat");
    EXPECT_EQ(VerdictOf(record), kMismatch);
}

TEST_F(TolerantDiagnosis, AnUnreadableSettingIsReportedWhenAnAddressNeedsIt) {
    platform::CreateFolder(folder / "data");
    // A folder of that name exists but cannot be read as a file, so reading the setting fails.
    platform::CreateFolder(folder / "data/tolerance.dat");
    int owner = 0;
    EXPECT_EQ(VerdictOf(Record(u"0440001", {u"北海道虻田郡倶知安町旭"})), kOk);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(program->DiagnoseRecord(&owner, Record(u"0440001", {u"北海道倶知安町旭"})),
              Diagnosis::ReportedFailure());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].owner, &owner);
    EXPECT_TRUE(boxes.Shown()[0].text.ends_with(
        u"例外（EFOpenError）が発生したため、アプリケーションを終了します！"));
}

// A code judged before its work file changed is judged by the file's new
// rows, as written and tolerantly; so is another code of the file judged
// before the change.
TEST_F(TolerantDiagnosis, ACodeJudgedAgainAfterItsWorkFileChangedGoesByTheNewRows) {
    StartWith({.fixedTolerance = true});
    const AddressRecord asahi = Record(u"0440001", {u"北海道倶知安町旭"});
    const AddressRecord odori = Record(u"0600042", {u"北海道札幌市中央区大通西1"});
    EXPECT_EQ(Diagnose(asahi), Judged(Verdict::Ok, u"北海道虻田郡倶知安町旭"));
    EXPECT_EQ(VerdictOf(odori), kOk);
    // The new file holds a single row: 樺山 takes the place of 旭 under 0440001, and the row of
    // 0600042 is gone.
    test_support::WriteBytes(folder / "work/北海道.dat", Ansi(u"0440001,虻田郡倶知安町,樺山\r\n"));
    EXPECT_EQ(Diagnose(asahi), Judged(Verdict::Mismatch, u"北海道虻田郡倶知安町樺山"));
    EXPECT_EQ(VerdictOf(Record(u"0440001", {u"北海道倶知安町樺山"})), kOk);
    // This code was judged Ok before the change, but no row has it now; another Ok would mean that
    // rows parsed earlier were reused.
    EXPECT_EQ(Diagnose(odori), Judged(Verdict::ConversionError, u""));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(RecordDiagnosisOfficialData, JudgesRealAddresses) {
    TempFolder folder;
    VELKORIA_REQUIRE_OFFICIAL_DATA(folder.Path());
    MessageBoxRecorder boxes;
    CheckProgram program({.programFolder = folder.Path()});
    EXPECT_EQ(program.DiagnoseRecord(nullptr, Record(u"1000001", {u"東京都千代田区千代田１－１"})),
              Judged(Verdict::Ok, u"東京都千代田区千代田"));
    EXPECT_EQ(program.DiagnoseRecord(nullptr, Record(u"0600000", {u"北海道札幌市中央区北1条西2"})),
              Judged(Verdict::OkExceptPart, u"北海道札幌市中央区≪町域名の特定不可≫"));
    // 498-0000 has a row in each of two prefectures. Either address below matches one of them as
    // far as a row that names no town can, so both give OkExceptPart, and the reference address
    // lists the two rows whichever matched.
    const std::u16string both =
        u"愛知県弥富市≪町域名の特定不可≫／三重県桑名郡木曽岬町≪町域名の特定不可≫";
    EXPECT_EQ(program.DiagnoseRecord(nullptr, Record(u"498-0000", {u"愛知県弥富市前ケ須町"})),
              Judged(Verdict::OkExceptPart, both));
    EXPECT_EQ(program.DiagnoseRecord(nullptr, Record(u"498-0000", {u"三重県桑名郡木曽岬町"})),
              Judged(Verdict::OkExceptPart, both));
    // A code of 66 rows, the matching one among the last.
    const Diagnosis many =
        program.DiagnoseRecord(nullptr, Record(u"452-0961", {u"愛知県清須市春日一番割10"}));
    EXPECT_EQ(many.verdict, Verdict::Ok);
    const std::u16string address = text::FromAnsi(many.referenceAddress);
    // 66 rows are joined by 65 separators, so the count shows that the reference address keeps the
    // rows that did not match.
    EXPECT_EQ(std::count(address.begin(), address.end(), u'／'), 65);
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
}  // namespace velkoria
