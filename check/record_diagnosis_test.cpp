#include <gtest/gtest.h>

#include <filesystem>

#include "check/check_program.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "postal/town_head.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/official_data.h"
#include "tests/support/record_fixture.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

using testing::MessageBoxRecorder;
using testing::Record;
using testing::TempFolder;

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }

const std::u16string kAllLine = u"住所照合チェック処理：すべての照合を行う";
const std::u16string kSkipPrefectureLine = u"住所照合チェック処理：都道府県名の照合を省略する";
const std::u16string kNoMatchingLine = u"住所照合チェック処理：照合を行わない";

class RecordDiagnosis : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::WriteReferenceFile(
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
        program = std::make_unique<CheckProgram>(folder.Path());
    }

    std::string Diagnose(const AddressRecord& record) {
        return program->DiagnoseRecord(nullptr, record);
    }
    void SetLevelLine(std::u16string_view line) {
        testing::WriteBytes(folder / "data/setup.dat", Ansi(line) + "\r\n");
    }

    TempFolder folder;
    MessageBoxRecorder boxes;
    std::unique_ptr<CheckProgram> program;
};

TEST_F(RecordDiagnosis, JudgesRecordsWithAllComparisons) {
    struct Case {
        AddressRecord record;
        std::u16string result;
    };
    const Case cases[] = {
        {Record(u"〒１００－０００１", {u"東京都千代田区千代田１－１"}),
         u"東京都千代田区千代田,ＯＫ！"},
        {Record(u"一〇〇〇〇〇一", {u"東京都千代田区千代田1-1"}), u"東京都千代田区千代田,ＯＫ！"},
        {Record(u"100-0001", {u"東京都", u"千代田区", u"千代田1-1"}),
         u"東京都千代田区千代田,ＯＫ！"},
        {Record(u"100-0001", {u"", u"東京都千代田区", u"", u"千代田"}),
         u"東京都千代田区千代田,ＯＫ！"},
        {Record(u"1000001", {u"東京都千代田区丸の内"}), u"東京都千代田区千代田,住所アンマッチ！"},
        {Record(u"1000001", {u"千代田区千代田"}), u"東京都千代田区千代田,住所アンマッチ！"},
        {Record(u"0600000", {u"北海道札幌市中央区北1条西2"}),
         u"北海道札幌市中央区≪町域名の特定不可≫,一部を除きＯＫ！"},
        {Record(u"0600000", {u"北海道函館市"}),
         u"北海道札幌市中央区≪町域名の特定不可≫,住所アンマッチ！"},
        {Record(u"0600042", {u"北海道札幌市中央区大通西3丁目"}),
         u"北海道札幌市中央区大通西（１～１９丁目）,ＯＫ！"},
        // Address digits become full width and meet the reference's; kanji
        // numerals in the reference do not meet digits.
        {Record(u"9000001", {u"沖縄県那覇市港町2丁目3"}), u"沖縄県那覇市港町２丁目,ＯＫ！"},
        {Record(u"1020075", {u"東京都千代田区3番町"}), u"東京都千代田区三番町,住所アンマッチ！"},
        // The first row that gets far enough decides.
        {Record(u"1050011", {u"東京都港区芝公園4-2-8"}),
         u"東京都港区≪町域名の特定不可≫／東京都港区芝公園,一部を除きＯＫ！"},
        {Record(u"1050011", {u"東京都新宿区"}),
         u"東京都港区≪町域名の特定不可≫／東京都港区芝公園,住所アンマッチ！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text::ToAnsi(c.result));
        EXPECT_EQ(Diagnose(c.record), Ansi(c.result));
    }
    EXPECT_EQ(testing::ReadBytes(folder / "data/setup.dat"), Ansi(kAllLine + u"\r\n"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(RecordDiagnosis, ACodeNotFoundNeverReadsTheLevel) {
    for (std::u16string_view code : {u"", u"〒", u"abc", u"9999999", u"十"}) {
        EXPECT_EQ(Diagnose(Record(code, {u"東京都千代田区千代田"})), Ansi(u"？,住所変換エラー！"));
    }
    EXPECT_FALSE(platform::PathExists(folder / "data/setup.dat"));
}

TEST_F(RecordDiagnosis, TheStoredLevelAppliesToEachRecord) {
    SetLevelLine(kSkipPrefectureLine);
    EXPECT_EQ(Diagnose(Record(u"1000001", {u"千代田区千代田"})),
              Ansi(u"東京都千代田区千代田,ＯＫ！"));
    EXPECT_EQ(Diagnose(Record(u"0600000", {u"札幌市中央区"})),
              Ansi(u"北海道札幌市中央区≪町域名の特定不可≫,一部を除きＯＫ！"));
    SetLevelLine(kNoMatchingLine);
    EXPECT_EQ(Diagnose(Record(u"1000001", {u"大阪府"})), Ansi(u"東京都千代田区千代田,ＯＫ！"));
    SetLevelLine(kAllLine);
    EXPECT_EQ(Diagnose(Record(u"1000001", {u"大阪府"})),
              Ansi(u"東京都千代田区千代田,住所アンマッチ！"));
}

TEST_F(RecordDiagnosis, AFixedLevelLeavesTheOptionsFileAlone) {
    program->FixedMatchLevel = MatchLevel::NoMatching;
    EXPECT_EQ(Diagnose(Record(u"1000001", {u"大阪府"})), Ansi(u"東京都千代田区千代田,ＯＫ！"));
    EXPECT_FALSE(platform::PathExists(folder / "data/setup.dat"));
}

TEST_F(RecordDiagnosis, FailuresGiveTheMarkerAfterAReportToTheOwner) {
    int owner = 0;
    testing::WriteBytes(folder / "data/setup.dat", "");
    EXPECT_EQ(program->DiagnoseRecord(&owner, Record(u"1000001", {u"東京都千代田区千代田"})),
              Ansi(u"例外発生！"));
    platform::RemoveFolder(folder / "work");
    EXPECT_EQ(program->DiagnoseRecord(&owner, Record(u"1000001", {u"東京都千代田区千代田"})),
              Ansi(u"例外発生！"));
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
        Diagnose(Record(u"abc", {}));
        Diagnose(Record(u"1000001", {u"東京都千代田区千代田"}));
    }
    EXPECT_EQ(serviced, 2);
}

// Searches start one byte after the start of the previous find, so a city
// may overlap the prefecture and a town the city.
TEST_F(RecordDiagnosis, MatchesMayOverlap) {
    ASSERT_FALSE(program->LookUpPostalCode(nullptr, "1000001").empty());
    program->MatchPrefectures = {Ansi(u"京都")};
    program->MatchCities = {Ansi(u"都千")};
    program->MatchTowns = {Ansi(u"千代")};
    EXPECT_EQ(program->MatchAddressPart(Ansi(u"京都千代"), 0, 0), 4);
    EXPECT_EQ(program->MatchAddressPart(Ansi(u"京都"), 0, 0), 1);
    EXPECT_EQ(program->MatchAddressPart(Ansi(u"都千"), 1, 0), 2);
    EXPECT_EQ(program->MatchAddressPart(Ansi(u"千代"), 2, 0), 4);
}

TEST(TownHead, CutsAnnotationsInParentheses) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"千代田", u"千代田"},
        {u"大通西（１～１９丁目）", u"大通西"},
        {u"（大字）本郷（その他）", u"大字）本郷"},
        {u"（（その他", u"その他"},
        {u"（（", u""},
        {u"", u""},
    };
    for (const auto& [town, head] : cases) {
        EXPECT_EQ(TownHead(Ansi(town)), Ansi(head)) << text::ToAnsi(town);
    }
}

// Tolerant matching as the diagnosis applies it: each way of writing that it
// forgives, on a small reference file, with the setting off and on.
const std::u16string kOn = u"住所照合チェック処理：表記ゆれを許容する\r\n";
const std::u16string kOff = u"住所照合チェック処理：表記ゆれを許容しない\r\n";
const std::u16string kMismatch = u"住所アンマッチ！";
const std::u16string kOk = u"ＯＫ！";
const std::u16string kPartial = u"一部を除きＯＫ！";

class TolerantDiagnosis : public RecordDiagnosis {
  protected:
    // The verdict of the record's result text.
    std::u16string Verdict(const AddressRecord& record) {
        const std::u16string result = text::FromAnsi(Diagnose(record));
        return result.substr(result.find(u',') + 1);
    }
    void SetTolerance(const std::u16string& line) {
        testing::WriteBytes(folder / "data/tolerance.dat", Ansi(line));
    }
};

struct Case {
    const char* fold;
    AddressRecord record;
    std::u16string literal;
    std::u16string tolerant;
};

const Case kCases[] = {
    {"郡 left out", Record(u"0440001", {u"北海道倶知安町旭1-2"}), kMismatch, kOk},
    {"郡 left out, town unspecifiable", Record(u"0440000", {u"北海道倶知安町北3条"}), kMismatch,
     kPartial},
    {"郡 written", Record(u"0440001", {u"北海道虻田郡倶知安町旭1-2"}), kOk, kOk},
    {"郡 left out, parts apart", Record(u"0440001", {u"北海道", u"倶知安町", u"旭1"}), kMismatch,
     kOk},
    {"digits for kanji numerals", Record(u"0600001", {u"北海道札幌市中央区北1条西2丁目"}),
     kMismatch, kOk},
    {"digits before 番", Record(u"1020075", {u"東京都千代田区３番町5"}), kMismatch, kOk},
    {"ヶ for が", Record(u"1000013", {u"東京都千代田区霞ヶ関1-2"}), kMismatch, kOk},
    {"ノ for の", Record(u"1000005", {u"東京都千代田区丸ノ内1-1"}), kMismatch, kOk},
    {"old kanji", Record(u"1030007", {u"東京都中央区日本橋濱町2-3"}), kMismatch, kOk},
    {"大字 before a number", Record(u"3060433", {u"茨城県猿島郡境町大字123"}), kMismatch, kOk},
    {"a number after the city", Record(u"3060433", {u"茨城県猿島郡境町123"}), kMismatch, kOk},
    {"a number after the city, 郡 left out", Record(u"3060433", {u"茨城県境町 456番地"}), kMismatch,
     kOk},
    {"a town after the city", Record(u"3060433", {u"茨城県境町長井戸1"}), kMismatch, kMismatch},
    {"a number after the place named", Record(u"8572427", {u"長崎県西海市大島町1234"}), kMismatch,
     kOk},
    {"a number after the city, not the place named", Record(u"8572427", {u"長崎県西海市1234"}),
     kMismatch, kMismatch},
    {"一円: the whole village", Record(u"1000301", {u"東京都利島村東3"}), kMismatch, kOk},
    {"一円 as a place name", Record(u"5220317", {u"滋賀県犬上郡多賀町中川原1"}), kMismatch,
     kMismatch},
    {"一円 as a place name, 郡 left out", Record(u"5220317", {u"滋賀県多賀町一円1"}), kMismatch,
     kOk},
    {"another town", Record(u"1000005", {u"東京都千代田区有楽町1-1"}), kMismatch, kMismatch},
    {"no prefecture", Record(u"0440001", {u"倶知安町旭1"}), kMismatch, kMismatch},
    {"another city", Record(u"0440001", {u"北海道余市町旭1"}), kMismatch, kMismatch},
};

TEST_F(TolerantDiagnosis, IsOffUntilTheSettingIsOn) {
    for (const Case& c : kCases) {
        EXPECT_EQ(Verdict(c.record), c.literal) << c.fold;
    }
    EXPECT_FALSE(platform::PathExists(folder / "data/tolerance.dat"));
    SetTolerance(kOff);
    for (const Case& c : kCases) {
        EXPECT_EQ(Verdict(c.record), c.literal) << c.fold;
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(TolerantDiagnosis, ForgivesEachWayOfWritingWhenOn) {
    SetTolerance(kOn);
    for (const Case& c : kCases) {
        EXPECT_EQ(Verdict(c.record), c.tolerant) << c.fold;
    }
    EXPECT_EQ(testing::ReadBytes(folder / "data/tolerance.dat"), Ansi(kOn));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(TolerantDiagnosis, ShowsJapanPostsAddressAndKeepsTheLevel) {
    program->FixedTolerance = true;
    EXPECT_EQ(program->DiagnoseRecord(nullptr, Record(u"0440001", {u"北海道倶知安町旭"})),
              Ansi(u"北海道虻田郡倶知安町旭,ＯＫ！"));
    testing::WriteBytes(folder / "data/setup.dat",
                        Ansi(u"住所照合チェック処理：都道府県名の照合を省略する\r\n"));
    EXPECT_EQ(Verdict(Record(u"0440001", {u"倶知安町旭"})), kOk);
    EXPECT_FALSE(platform::PathExists(folder / "data/tolerance.dat"));
}

TEST_F(TolerantDiagnosis, AChangedSettingTakesEffectForTheNextRecord) {
    const AddressRecord record = Record(u"0440001", {u"北海道倶知安町旭"});
    EXPECT_EQ(Verdict(record), kMismatch);
    SetTolerance(kOn);
    EXPECT_EQ(Verdict(record), kOk);
    SetTolerance(kOff);
    EXPECT_EQ(Verdict(record), kMismatch);
    SetTolerance(kOn);
    EXPECT_EQ(Verdict(record), kOk);
    std::filesystem::remove(folder / "data/tolerance.dat");
    EXPECT_EQ(Verdict(record), kMismatch);
}

TEST_F(TolerantDiagnosis, AnUnreadableSettingIsReportedWhenAnAddressNeedsIt) {
    platform::CreateFolder(folder / "data");
    platform::CreateFolder(folder / "data/tolerance.dat");
    int owner = 0;
    EXPECT_EQ(Verdict(Record(u"0440001", {u"北海道虻田郡倶知安町旭"})), kOk);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(program->DiagnoseRecord(&owner, Record(u"0440001", {u"北海道倶知安町旭"})),
              Ansi(u"例外発生！"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].owner, &owner);
    EXPECT_TRUE(boxes.Shown()[0].text.ends_with(
        u"例外（EFOpenError）が発生したため、アプリケーションを終了します！"));
}

TEST(RecordDiagnosisOfficialData, JudgesRealAddresses) {
    TempFolder folder;
    VELKORIA_REQUIRE_OFFICIAL_DATA(folder.Path());
    MessageBoxRecorder boxes;
    CheckProgram program(folder.Path());
    EXPECT_EQ(program.DiagnoseRecord(nullptr, Record(u"1000001", {u"東京都千代田区千代田１－１"})),
              Ansi(u"東京都千代田区千代田,ＯＫ！"));
    EXPECT_EQ(program.DiagnoseRecord(nullptr, Record(u"0600000", {u"北海道札幌市中央区北1条西2"})),
              Ansi(u"北海道札幌市中央区≪町域名の特定不可≫,一部を除きＯＫ！"));
    const std::string both =
        Ansi(u"愛知県弥富市≪町域名の特定不可≫／三重県桑名郡木曽岬町≪町域名の特定不可≫");
    EXPECT_EQ(program.DiagnoseRecord(nullptr, Record(u"498-0000", {u"愛知県弥富市前ケ須町"})),
              both + Ansi(u",一部を除きＯＫ！"));
    EXPECT_EQ(program.DiagnoseRecord(nullptr, Record(u"498-0000", {u"三重県桑名郡木曽岬町"})),
              both + Ansi(u",一部を除きＯＫ！"));
    const std::string many =
        program.DiagnoseRecord(nullptr, Record(u"452-0961", {u"愛知県清須市春日一番割10"}));
    EXPECT_TRUE(many.ends_with(Ansi(u",ＯＫ！")));
    EXPECT_EQ(program.MatchCount, 66);
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
}  // namespace velkoria
