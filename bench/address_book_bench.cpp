#include <benchmark/benchmark.h>

#include "input/address_book.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

namespace velkoria {
namespace {

// A made-up book of 100,000 records with what makes reading work hard:
// spaces, quoted fields with commas and doubled quotes, empty quoted fields,
// and a quoted field that spans two lines.
std::string MadeUpBook() {
    std::u16string text = u"氏名,郵便番号,住所,建物名,電話番号\r\n";
    const std::u16string records[] = {
        u"山田 太郎,100-0001,東京都千代田区千代田1-1,,090-0000-0001\r\n",
        u"\"鈴木, 花子\",〒５３０－０００１,大阪府大阪市北区梅田3-1-1,\"ビル \"\"梅田\"\" "
        u"8F\",\r\n",
        u"\"佐藤\",\"\",\"北海道札幌市中央区\r\n北一条西2丁目\",\"\",\"090-0000-0003\"\r\n",
        u"高橋一郎,4600008,愛知県名古屋市中区栄3-4-5,栄ビル 5F,090-0000-0004\r\n"};
    for (int i = 0; i < 100000; ++i) {
        text += records[i % 4];
    }
    return text::ToAnsi(text);
}

void BM_LoadAddressBook(benchmark::State& state) {
    test_support::TempFolder folder;
    const std::string path = folder / "book.csv";
    test_support::WriteBytes(path, MadeUpBook());
    for (auto _ : state) {
        AddressBook book;
        benchmark::DoNotOptimize(LoadAddressBook(path, book));
        benchmark::DoNotOptimize(book.RecordLines->size());
    }
}
BENCHMARK(BM_LoadAddressBook)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkoria
