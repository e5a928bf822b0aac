#include <benchmark/benchmark.h>

#include "run/export_text.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

// 100,000 result rows as a run leaves them, every verdict among them, some
// cells quoted.
std::vector<std::string> ResultRows() {
    const std::string rows[] = {
        text::ToAnsi(u"山田 太郎,,100-0001,東京都千代田区千代田1-1,,,,東京都千代田区千代田,ＯＫ！"),
        text::ToAnsi(u"\"鈴木, 花子\",,530-0001,大阪府大阪市北区梅田3-1-1,\"ビル 8F\",,,"
                     u"大阪府大阪市北区梅田,住所アンマッチ！"),
        text::ToAnsi(u"佐藤,,999-9999,北海道札幌市中央区,,,,？,住所変換エラー！"),
        text::ToAnsi(u"高橋,,460-0000,愛知県名古屋市中区栄3-4-5,,,,"
                     u"愛知県名古屋市中区≪町域名の特定不可≫,一部を除きＯＫ！")};
    std::vector<std::string> lines{std::string()};
    for (int i = 0; i < 100000; ++i) {
        lines.push_back(rows[i % 4]);
    }
    return lines;
}

void BM_ExportText(benchmark::State& state) {
    const std::vector<std::string> lines = ResultRows();
    const auto choice = static_cast<ExportChoice>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ExportText(lines, choice).size());
    }
}
BENCHMARK(BM_ExportText)
    ->Arg(static_cast<int>(ExportChoice::All))
    ->Arg(static_cast<int>(ExportChoice::ConversionErrorOrMismatch))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkoria
