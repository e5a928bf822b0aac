// Runs the velkoria-check executable on small hand-made address books and
// reference files, as scripts will run it.
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/filesystem_path.h"
#include "tests/support/export_captions.h"
#include "tests/support/official_data.h"
#include "tests/support/reference_fixture.h"
#include "tests/support/temp_folder.h"
#include "tests/support/velkoria_check_fixture.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

using text::ToAnsi;

// Takes a view, so literals and the concatenated row constants both go in. Expected text stays in
// UTF-16 and becomes bytes only here or in ToAnsi, which lets one set of rows serve exports in
// either encoding.
std::string Utf8(std::u16string_view text) { return text::Utf16ToUtf8(text); }

// Writes a book with one of the speed measurements' generators in bench/,
// from the official postal file.
void MakeBook(const std::string& generator, int records, int seed, const std::string& book) {
    // The macros are string literals, joined at compile time to the text around them. The paths
    // stand in single quotes for the shell, so spaces in them do no harm but a single quote would
    // end the word. After 300 seconds timeout ends the generator with a nonzero status, and the
    // assertion below fails instead of the test hanging.
    const std::string make = "timeout 300 python3 '" VELKORIA_SOURCE "/bench/" + generator +
                             "' --records " + std::to_string(records) + " --seed " +
                             std::to_string(seed) +
                             " --ken-all '" VELKORIA_KEN_ALL_ZIP "' --out '" + book + "'";
    // A fatal assertion returns from this function only, not from the test that called it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a book that was
    // not made.
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
}

using test_support::ChildProcess;
using test_support::VelkoriaCheck;

// One record of each verdict, with the slips users make.
const std::u16string kBook =
    u"氏名,〒,住所,建物\r\n"
    u"山田 太郎,〒100-0001,東京都千代田区千代田１－１,\r\n"
    u"\"佐藤, 花子\",１００－０００５,東京都千代田区丸の内二丁目,\"ビル \"\"A\"\"\"\r\n"
    u"鈴木一郎,060-0000,北海道札幌市中央区北一条西2,\r\n"
    u"高橋,530-0001,大阪府大阪市中央区,\r\n"
    u"田中,999-9999,どこか,\r\n";

// The shared captions carry no line end, so that the test of --suggest can append a tenth caption
// before closing the line.
const std::u16string kCaptions = std::u16string(test_support::kExportCaptions) + u"\r\n";
// The export has nine fixed columns whatever the layout of the book. The name lands in column 1,
// the code in 3, the address in 4 and the second address in 5; columns nobody chose stay empty.
// Column 8 holds the address found for the code and column 9 the verdict.
const std::u16string kOkRow =
    u"山田 太郎,,〒100-0001,東京都千代田区千代田１－１,,,,東京都千代田区千代田,ＯＫ！\r\n";
// The full-width code is understood for the lookup but exported as it was typed. Fields with a
// comma or a quote come out quoted again with inner quotes doubled, so the row reads back to the
// same values.
const std::u16string kOkRow2 =
    u"\"佐藤, 花子\",,１００－０００５,東京都千代田区丸の内二丁目,\"ビル \"\"A\"\"\",,,"
    u"東京都千代田区丸の内,ＯＫ！\r\n";
// For 060-0000 the reference data gives the city with a note that the town cannot be determined.
// The city agrees and the town cannot be checked, which gives the verdict between right and wrong.
const std::u16string kPartialRow =
    u"鈴木一郎,,060-0000,北海道札幌市中央区北一条西2,,,,北海道札幌市中央区≪町域名の特定不可≫,"
    u"一部を除きＯＫ！\r\n";
// The code exists but leads to 北区梅田 while the book says 中央区. The address found is exported next to
// the one written, so the user can compare them.
const std::u16string kMismatchRow =
    u"高橋,,530-0001,大阪府大阪市中央区,,,,大阪府大阪市北区梅田,住所アンマッチ！\r\n";
// A code that is not in the reference data has no address to show. Column 8 then holds a
// full-width question mark, and the verdict is a conversion error, not a mismatch.
const std::u16string kErrorRow = u"田中,,999-9999,どこか,,,,？,住所変換エラー！\r\n";

// With --header the first of the six lines of kBook is taken as captions and not judged, which
// leaves five records. The options name book columns counted from 1, in any order.
TEST_F(VelkoriaCheck, WritesTheExportOfEveryRecordToStandardOutput) {
    const Result result = Run({"--postal", "2", "--name", "1", "--address", "3", "--address2", "4",
                               "--header", "--program-folder", Program(), Book(kBook)});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              ToAnsi(kCaptions + kOkRow + kOkRow2 + kPartialRow + kMismatchRow + kErrorRow));
    // The summary goes to standard error, so a script can redirect the export without catching it.
    // The counts follow the five rows above: 1 error, 1 mismatch, 1 partial and 2 right.
    EXPECT_EQ(result.err, Utf8(u"住所変換エラー！ 1件、住所アンマッチ！ 1件、一部を除きＯＫ！ 1件、"
                               u"ＯＫ！ 2件（計 5件）\n"));
    // Without --level the stored level is used, and created as the windows would.
    EXPECT_TRUE(platform::PathExists(program / "data/setup.dat"));
}

// Spreadsheets and most Linux tools write UTF-8 without a mark: such a book
// is read as UTF-8, and the export is still code page 932.
TEST_F(VelkoriaCheck, ReadsAUtf8BookWithoutAMark) {
    const std::string book = work / "utf8.csv";
    test_support::WriteBytes(book, Utf8(kBook));
    const Result result = Run({"--postal", "2", "--name", "1", "--address", "3", "--address2", "4",
                               "--header", "--program-folder", Program(), book});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out,
              ToAnsi(kCaptions + kOkRow + kOkRow2 + kPartialRow + kMismatchRow + kErrorRow));
}

TEST_F(VelkoriaCheck, WritesTheChosenRowsToANewFileInUtf8) {
    const std::string output = work / "problems.csv";
    const Result result = Run({"--postal",
                               "2",
                               "--name",
                               "1",
                               "--address",
                               "3",
                               "--address2",
                               "4",
                               "--header",
                               "--only",
                               "problems",
                               "--encoding",
                               "utf-8",
                               "--output",
                               output,
                               "--quiet",
                               "--level",
                               "all",
                               "--program-folder",
                               Program(),
                               Book(kBook)});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    // "problems" keeps mismatches and conversion errors and drops the partial verdict along with
    // the right ones. The caption line is written whatever the filter, and the rows stay in the
    // order of the book.
    EXPECT_EQ(test_support::ReadBytes(output), Utf8(kCaptions + kMismatchRow + kErrorRow));
    // With --level on the command line the stored level is not needed, and the run must not create
    // the options file as a side effect. The first test shows the opposite case.
    EXPECT_FALSE(platform::PathExists(program / "data/setup.dat"));

    // A second run onto the same path must be refused with status 1. The export it would have
    // written differs from the first, having other columns and no filter, so the unchanged bytes
    // checked below prove that the file was not touched.
    const Result again =
        Run({"--postal", "2", "--output", output, "--program-folder", Program(), Book(kBook)});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find(Utf8(u"既に存在します")), std::string::npos) << again.err;
    EXPECT_EQ(test_support::ReadBytes(output), Utf8(kCaptions + kMismatchRow + kErrorRow));
}

// Excel takes UTF-8 for Japanese only behind a byte-order mark: the mark
// comes once, before the export, on standard output as in a file.
TEST_F(VelkoriaCheck, Utf8BomPutsOneMarkBeforeTheExport) {
    const std::string expected = "\xEF\xBB\xBF" + Utf8(kCaptions + kMismatchRow + kErrorRow);
    const std::string output = work / "bom.csv";
    // Standard output comes first and the file second, and the file is written in one pass only. A
    // second pass with --output would meet the file of the first and be refused.
    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "to a file" : "to standard output");
        std::vector<std::string> args = {
            "--postal",   "2",       "--name",   "1",      "--address",        "3",
            "--address2", "4",       "--header", "--only", "problems",         "--encoding",
            "utf-8-bom",  "--quiet", "--level",  "all",    "--program-folder", Program()};
        if (toFile) {
            args.insert(args.end(), {"--output", output});
        }
        args.push_back(Book(kBook));
        const Result result = Run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(toFile ? test_support::ReadBytes(output) : result.out, expected);
    }
}

// The candidates go into a tenth column for the conversion errors and the
// mismatches only, the other rows and the nine columns as without it.
TEST_F(VelkoriaCheck, SuggestAddsTheCandidatesAsATenthColumn) {
    // Without a caption line in the book, --header is left out and record a is judged. The records
    // cover an error with a candidate, a mismatch with one, a right record and an error for which
    // no candidate exists. The address of b also lacks its prefecture and is still found.
    const std::string book = Book(
        u"a,100-0002,東京都千代田区丸の内1-1,\r\n"
        u"b,530-0001,札幌市中央区北三条西2,\"ビル, 5F\"\r\n"
        u"c,100-0001,東京都千代田区千代田1,\r\n"
        u"d,999-9999,どこか,\r\n");
    const Result result =
        Run({"--name", "1", "--postal", "2", "--address", "3", "--address2", "4", "--suggest",
             "--level", "all", "--encoding", "utf-8", "--program-folder", Program(), book});
    EXPECT_EQ(result.status, 0) << result.err;
    // The captions appear although --header was not given, since that option describes the book
    // and not the export. Rows c and d end in a bare comma: their tenth cell is empty but present,
    // which keeps the number of columns the same throughout.
    EXPECT_EQ(result.out,
              Utf8(std::u16string(test_support::kExportCaptions) +
                   u",郵便番号の候補\r\n"
                   u"a,,100-0002,東京都千代田区丸の内1-1,,,,？,住所変換エラー！,"
                   u"100-0005 東京都千代田区丸の内\r\n"
                   u"b,,530-0001,札幌市中央区北三条西2,\"ビル, 5F\",,,大阪府大阪市北区梅田,"
                   u"住所アンマッチ！,060-0000 北海道札幌市中央区≪町域名の特定不可≫\r\n"
                   u"c,,100-0001,東京都千代田区千代田1,,,,東京都千代田区千代田,ＯＫ！,\r\n"
                   u"d,,999-9999,どこか,,,,？,住所変換エラー！,\r\n"));

    const Result without = Run({"--name", "1", "--postal", "2", "--address", "3", "--address2", "4",
                                "--level", "all", "--program-folder", Program(), book});
    EXPECT_EQ(without.status, 0) << without.err;
    EXPECT_EQ(without.out.find(ToAnsi(u"郵便番号の候補")), std::string::npos);
    // The last row must end right after the verdict. An empty tenth cell would put a comma before
    // the line end and fail here, which the search for the caption alone would not notice.
    EXPECT_TRUE(without.out.ends_with(ToAnsi(u"？,住所変換エラー！\r\n")));
}

// Under "none" no record of this book counts as a mismatch, so --only mismatch leaves just the
// captions; with "all" the fourth record would be there. The stored file holds nonsense, and its
// bytes must come through the run unchanged.
TEST_F(VelkoriaCheck, AppliesTheLevelGivenWithoutTheOptionsFile) {
    test_support::WriteBytes(program / "data/setup.dat", "garbage");
    const Result result =
        Run({"--postal", "2", "--name", "1", "--address", "3", "--header", "--only", "mismatch",
             "--level", "none", "--program-folder", Program(), Book(kBook)});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, ToAnsi(kCaptions));
    EXPECT_EQ(test_support::ReadBytes(program / "data/setup.dat"), "garbage");
}

TEST_F(VelkoriaCheck, ForgivesHowPeopleWriteForOneRunOrAsStored) {
    // The book writes 丸ノ内 with a katakana ノ where the reference has 丸の内 with a hiragana の. Literal
    // matching calls that a mismatch and tolerant matching accepts it. The address as written and
    // the address found are the same in both rows, so only the verdict differs.
    const std::u16string book = u"a,100-0005,東京都千代田区丸ノ内1-1\r\n";
    const std::u16string literal =
        u"a,,100-0005,東京都千代田区丸ノ内1-1,,,,東京都千代田区丸の内,住所アンマッチ！\r\n";
    const std::u16string tolerant =
        u"a,,100-0005,東京都千代田区丸ノ内1-1,,,,東京都千代田区丸の内,ＯＫ！\r\n";
    const std::vector<std::string> args = {
        "--name", "1", "--postal", "2", "--address", "3", "--quiet", "--program-folder", Program()};
    // Puts the extra options before the book, which goes last, and hands back the export. The
    // status is checked with EXPECT because the lambda returns a value, and a fatal assertion can
    // be used only in functions that return void.
    auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> all = args;
        all.insert(all.end(), extra.begin(), extra.end());
        all.push_back(Book(book));
        const Result result = Run(all);
        EXPECT_EQ(result.status, 0) << result.err;
        return result.out;
    };
    const std::string tolerance = program / "data/tolerance.dat";

    EXPECT_EQ(run({}), ToAnsi(kCaptions + literal));
    // The order of these runs matters. The option is tried while no tolerance file exists, and the
    // check below then shows that using it did not create one. Only afterwards is the file written
    // and the plain run repeated.
    EXPECT_EQ(run({"--tolerant"}), ToAnsi(kCaptions + tolerant));
    EXPECT_EQ(run({"--tolerant", "--level", "skip-prefecture"}), ToAnsi(kCaptions + tolerant));
    EXPECT_FALSE(platform::PathExists(tolerance)) << "a run's option is no setting";

    // The setting is a file holding one sentence in code page 932. From here on a run without
    // --tolerant behaves as if it had been given.
    test_support::WriteBytes(tolerance, ToAnsi(u"住所照合チェック処理：表記ゆれを許容する\r\n"));
    EXPECT_EQ(run({}), ToAnsi(kCaptions + tolerant));
    // Giving --level replaces the stored level for the run but leaves the stored tolerance in
    // force. The two settings are independent, so this run still gives the tolerant row.
    EXPECT_EQ(run({"--level", "all"}), ToAnsi(kCaptions + tolerant));
    EXPECT_EQ(test_support::ReadBytes(tolerance),
              ToAnsi(u"住所照合チェック処理：表記ゆれを許容する\r\n"));
}

// A code of JIGYOSYO.CSV is judged unless the run or the setting says not
// to; then the bytes are those of a run without the business data.
TEST_F(VelkoriaCheck, JudgesBusinessCodesUnlessTurnedOff) {
    // The code is stored as seven bare digits and the book writes it as 060-8621. It is not among
    // the ordinary codes of the test data, so the verdict depends wholly on whether this file is
    // used.
    test_support::WriteBusinessFile(
        Program(), {{u"0608621", u"株式会社　日本経済新聞社　札幌支社", u"北海道", u"札幌市中央区",
                     u"北一条西", u"６丁目"}});
    const std::string book = Book(u"a,060-8621,北海道札幌市中央区北一条西6\r\n");
    const auto run = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"--name",    "1", "--postal",         "2",
                                         "--address", "3", "--program-folder", Program()};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back(book);
        return Run(args);
    };
    // The address found is the prefecture, city, town and detail joined, with the name of the
    // business in brackets behind. The address in the book ends in a plain 6 where the data has
    // ６丁目, and still counts as right.
    const std::u16string judged =
        u"a,,060-8621,北海道札幌市中央区北一条西6,,,,"
        u"北海道札幌市中央区北一条西６丁目【株式会社　日本経済新聞社　札幌支社】,ＯＫ！\r\n";
    const std::u16string asBefore =
        u"a,,060-8621,北海道札幌市中央区北一条西6,,,,？,住所変換エラー！\r\n";

    EXPECT_EQ(run({}).out, ToAnsi(kCaptions + judged));
    const Result off = run({"--no-business-codes"});
    EXPECT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(off.out, ToAnsi(kCaptions + asBefore));
    const std::string setting = program / "data/business_codes.dat";
    EXPECT_FALSE(platform::PathExists(setting)) << "a run's option is no setting";
    test_support::WriteBytes(setting,
                             ToAnsi(u"住所照合チェック処理：事業所の個別番号は確かめない\r\n"));
    EXPECT_EQ(run({}).out, ToAnsi(kCaptions + asBefore));
    // The setting has to go before the next step. Were it still there, the business data would be
    // turned off and the unreadable file would not be reported.
    std::filesystem::remove(platform::FilesystemPath(setting));

    // Data that cannot be read is said, and the run goes on without it.
    const std::string business = program / "data/JIGYOSYO.CSV";
    std::filesystem::remove(platform::FilesystemPath(business));
    // A folder with the name of the file exists but cannot be read as one. Unlike removed
    // permissions, this also works when the tests run as root.
    std::filesystem::create_directory(platform::FilesystemPath(business));
    // The message must appear even with --quiet, because the verdicts are poorer than the user
    // would expect. The status stays 0 and the export equals that of a run without the data.
    const Result unreadable = run({"--quiet"});
    EXPECT_EQ(unreadable.status, 0) << unreadable.err;
    EXPECT_EQ(unreadable.out, ToAnsi(kCaptions + asBefore));
    EXPECT_NE(unreadable.err.find(Utf8(u"事業所の個別番号のデータを読み込めない")),
              std::string::npos)
        << unreadable.err;
    // With the business codes turned off the broken data concerns nobody, so no message is given.
    EXPECT_EQ(run({"--quiet", "--no-business-codes"}).err, "");
}

TEST_F(VelkoriaCheck, RefusesAWrongCommandLineBeforeReadingAnything) {
    // The message is searched for within standard error, so a case may give only its beginning, as
    // the one with 99999999999 does.
    struct Case {
        std::vector<std::string> args;
        std::u16string message;
    };
    // The book does not exist. A run that tried to open it would end with status 1 and an import
    // error, so status 2 with the expected message shows that the command line was judged first.
    const std::string missing = work / "missing.csv";
    // The values sit at the edges of the rules. -1 must be taken as the value of --postal and not
    // as an option, 2x must not pass as 2, and 99999999999 does not fit in 32 bits. For --jobs, 0
    // and 257 lie just outside 1 to 256. Column 1 given to both --postal and --address is refused
    // as a column already in use.
    for (const Case& c : std::vector<Case>{
             {{missing}, u"--postal は必須です"},
             {{"--postal", "0", missing}, u"--postal には1以上の列番号を指定してください: 0"},
             {{"--postal", "-1", missing}, u"--postal には1以上の列番号を指定してください: -1"},
             {{"--postal", "2x", missing}, u"--postal には1以上の列番号を指定してください: 2x"},
             {{"--postal", "99999999999", missing}, u"--postal には1以上の列番号"},
             {{"--postal"}, u"--postal には値が必要です"},
             {{"--postal", "1", "--nmae", "2", missing}, u"不明なオプションです: --nmae"},
             {{"--postal", "1", "--header", "--header", missing},
              u"オプションが重複しています: --header"},
             {{"--postal", "1", "--tolerant", "--tolerant", missing},
              u"オプションが重複しています: --tolerant"},
             {{"--postal", "1", "--name2", "2", missing},
              u"--name2 は --name と一緒に指定してください"},
             {{"--postal", "1", "--address", "2", "--address3", "3", missing},
              u"--address3 は --address2 と一緒に指定してください"},
             {{"--postal", "1", "--address", "1", missing},
              u"選択した列は既に設定済みです！処理を中止して元の状態に戻します。"},
             {{"--postal", "1", "--level", "some", missing},
              u"--level の値が正しくありません: some"},
             {{"--postal", "1", "--only", "bad", missing}, u"--only の値が正しくありません: bad"},
             {{"--postal", "1", "--encoding", "sjis", missing},
              u"--encoding の値が正しくありません"},
             {{"--postal", "1", "--jobs", "0", missing},
              u"--jobs には1から256までの数を指定してください: 0"},
             {{"--postal", "1", "--jobs", "257", missing},
              u"--jobs には1から256までの数を指定してください: 257"},
             {{"--postal", "1", "--jobs", "two", missing},
              u"--jobs には1から256までの数を指定してください: two"},
             {{"--postal", "1"}, u"住所録のCSVファイルを一つ指定してください"},
             {{"--postal", "1", missing, missing}, u"住所録のCSVファイルを一つ指定してください"},
         }) {
        const Result result = Run(c.args);
        // Status 2 means a wrong command line, while 1 is kept for runs that started and failed.
        // Scripts can tell the two apart.
        EXPECT_EQ(result.status, 2) << Utf8(c.message);
        EXPECT_NE(result.err.find(Utf8(c.message)), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(VelkoriaCheck, AnswersHelpAndVersion) {
    // The value x is wrong for --postal and no book is given, yet help is answered with status 0.
    // Asking for help takes precedence over errors elsewhere on the line.
    const Result help = Run({"--postal", "x", "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--program-folder DIR"), std::string::npos);
    EXPECT_NE(help.out.find(Utf8(u"--suggest           10列目「郵便番号の候補」")),
              std::string::npos);
    EXPECT_NE(help.out.find("--tolerant"), std::string::npos);
    EXPECT_NE(help.out.find("--no-business-codes"), std::string::npos);
    EXPECT_NE(help.out.find("cp932|utf-8|utf-8-bom"), std::string::npos);
    EXPECT_NE(help.out.find(Utf8(u"許しません")), std::string::npos) << "what it does not forgive";
    const Result version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "velkoria-check " VELKORIA_VERSION "\n");
}

TEST_F(VelkoriaCheck, RefusesABookItCannotTakeInAndSaysWhy) {
    const std::string importError = Utf8(u"CSVファイルのインポートエラーが発生しました！\n");
#ifndef _WIN32
    // Opening a named pipe for reading waits until somebody writes to it, and nobody does here.
    // The program has to see that it is no regular file before opening it; otherwise this case
    // would hang instead of failing.
    const std::string pipe = work / "pipe.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // The system's own text follows in parentheses, in its own words.
    const std::u16string notFound =
        u"ファイルまたはフォルダーが見つかりません（No such file or directory）";
#else
    // The system's text depends on the platform and its language, so here the expected reason
    // stops at the opening parenthesis.
    const std::u16string notFound = u"ファイルまたはフォルダーが見つかりません（";
#endif
    test_support::WriteBytes(work / "empty.csv", "");
    // This file has bytes but only empty lines. It must get its own message, different from that
    // for a file of no bytes.
    test_support::WriteBytes(work / "blank.csv", "\r\n\r\n");
    struct Case {
        std::string book;
        std::u16string reason;
    };
    const Case cases[] = {
        {work / "empty.csv", u"ファイルが空です: "},
        {work / "blank.csv", u"ファイルに行がありません: "},
        {work / "missing.csv", notFound},
#ifndef _WIN32
        {pipe, u"通常のファイルではありません"},
#endif
    };
    // The general import error comes first on a line of its own, followed by the reason. The path
    // is checked too, so that a user who runs many books can tell which one was refused.
    for (const Case& c : cases) {
        const Result result = Run({"--postal", "1", "--program-folder", Program(), c.book});
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.err.starts_with(importError)) << result.err;
        EXPECT_NE(result.err.find(Utf8(c.reason)), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.book), std::string::npos) << result.err;
    }

    // The first line of the book has four columns, so column 5 cannot exist. This can be known
    // only after looking into the book, but it is still a mistake in the options and gives status
    // 2.
    const Result beyond =
        Run({"--postal", "2", "--address", "5", "--program-folder", Program(), Book(kBook)});
    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.err,
              Utf8(u"--address の列 5 は住所録の先頭行にありません（先頭行の列数: 4）\n"));
}

// The first line has three fields and the second only two. The number at the end of the message is
// the line counted from 1, here 2.
TEST_F(VelkoriaCheck, AFormatErrorNamesTheLineAndWritesNothing) {
    const std::string output = work / "out.csv";
    const Result result =
        Run({"--postal", "2", "--address", "3", "--output", output, "--program-folder", Program(),
             Book(u"a,1000001,x\r\nb,1000001\r\n")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, Utf8(u"CSVファイル内の書式に誤りがあるようです！確認してください。 2\n"));
    EXPECT_FALSE(platform::PathExists(output));
}

// The export is written as the rows come, so a format error far into a big
// book finds much of it on disk already; none of it may stay.
TEST_F(VelkoriaCheck, AFormatErrorLateInABigBookRemovesWhatWasWritten) {
    std::u16string big;
    for (int i = 0; i < 40000; ++i) {
        big += u"a,1000001,東京都千代田区千代田\r\n";
    }
    big += u"b,1000001\r\n";
    const std::string output = work / "out.csv";
    const Result result = Run({"--postal", "2", "--address", "3", "--output", output,
                               "--program-folder", Program(), Book(big)});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              Utf8(u"CSVファイル内の書式に誤りがあるようです！確認してください。 40001\n"));
    EXPECT_FALSE(platform::PathExists(output));
}

TEST_F(VelkoriaCheck, AFailedJudgementStopsTheRunWithTheReport) {
    // The options file exists but is empty, and no --level is given that would bypass it. The
    // level cannot be taken from it, and the run ends with the report and status 1, without even
    // the captions on standard output.
    test_support::WriteBytes(program / "data/setup.dat", "");
    const Result result =
        Run({"--postal", "2", "--program-folder", Program(), Book(u"a,1000001\r\n")});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(
        result.err.starts_with(Utf8(u"例外が発生したため、アプリケーションを強制終了します！\n")))
        << result.err;
    EXPECT_NE(result.err.find("EStringListError"), std::string::npos) << result.err;
}

// Several threads judge a book as one would: the same rows, counts and
// messages, and the first line that fails in the book's order is the one
// told, with its report once.
TEST_F(VelkoriaCheck, AnyNumberOfJobsGivesTheRunOfOne) {
    // Cuts off the caption line with its two-character line end, leaving the five records. They
    // can then be repeated without captions turning up in the middle of the book.
    const std::u16string records = kBook.substr(kBook.find(u"\r\n") + 2);
    std::u16string many = kBook;
    for (int i = 0; i < 400; ++i) {
        many += records;
    }
    const std::string whole = work / "whole.csv";
    test_support::WriteBytes(whole, ToAnsi(many));
    const std::string broken = work / "broken.csv";
    test_support::WriteBytes(broken, ToAnsi(many + u"b,1000001\r\n" + records + u"c\r\n"));
    const std::vector<std::string> columns = {
        "--name", "1",        "--postal",         "2",      "--address", "3", "--address2",
        "4",      "--header", "--program-folder", Program()};
    const auto run = [&](const std::string& book, const char* jobs,
                         const std::vector<std::string>& more) {
        std::vector<std::string> args = columns;
        args.insert(args.end(), more.begin(), more.end());
        args.insert(args.end(), {"--jobs", jobs, book});
        return Run(args);
    };
    struct Case {
        std::string book;
        std::vector<std::string> more;
        int status;
    };
    const std::vector<Case> cases = {{whole, {"--level", "all"}, 0},
                                     {whole, {"--level", "all", "--suggest", "--tolerant"}, 0},
                                     {broken, {"--level", "all"}, 1}};
    for (const Case& c : cases) {
        const Result one = run(c.book, "1", c.more);
        ASSERT_EQ(one.status, c.status) << one.err;
        // The run with one job is the standard, and the others are compared with it and not with
        // fixed text. For the broken book this includes whatever reached standard output before
        // the fault.
        for (const char* jobs : {"2", "7"}) {
            const Result several = run(c.book, jobs, c.more);
            EXPECT_EQ(several.status, one.status) << jobs;
            // Compared inside EXPECT_TRUE so that a difference does not print both exports, which
            // run to thousands of rows.
            EXPECT_TRUE(several.out == one.out) << jobs;
            EXPECT_EQ(several.err, one.err) << jobs;
        }
    }
    EXPECT_EQ(run(broken, "3", {"--level", "all"}).err,
              Utf8(u"CSVファイル内の書式に誤りがあるようです！確認してください。 2007\n"));
    // One mismatch in the first copy of the records and one in each of the 400 repeats make 401. A
    // count kept per thread and not added up would fall short.
    EXPECT_NE(run(whole, "3", {"--level", "all"}).err.find(Utf8(u"住所アンマッチ！ 401件")),
              std::string::npos);

    // Every record fails, on every thread.
    test_support::WriteBytes(program / "data/setup.dat", "");
    // Without --level the empty options file makes the judgement fail. The run with one job gives
    // the report to expect, and four jobs must give the same text once, not once per thread.
    const Result failingOnOne = run(whole, "1", {});
    const Result failing = run(whole, "4", {});
    EXPECT_EQ(failing.status, 1);
    EXPECT_TRUE(
        failing.err.starts_with(Utf8(u"例外が発生したため、アプリケーションを強制終了します！\n")))
        << failing.err;
    EXPECT_EQ(failing.err, failingOnOne.err);
}

// The corrected copy is the book with the sure code of each problem record
// in its code field, written as the field was written, and nothing else
// changed; judged again, those records are right.
TEST_F(VelkoriaCheck, FixOutputWritesTheSureCodesIntoACopyOfTheBook) {
    const std::u16string header = u"氏名,〒,住所,建物\r\n";
    struct Record {
        std::u16string asWritten;
        std::u16string fixed;  // empty: the record stays as it is
    };
    // The new code takes the form of the old one: full-width digits with a full-width hyphen in b,
    // a leading 〒 and no hyphen in c. Where the field was empty, as in d, the form is 060-0000.
    // Quotes and the other fields stay as they were.
    const std::vector<Record> records = {
        {u"a,100-0002,東京都千代田区丸の内1-1,\r\n", u"a,100-0005,東京都千代田区丸の内1-1,\r\n"},
        {u"\"b\",１００－０００９,東京都千代田区千代田１,\"ビル, \"\"5F\"\"\"\r\n",
         u"\"b\",１００－０００１,東京都千代田区千代田１,\"ビル, \"\"5F\"\"\"\r\n"},
        {u"c,〒5300002,大阪府大阪市北区梅田3,\r\n", u"c,〒5300001,大阪府大阪市北区梅田3,\r\n"},
        {u"d,,北海道札幌市中央区北三条西2,\r\n", u"d,060-0000,北海道札幌市中央区北三条西2,\r\n"},
        {u"e,999-9999,どこか,\r\n", u""},
        {u"f,100-0001,東京都千代田区千代田1,\r\n", u""},
        // The code is right; the address lacks its prefecture.
        {u"g,530-0001,大阪市北区梅田1,\r\n", u""},
    };
    std::u16string book = header;
    std::u16string expected = header;
    for (const Record& record : records) {
        book += record.asWritten;
        expected += record.fixed.empty() ? record.asWritten : record.fixed;
    }
    const std::string fixed = work / "fixed.csv";
    const std::string output = work / "out.csv";
    const std::vector<std::string> columns = {
        "--name", "1",        "--postal", "2",   "--address",        "3",      "--address2",
        "4",      "--header", "--level",  "all", "--program-folder", Program()};
    std::vector<std::string> args = columns;
    args.insert(args.end(), {"--fix-output", fixed, "--output", output, Book(book)});
    const Result result = Run(args);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(test_support::ReadBytes(fixed), ToAnsi(expected));
    // Four codes are replaced, those of a, b, c and d. Record e has no candidate, and g has the
    // right code but a faulty address. Record f was right from the start and is in none of the
    // counts.
    EXPECT_NE(result.err.find(Utf8(u"郵便番号を修正 4件（候補が複数のため未修正 0件、候補なし 1件、"
                                   u"番号は正しく住所に誤りがあるため未修正 1件）")),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(platform::PathExists(output)) << "the export as without the option";

    // With the candidates as well, whichever rows the export writes: the same
    // copy, and the export of --suggest alone.
    for (const char* only : {"all", "error"}) {
        // The names contain the filter because a run refuses an output that exists. A name shared
        // by the two passes would make the second one fail.
        const std::string copy = work / (std::string("fixed-") + only + ".csv");
        const std::string withCopy = work / (std::string("with-") + only + ".csv");
        const std::string alone = work / (std::string("alone-") + only + ".csv");
        std::vector<std::string> suggesting = columns;
        suggesting.insert(suggesting.end(), {"--suggest", "--only", only});
        std::vector<std::string> both = suggesting;
        both.insert(both.end(), {"--fix-output", copy, "--output", withCopy, Book(book)});
        suggesting.insert(suggesting.end(), {"--output", alone, Book(book)});
        ASSERT_EQ(Run(both).status, 0);
        ASSERT_EQ(Run(suggesting).status, 0);
        // The filter concerns the export only. Even with --only error the copy holds the whole
        // book, with the right and the mismatched records in it.
        EXPECT_EQ(test_support::ReadBytes(copy), ToAnsi(expected)) << only;
        EXPECT_EQ(test_support::ReadBytes(withCopy), test_support::ReadBytes(alone)) << only;
    }

    std::vector<std::string> again = columns;
    again.insert(again.end(), {"--only", "problems", fixed});
    const Result judgedAgain = Run(again);
    ASSERT_EQ(judgedAgain.status, 0) << judgedAgain.err;
    // Records a to d are gone from the problems, which shows that the codes written are right.
    // Only e and g remain, the two that could not be helped by another code.
    EXPECT_EQ(judgedAgain.out,
              ToAnsi(kCaptions + u"e,,999-9999,どこか,,,,？,住所変換エラー！\r\n" +
                     u"g,,530-0001,大阪市北区梅田1,,,,大阪府大阪市北区梅田,住所アンマッチ！\r\n"));

    // Never over a file, never over the book or the export, and nothing left
    // by a run that fails.
    const Result exists = Run(args);
    EXPECT_EQ(exists.status, 1);
    EXPECT_NE(exists.err.find(Utf8(u"出力ファイルは既に存在します")), std::string::npos);
    std::vector<std::string> same = columns;
    // The export of the first run already lies at this path, yet the status is 2 and not 1. Naming
    // one file for both outputs is found to be a wrong command line before it is asked whether the
    // file exists.
    same.insert(same.end(), {"--fix-output", output, "--output", output, Book(book)});
    EXPECT_EQ(Run(same).status, 2);
    const std::string failed = work / "failed.csv";
    std::vector<std::string> failing = columns;
    failing.insert(failing.end(), {"--fix-output", failed, Book(book + u"x\r\n")});
    EXPECT_EQ(Run(failing).status, 1);
    EXPECT_FALSE(platform::PathExists(failed));
}

TEST_F(VelkoriaCheck, AMissingReferenceFileGivesTheReport) {
    // A fresh folder without any reference data stands in for the program folder. The report must
    // name the file that could not be opened, so that the user knows what to install.
    test_support::TempFolder empty;
    const Result result = Run({"--postal", "2", "--program-folder", empty.Path(), Book(kBook)});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("KEN_ALL.CSV"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("EFOpenError"), std::string::npos) << result.err;
}

// Interrupted while its work folder is in use, and again once the run has
// written part of its output.
TEST_F(VelkoriaCheck, AnInterruptLeavesNeitherWorkFolderNorOutput) {
    std::u16string big;
    // The book is this large so that the run is still busy when it is stopped, both while indexing
    // and after the first output.
    for (int i = 0; i < 400000; ++i) {
        big += u"a,1000001,東京都千代田区千代田\r\n";
    }
    const std::string book = Book(big);
    const std::string output = work / "out.csv";
    // Both passes use the same output path. The second can start only if the first left no file
    // there, since an existing output is refused.
    for (const bool indexing : {true, false}) {
        const ChildProcess child = Launch({"--postal", "2", "--address", "3", "--output", output,
                                           "--quiet", "--program-folder", Program(), book});
        if (indexing) {
            ASSERT_TRUE(StopOnceIndexing(child));
        } else {
            // Waits until the output has its first bytes, so that the interrupt comes when there
            // is something on disk to remove.
            ASSERT_TRUE(StopWhen(child, [&] { return platform::ReadableFileSize(output) > 0u; }));
        }
        // The interrupt is sent while the child is stopped, and only then may it continue. In the
        // other order the child could leave the chosen stage, or finish, before the interrupt
        // reached it.
        Interrupt(child);
        Continue(child);
        const Result result = Wait(child);
        EXPECT_EQ(result.status, kInterrupted) << indexing << " " << result.err;
        // The run, its folder gone beneath it, must not report a failure of its own.
        EXPECT_EQ(result.err, "") << indexing;
        EXPECT_TRUE(WorkFolders().empty()) << indexing;
        EXPECT_FALSE(platform::PathExists(output)) << indexing;
    }
}

// The sample of the README gives the verdicts the README shows.
TEST_F(VelkoriaCheck, JudgesTheSampleAsTheReadmeShows) {
    test_support::TempFolder official;
    VELKORIA_REQUIRE_OFFICIAL_DATA(official.Path());
    const Result result = Run({"--name", "1", "--postal", "2", "--address", "3", "--address2", "4",
                               "--header", "--level", "all", "--program-folder", official.Path(),
                               VELKORIA_SAMPLES "/address_book.csv"});
    EXPECT_EQ(result.status, 0) << result.err;
    // The counts add up to the 31 records of the sample: 3, 3, 3 and 22. A change to the sample or
    // to the matching that moves a verdict shows here and must be carried over to the README.
    EXPECT_EQ(result.err, Utf8(u"住所変換エラー！ 3件、住所アンマッチ！ 3件、一部を除きＯＫ！ 3件、"
                               u"ＯＫ！ 22件（計 31件）\n"));
}

// The candidates of the README's sample: the one right code of each record
// that needs a look. Tolerant matching forgives none of these addresses, so
// with it the candidates are the same.
TEST_F(VelkoriaCheck, SuggestsTheRightCodesForTheSampleAsTheReadmeShows) {
    test_support::TempFolder official;
    VELKORIA_REQUIRE_OFFICIAL_DATA(official.Path());
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, std::vector<std::string>{"--tolerant"}}) {
        std::vector<std::string> args = {"--name",        "1",
                                         "--postal",      "2",
                                         "--address",     "3",
                                         "--address2",    "4",
                                         "--header",      "--level",
                                         "all",           "--only",
                                         "problems",      "--suggest",
                                         "--encoding",    "utf-8",
                                         "--quiet",       "--program-folder",
                                         official.Path(), VELKORIA_SAMPLES "/address_book.csv"};
        args.insert(args.begin(), more.begin(), more.end());
        const Result result = Run(args);
        EXPECT_EQ(result.status, 0) << result.err;
        std::vector<std::string> lastCells;
        // Starts behind the caption line and goes from row to row, which needs every row to end in
        // \r\n. The text after the last comma is the whole tenth cell, since these candidates
        // contain neither commas nor quotes.
        for (size_t start = result.out.find('\n') + 1; start < result.out.size();) {
            const size_t end = result.out.find("\r\n", start);
            const std::string line = result.out.substr(start, end - start);
            lastCells.push_back(line.substr(line.rfind(',') + 1));
            start = end + 2;
        }
        // Six candidates for six rows: the 3 errors and 3 mismatches of the test above, in the
        // order of the book. A cell with several candidates or none would not equal its entry.
        EXPECT_EQ(
            lastCells,
            (std::vector<std::string>{
                Utf8(u"260-0013 千葉県千葉市中央区中央"), Utf8(u"420-0853 静岡県静岡市葵区追手町"),
                Utf8(u"790-0004 愛媛県松山市大街道"), Utf8(u"105-0011 東京都港区芝公園"),
                Utf8(u"110-0007 東京都台東区上野公園"), Utf8(u"160-0023 東京都新宿区西新宿")}))
            << (more.empty() ? "" : more.front());
    }
}

// Japan Post's UTF-8 file in place of KEN_ALL.CSV gives the verdicts of the
// code page 932 file on the generated book of the speed measurements.
TEST_F(VelkoriaCheck, TheUtf8FileGivesTheVerdictsOfTheCodePage932File) {
    test_support::TempFolder cp932;
    test_support::TempFolder utf8;
    VELKORIA_REQUIRE_OFFICIAL_DATA(cp932.Path());
    if (!test_support::InstallOfficialUtf8Data(utf8.Path())) {
        GTEST_SKIP() << "the official utf_ken_all.zip is not beside the project";
    }
    const std::string book = work / "book.csv";
    // The book is made once and judged with both program folders, so any difference comes from the
    // reference files. The fixed seed gives the same book on repeated runs.
    ASSERT_NO_FATAL_FAILURE(MakeBook("make_address_books.py", 100000, 1, book));
    std::vector<std::string> outputs;
    for (const test_support::TempFolder* folder : {&cp932, &utf8}) {
        const std::string output = *folder / "export.csv";
        const Result result = Run({"--name", "1", "--postal", "2", "--address", "3", "--address2",
                                   "4", "--header", "--quiet", "--level", "all", "--output", output,
                                   "--program-folder", folder->Path(), book});
        EXPECT_EQ(result.status, 0) << result.err;
        outputs.push_back(test_support::ReadBytes(output));
    }
    // Two exports that are both empty or cut short would also be equal. The lower bound, 70 bytes
    // for each of the 100000 records, rules that out.
    EXPECT_GT(outputs[0].size(), 7000000u);
    EXPECT_TRUE(outputs[0] == outputs[1]) << "the exports differ";
}

