/*
 * Times ExportText on 100,000 prepared result rows, once with the choice All and once with
 * ConversionErrorOrMismatch. The book's lines and the verdict rows come from the same four records
 * in the same order, and both are built before the timed loop starts.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "run/export_text.h"
#include "run/result_rows.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

// 100,000 result rows as a run leaves them, every verdict among them, some
// cells quoted: a book of name, postal code and two address parts.
ResultRows HundredThousandRows() {
    struct Record {
        const char16_t* line;
        Verdict verdict;
        const char16_t* diagnosisCells;
    };
    const Record records[] = {
        {u"\"山田 太郎\",100-0001,東京都千代田区千代田1-1,", Verdict::Ok,
         u"東京都千代田区千代田,ＯＫ！"},
        {u"\"鈴木, 花子\",530-0001,大阪府大阪市北区梅田3-1-1,\"ビル 8F\"", Verdict::Mismatch,
         u"大阪府大阪市北区梅田,住所アンマッチ！"},
        {u"佐藤,999-9999,北海道札幌市中央区,", Verdict::ConversionError, u"？,住所変換エラー！"},
        {u"高橋,460-0000,愛知県名古屋市中区栄3-4-5,", Verdict::OkExceptPart,
         u"愛知県名古屋市中区≪町域名の特定不可≫,一部を除きＯＫ！"}};
    auto book = std::make_shared<text::LineList>();
    for (int i = 0; i < 100000; ++i) {
        book->Add(text::ToAnsi(records[i % 4].line));
    }
    ColumnMapping mapping;
    mapping.nameColumn = 1;
    mapping.postalCodeColumn = 2;
    mapping.address1Column = 3;
    mapping.address2Column = 4;
    ResultRows rows(book, mapping, false);
    // Must pick records as the loop above does, so that row i judges line i: for i = 5 both take
    // records[1], the Mismatch. Each of the four verdicts gets 25,000 rows.
    for (int i = 0; i < 100000; ++i) {
        rows.Add(records[i % 4].verdict, text::ToAnsi(records[i % 4].diagnosisCells));
    }
    return rows;
}

void BM_ExportText(benchmark::State& state) {
    const ResultRows rows = HundredThousandRows();
    // The argument is the enum's integer value, as cast in the registration below.
    const auto choice = static_cast<ExportChoice>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExportText(rows, choice).size());
    }
}
BENCHMARK(BM_ExportText)
    ->Arg(static_cast<int>(ExportChoice::All))
    ->Arg(static_cast<int>(ExportChoice::ConversionErrorOrMismatch))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkoria
