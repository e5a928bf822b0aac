// Business and PO-box codes: a code of data/JIGYOSYO.CSV that KEN_ALL.CSV
// lacks, judged and offered by the engine as the windows and the command use it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "check/check_program.h"
#include "platform/files.h"
#include "postal/postal_index_build.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/official_data.h"
#include "tests/support/record_fixture.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

using test_support::Codes;
using test_support::Judged;
using test_support::MessageBoxRecorder;
using test_support::Parts;
using test_support::Record;
using test_support::TempFolder;

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }

Diagnosis Diagnose(CheckProgram& program, const AddressRecord& record) {
    return program.DiagnoseRecord(nullptr, record);
}

const std::u16string kNikkei = u"株式会社　日本経済新聞社　札幌支社";
const std::u16string kNikkeiAddress =
    u"北海道札幌市中央区北一条西６丁目１－２アーバンネット札幌ビル２Ｆ"
    u"【株式会社　日本経済新聞社　札幌支社】";
const std::u16string kOffLine = u"住所照合チェック処理：事業所の個別番号は確かめない\r\n";

const std::vector<test_support::ReferenceRow> kReferenceRows = {
    {u"0440001", u"北海道", u"虻田郡倶知安町", u"旭"},
    {u"0600000", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
    {u"0600001", u"北海道", u"札幌市中央区", u"北一条西（１～１９丁目）"},
    {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）"},
};

const std::vector<test_support::BusinessRow> kBusinessRows = {
    {u"0608621", kNikkei, u"北海道", u"札幌市中央区", u"北一条西",
     u"６丁目１－２アーバンネット札幌ビル２Ｆ"},
    // A PO box.
    {u"0608703", u"ＮＨＫ札幌拠点放送局", u"北海道", u"札幌市中央区", u"北一条西",
     u"９丁目１－５（札幌中央郵便局私書箱第２９号）"},
    // No town, and NEC's special characters in the name.
    {u"0608799", u"㈱　センターⅡ", u"北海道", u"札幌市中央区", u"", u"１番地"},
    {u"0448601", u"倶知安町役場", u"北海道", u"虻田郡倶知安町", u"北一条東", u"２丁目"},
    // Named as their prefecture and their city are: every address there names them.
    {u"0608588", u"北海道", u"北海道", u"札幌市中央区", u"北三条西", u"６丁目"},
    {u"0448680", u"倶知安町", u"北海道", u"虻田郡倶知安町", u"北一条東", u"３丁目"},
    // One code, two businesses.
    {u"1008798", u"日本郵便株式会社", u"東京都", u"千代田区", u"大手町", u"２丁目３－１"},
    {u"1008798", u"日本郵政株式会社", u"東京都", u"千代田区", u"霞が関", u"１丁目"},
    // A code that KEN_ALL.CSV has too.
    {u"1000005", u"丸の内商事", u"東京都", u"千代田区", u"大手町", u"１番"},
    // Not a code a record's code can become.
    {u"123456", u"短い番号", u"北海道", u"札幌市中央区", u"北一条西", u""},
};

class BusinessCodes : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::WriteReferenceFile(folder.Path(), kReferenceRows);
        test_support::WriteBusinessFile(folder.Path(), kBusinessRows);
        // A row of another shape among them is passed over.
        const std::string file = folder / "data/JIGYOSYO.CSV";
        test_support::WriteBytes(file, "01101,\"x\"\r\n" + test_support::ReadBytes(file));
        StartWith({});
    }

    // The program again, from `options` on the fixture's folder.
    void StartWith(CheckProgram::Options options) {
        options.programFolder = folder.Path();
        program.reset();
        program = std::make_unique<CheckProgram>(std::move(options));
    }

    Diagnosis Diagnose(const AddressRecord& record) { return velkoria::Diagnose(*program, record); }

    TempFolder folder;
    MessageBoxRecorder boxes;
    std::unique_ptr<CheckProgram> program;
};

TEST_F(BusinessCodes, JudgesABusinessCodeAsAReferenceRow) {
    struct Case {
        AddressRecord record;
        Diagnosis result;
    };
    const std::u16string both =
        u"東京都千代田区大手町２丁目３－１【日本郵便株式会社】／"
        u"東京都千代田区霞が関１丁目【日本郵政株式会社】";
    const Case cases[] = {
        {Record(u"060-8621", {u"北海道札幌市中央区北一条西6-1-2"}),
         Judged(Verdict::Ok, kNikkeiAddress)},
        {Record(u"0608621", {u"北海道", u"札幌市中央区", u"北一条西６"}),
         Judged(Verdict::Ok, kNikkeiAddress)},
        {Record(u"060-8621", {u"北海道札幌市中央区北二条西"}),
         Judged(Verdict::Mismatch, kNikkeiAddress)},
        {Record(u"060-8621", {u"北海道札幌市北区北一条西"}),
         Judged(Verdict::Mismatch, kNikkeiAddress)},
        {Record(u"060-8621", {u"札幌市中央区北一条西6"}),
         Judged(Verdict::Mismatch, kNikkeiAddress)},
        {Record(u"060-8703", {u"北海道札幌市中央区北一条西9-1-5"}),
         Judged(Verdict::Ok,
                u"北海道札幌市中央区北一条西９丁目１－５（札幌中央郵便局私書箱第２９号）"
                u"【ＮＨＫ札幌拠点放送局】")},
        {Record(u"060-8799", {u"北海道札幌市中央区1"}),
         Judged(Verdict::Ok, u"北海道札幌市中央区１番地【㈱　センターⅡ】")},
        {Record(u"100-8798", {u"東京都千代田区霞が関1-3"}), Judged(Verdict::Ok, both)},
        {Record(u"100-8798", {u"東京都千代田区永田町"}), Judged(Verdict::Mismatch, both)},
        // KEN_ALL.CSV's rows decide a code it has.
        {Record(u"100-0005", {u"東京都千代田区丸の内1"}),
         Judged(Verdict::Ok, u"東京都千代田区丸の内")},
        {Record(u"100-0005", {u"東京都千代田区大手町1"}),
         Judged(Verdict::Mismatch, u"東京都千代田区丸の内")},
        {Record(u"100-8799", {u"東京都千代田区大手町1"}), Judged(Verdict::ConversionError, u"")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Diagnose(c.record), c.result) << "case " << (&c - cases);
    }
    // The name's NEC characters are code page 932's: ㈱ 0x878A, Ⅱ 0x8755.
    EXPECT_NE(
        program->DiagnoseRecord(nullptr, Record(u"0608799", {})).referenceAddress.find("\x87\x8A"),
        std::string::npos);
}

TEST_F(BusinessCodes, FollowTheLevelAndTheTolerance) {
    const AddressRecord withoutPrefecture = Record(u"060-8621", {u"札幌市中央区北一条西6"});
    const AddressRecord withoutDistrict = Record(u"044-8601", {u"北海道倶知安町北1条東2"});
    StartWith({.fixedMatchLevel = MatchLevel::SkipPrefecture});
    EXPECT_EQ(Diagnose(withoutPrefecture), Judged(Verdict::Ok, kNikkeiAddress));
    StartWith({.fixedMatchLevel = MatchLevel::NoMatching});
    EXPECT_EQ(Diagnose(Record(u"060-8621", {u"どこか"})), Judged(Verdict::Ok, kNikkeiAddress));

    StartWith({.fixedMatchLevel = MatchLevel::All});
    const std::u16string yakuba = u"北海道虻田郡倶知安町北一条東２丁目【倶知安町役場】";
    EXPECT_EQ(Diagnose(withoutDistrict), Judged(Verdict::Mismatch, yakuba));
    StartWith({.fixedMatchLevel = MatchLevel::All, .fixedTolerance = true});
    EXPECT_EQ(Diagnose(withoutDistrict), Judged(Verdict::Ok, yakuba));
    // The tolerant comparison of a code of KEN_ALL.CSV after it uses that code's rows.
    EXPECT_EQ(Diagnose(Record(u"044-0001", {u"北海道倶知安町旭"})),
              Judged(Verdict::Ok, u"北海道虻田郡倶知安町旭"));
}

// Off, a business code is what it was before the business data: a code in
// no reference file.
TEST_F(BusinessCodes, TheSwitchOffGivesTheConversionErrorAsBefore) {
    const AddressRecord record = Record(u"060-8621", {u"北海道札幌市中央区北一条西6-1-2"});
    const std::string settingFile = folder / "data/business_codes.dat";
    EXPECT_EQ(Diagnose(record), Judged(Verdict::Ok, kNikkeiAddress));
    EXPECT_FALSE(platform::PathExists(settingFile)) << "judging writes no setting";

    test_support::WriteBytes(settingFile, Ansi(kOffLine));
    EXPECT_EQ(Diagnose(record), Judged(Verdict::ConversionError, u""));
    StartWith({.fixedBusinessCodes = true});
    EXPECT_EQ(Diagnose(record), Judged(Verdict::Ok, kNikkeiAddress));
    StartWith({});
    EXPECT_EQ(Diagnose(record), Judged(Verdict::ConversionError, u""));
    std::filesystem::remove(settingFile);
    EXPECT_EQ(Diagnose(record), Judged(Verdict::Ok, kNikkeiAddress))
        << "a change counts from the next record";

    StartWith({.fixedBusinessCodes = false});
    EXPECT_EQ(Diagnose(record), Judged(Verdict::ConversionError, u""));
    EXPECT_TRUE(boxes.Shown().empty());
}

// Only a code that the business data has needs the setting.
TEST_F(BusinessCodes, ASettingThatCannotBeReadFailsOnlyABusinessCode) {
    platform::CreateFolder(folder / "data/business_codes.dat");
    EXPECT_EQ(Diagnose(Record(u"100-0005", {u"東京都千代田区丸の内1"})),
              Judged(Verdict::Ok, u"東京都千代田区丸の内"));
    EXPECT_EQ(Diagnose(Record(u"999-9999", {u"どこか"})), Judged(Verdict::ConversionError, u""));
    EXPECT_TRUE(boxes.Shown().empty());

    int owner = 0;
    EXPECT_EQ(program->DiagnoseRecord(&owner, Record(u"060-8621", {u"北海道"})),
              Diagnosis::ReportedFailure());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].owner, &owner);
    EXPECT_NE(boxes.Shown()[0].text.find(u"EFOpenError"), std::u16string::npos);
}

TEST(BusinessData, IsOptionalAndLeavesThePostalIndexAsItWas) {
    const std::vector<std::string> records = {"0608621", "1000005", "9999999"};
    std::map<std::string, std::string> workFiles;
    const auto build = [&](TempFolder& folder) {
        test_support::WriteReferenceFile(folder.Path(), kReferenceRows);
        CheckProgram program({.programFolder = folder.Path()});
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "work")) {
            files[entry.path().filename().string()] =
                test_support::ReadBytes(entry.path().string());
        }
        std::vector<Diagnosis> results;
        for (const std::string& code : records) {
            results.push_back(program.DiagnoseRecord(nullptr, {code, {}}));
        }
        return std::make_tuple(program.BusinessData(), files, results);
    };

    MessageBoxRecorder boxes;
    TempFolder without;
    const auto [noData, plainFiles, plainResults] = build(without);
    EXPECT_FALSE(noData.present);
    EXPECT_EQ(plainResults[0], Judged(Verdict::ConversionError, u""));

    TempFolder unreadable;
    std::filesystem::create_directories(unreadable / "data/JIGYOSYO.CSV");
    const auto [failed, failedFiles, failedResults] = build(unreadable);
    EXPECT_TRUE(failed.present);
    EXPECT_NE(failed.failure.find(u"JIGYOSYO.CSV"), std::u16string::npos);
    EXPECT_EQ(failedResults, plainResults);

    TempFolder with;
    test_support::WriteBusinessFile(with.Path(), kBusinessRows);
    const auto [data, files, results] = build(with);
    EXPECT_TRUE(data.present);
    EXPECT_TRUE(data.failure.empty());
    EXPECT_EQ(files, plainFiles) << "the work files know nothing of the business data";
    EXPECT_EQ(results[1], plainResults[1]);
    EXPECT_NE(results[0], plainResults[0]);
    EXPECT_TRUE(boxes.Shown().empty());
}

// Rows of other shapes than Japan Post writes are read as any comma text,
// and the text as LoadLines reads a file: in code page 932's usual form, or
// from UTF-8.
TEST(BusinessData, IsReadAsJapanPostsFilesAreRead) {
    // 纊 in NEC's selection of IBM's characters (0xED40), which code page 932
    // writes as IBM's own (0xFA5C).
    const std::string necSelected = "\xED\x40";
    const std::string lines =
        Ansi(
            u"01101,\"ｶﾅ\",\"名前\"\"本館\"\"\",\"北海道\",\"札幌市中央区\",\"北一条西\",\"１\","
            u"\"0600101\",\"060  \",\"中央\",0,0,0\n") +
        Ansi(u"01101,\"ｶﾅ\",\"") + necSelected +
        Ansi(u"商店\",\"北海道\",\"札幌市中央区\",\"北二条西\",\"\",\"0600102\"\r") +
        Ansi(
            u" 01101 , \"ｶﾅ\" , \"三番\" ,\"北海道\",\"札幌市中央区\",\"北三条西\",\"３\","
            u"\"0600103\"\r\n");
    struct Expected {
        const char* code;
        std::u16string address;
        Diagnosis result;
    };
    const Expected expected[] = {
        {"0600101", u"北海道札幌市中央区北一条西",
         Judged(Verdict::Ok, u"北海道札幌市中央区北一条西１【名前\"本館\"】")},
        {"0600102", u"北海道札幌市中央区北二条西",
         Judged(Verdict::Ok, u"北海道札幌市中央区北二条西【纊商店】")},
        {"0600103", u"北海道札幌市中央区北三条西",
         Judged(Verdict::Ok, u"北海道札幌市中央区北三条西３【三番】")}};
    const std::string utf8 = text::Utf16ToUtf8(text::FromAnsi(lines));
    for (const auto& [encoding, bytes] : std::vector<std::pair<const char*, std::string>>{
             {"code page 932", lines},
             {"UTF-8", utf8},
             {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8}}) {
        TempFolder folder;
        MessageBoxRecorder boxes;
        test_support::WriteReferenceFile(folder.Path(), kReferenceRows);
        test_support::WriteBytes(folder / "data/JIGYOSYO.CSV", bytes);
        CheckProgram program({.programFolder = folder.Path()});
        for (const Expected& e : expected) {
            EXPECT_EQ(Diagnose(program, Record(text::Utf8ToUtf16(e.code), {e.address})), e.result)
                << encoding << " " << e.code;
        }
        EXPECT_EQ(program.DiagnoseRecord(nullptr, Record(u"0600102", {}))
                      .referenceAddress.find(necSelected),
                  std::string::npos)
            << encoding;
        // The name is found as the record writes it, in the usual form.
        EXPECT_EQ(Codes(program.SuggestPostalCodes(Parts({u"北海道札幌市中央区"}),
                                                   {Ansi(u"纊商店"), ""})),
                  (std::vector<std::string>{"0600102", "0600000"}))
            << encoding;
    }
}

TEST_F(BusinessCodes, CandidatesOfferABusinessTheRecordNames) {
    const std::array<std::string, 2> nikkei = {Ansi(u"株式会社 日本経済新聞社 札幌支社"), ""};
    // After the town the address names, before the rest of its city.
    EXPECT_EQ(
        Codes(program->SuggestPostalCodes(Parts({u"北海道札幌市中央区北一条西6-1-2"}), nikkei)),
        (std::vector<std::string>{"0600001", "0608621"}));
    const std::vector<PostalCodeCandidate> cityOnly =
        program->SuggestPostalCodes(Parts({u"北海道札幌市中央区"}), nikkei);
    EXPECT_EQ(Codes(cityOnly), (std::vector<std::string>{"0608621", "0600000"}));
    EXPECT_EQ(cityOnly[0].address, Ansi(kNikkeiAddress));
    // The name in an address part, at half width; the second name.
    EXPECT_EQ(Codes(program->SuggestPostalCodes(
                  Parts({u"北海道札幌市中央区", u"NHK札幌拠点放送局"}), {})),
              (std::vector<std::string>{"0608703", "0600000"}));
    EXPECT_EQ(Codes(program->SuggestPostalCodes(Parts({u"東京都千代田区大手町"}),
                                                {Ansi(u"経理部"), Ansi(u"日本郵便株式会社")})),
              (std::vector<std::string>{"1008798"}));

    // A business named as its prefecture or city is, only by the record's names.
    EXPECT_EQ(Codes(program->SuggestPostalCodes(Parts({u"北海道虻田郡倶知安町旭"}), {})),
              (std::vector<std::string>{"0440001"}));
    EXPECT_EQ(Codes(program->SuggestPostalCodes(Parts({u"北海道虻田郡倶知安町旭"}),
                                                {Ansi(u"倶知安町"), ""})),
              (std::vector<std::string>{"0440001", "0448680"}));

    // Not without the business's whole name, not in another city, not when off.
    for (const auto& [parts, names] :
         std::vector<std::pair<std::array<std::string, 4>, std::array<std::string, 2>>>{
             {Parts({u"北海道札幌市中央区"}), {Ansi(u"日本経済新聞社"), ""}},
             {Parts({u"北海道札幌市北区"}), nikkei},
             {Parts({u"北海道"}), nikkei}}) {
        for (const PostalCodeCandidate& c : program->SuggestPostalCodes(parts, names)) {
            EXPECT_NE(c.code, "0608621");
        }
    }
    test_support::WriteBytes(folder / "data/business_codes.dat", Ansi(kOffLine));
    EXPECT_EQ(Codes(program->SuggestPostalCodes(Parts({u"北海道札幌市中央区"}), nikkei)),
              (std::vector<std::string>{"0600000"}));
}

// A business the record names may have a code of its own, so no code is sure
// for it; with the business check off, the town's code is sure again.
TEST_F(BusinessCodes, ABusinessTheRecordNamesLeavesNoSureCandidate) {
    const std::array<std::string, 2> nikkei = {Ansi(u"株式会社 日本経済新聞社 札幌支社"), ""};
    const std::array<std::string, 4> parts = Parts({u"北海道札幌市中央区北一条西6-1-2"});
    const auto sureCode = [&](const std::array<std::string, 2>& names) {
        const std::optional<PostalCodeCandidate> sure = program->SureCandidate(parts, names);
        // The same when found together with the candidates, and they the same.
        const CheckProgram::Suggestions both = program->SuggestWithSureCandidate(parts, names);
        EXPECT_EQ(both.sure, sure);
        EXPECT_EQ(both.candidates, program->SuggestPostalCodes(parts, names));
        return sure ? sure->code : "";
    };
    EXPECT_EQ(sureCode({}), "0600001");
    EXPECT_EQ(sureCode(nikkei), "");
    test_support::WriteBytes(folder / "data/business_codes.dat", Ansi(kOffLine));
    EXPECT_EQ(sureCode(nikkei), "0600001");
}

// Japan Post's own files, when they are beside the project: every row of
// JIGYOSYO.CSV with its own address.
TEST(OfficialBusinessData, EveryCodeIsFoundAgainWithItsOwnAddress) {
    TempFolder folder;
    VELKORIA_REQUIRE_OFFICIAL_DATA(folder.Path());
    VELKORIA_REQUIRE_OFFICIAL_BUSINESS_DATA(folder.Path());
    MessageBoxRecorder boxes;
    CheckProgram program({.programFolder = folder.Path()});
    const std::string csv = test_support::ReadBytes(folder / "data/JIGYOSYO.CSV");

    size_t rows = 0, inKenAll = 0, notFound = 0, accepted = 0;
    for (const std::vector<std::string>& fields : test_support::CsvRows(csv, 13)) {
        ++rows;
        if (program.LookUpPostalCode(nullptr, fields[7]).referenceAddress) {
            ++inKenAll;
            continue;
        }
        const Diagnosis result = program.DiagnoseRecord(
            nullptr, {fields[7], {fields[3] + fields[4] + fields[5] + fields[6], "", "", ""}});
        notFound += result.referenceAddress.find(fields[2]) == std::string::npos;
        accepted += result.verdict == Verdict::Ok || result.verdict == Verdict::OkExceptPart;
    }
    EXPECT_GT(rows, 20000u);
    EXPECT_LE(inKenAll, 2u);
    EXPECT_EQ(notFound, 0u);
    EXPECT_EQ(accepted, rows - inKenAll);
    EXPECT_TRUE(boxes.Shown().empty());
}

// Japan Post's UTF-8 file in place of KEN_ALL.CSV gives the very work files
// of its code page 932 file, so every verdict is the same.
TEST(OfficialUtf8Data, BuildsTheWorkFilesOfTheCodePage932File) {
    TempFolder cp932;
    TempFolder utf8;
    VELKORIA_REQUIRE_OFFICIAL_DATA(cp932.Path());
    if (!test_support::InstallOfficialUtf8Data(utf8.Path())) {
        GTEST_SKIP() << "the official utf_ken_all.zip is not beside the project";
    }
    MessageBoxRecorder boxes;
    const auto workFiles = [](const std::string& folder) {
        ReferenceReading reading;
        const TextList ranges = BuildPostalIndex(folder, folder + "/work", reading);
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder + "/work")) {
            files[entry.path().filename().string()] =
                test_support::ReadBytes(entry.path().string());
        }
        return std::make_pair(ranges.lines, files);
    };
    const auto [cp932Ranges, cp932Files] = workFiles(cp932.Path());
    const auto [utf8Ranges, utf8Files] = workFiles(utf8.Path());
    EXPECT_EQ(utf8Files.size(), 47u);
    EXPECT_EQ(utf8Ranges, cp932Ranges);
    std::set<std::string> differing;
    for (const auto& [name, bytes] : cp932Files) {
        if (utf8Files.count(name) == 0 || utf8Files.at(name) != bytes) {
            differing.insert(name);
        }
    }
    EXPECT_TRUE(differing.empty()) << differing.size() << " work files differ";
    EXPECT_TRUE(boxes.Shown().empty());
}

}  // namespace
}  // namespace velkoria