// FNV-1a, 64 bits.
std::uint64_t Digest(std::string_view bytes) {
    std::uint64_t digest = 0xcbf29ce484222325;
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte such as 0x8F would otherwise be extended
        // to 0xFFFFFFFFFFFFFF8F and change the upper bits, giving another digest than on platforms
        // with unsigned char. The product wraps modulo 2 to the 64th, as the algorithm intends.
        digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    }
    return digest;
}

// With the setting off, a run gives the very bytes that the matching gave
// before it could forgive anything: the digests were recorded with that
// edition of velkoria-check, on the official file whose digest is below, for
// the sample and for a book of addresses written the ways people write them.
TEST_F(VelkoriaCheck, WithTheSettingOffGivesTheBytesOfTheLiteralMatching) {
    test_support::TempFolder official;
    VELKORIA_REQUIRE_OFFICIAL_DATA(official.Path());
    // The verdicts depend on the reference file, so with another edition the digests below would
    // differ without any fault in the matching. The test is then skipped.
    if (Digest(test_support::ReadBytes(official / "data/KEN_ALL.CSV")) != 0xd1781de9b815cc1fu) {
        GTEST_SKIP() << "the digests were recorded for another edition of KEN_ALL.CSV";
    }
    const std::string book = work / "variants.csv";
    // The number of records and the seed belong to the recorded digests. Changing either, or what
    // the generator writes, calls for new digests and a new size below.
    ASSERT_NO_FATAL_FAILURE(MakeBook("make_variant_book.py", 3000, 7, book));

    const std::string tolerance = official / "data/tolerance.dat";
    // The first pass runs without a tolerance file and the second with one that says not to
    // forgive. Both must give the same bytes. The order cannot be turned round, because the file
    // stays once it is written.
    for (const char* stored : {"", "住所照合チェック処理：表記ゆれを許容しない\r\n"}) {
        if (*stored) {
            test_support::WriteBytes(tolerance, ToAnsi(text::Utf8ToUtf16(stored)));
        }
        const Result sample = Run({"--name", "1", "--postal", "2", "--address", "3", "--address2",
                                   "4", "--header", "--quiet", "--level", "all", "--program-folder",
                                   official.Path(), VELKORIA_SAMPLES "/address_book.csv"});
        EXPECT_EQ(sample.status, 0) << sample.err;
        EXPECT_EQ(Digest(sample.out), 0x45cd16bac2532191u) << stored;
        // The generated book has a second name column, so its code and addresses lie one column
        // further right than in the sample: 3, 4 and 5.
        const Result generated = Run({"--name", "1", "--name2", "2", "--postal", "3", "--address",
                                      "4", "--address2", "5", "--header", "--quiet", "--level",
                                      "all", "--program-folder", official.Path(), book});
        EXPECT_EQ(generated.status, 0) << generated.err;
        // Checked beside the digest because a wrong size tells more: it shows that rows or text
        // were added or lost, where a digest says only that something differs.
        EXPECT_EQ(generated.out.size(), 292160u);
        EXPECT_EQ(Digest(generated.out), 0x624ddb9986dbe253u) << stored;
    }
}

}  // namespace
}  // namespace velkoria
