#include <benchmark/benchmark.h>

#include "input/address_book.h"
#include "input/corrected_book.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/text_encoding.h"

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

// The corrected copy of the same book with every fifth record's code
// replaced, in the book's encoding: code page 932, UTF-8 with its mark,
// UTF-16 LE.
void BM_CorrectedBook(benchmark::State& state) {
    const text::TextEncoding encodings[] = {text::TextEncoding::Ansi, text::TextEncoding::Utf8,
                                            text::TextEncoding::Utf16LE};
    test_support::TempFolder folder;
    const std::string path = folder / "book.csv";
    test_support::WriteBytes(
        path, text::EncodeText(text::FromAnsi(MadeUpBook()), encodings[state.range(0)]));
    for (auto _ : state) {
        std::size_t written = 0;
        CorrectedBook copy(path, 2, [&](std::string_view piece) { written += piece.size(); });
        for (std::uint64_t record = 1; record <= 100000; record += 5) {
            benchmark::DoNotOptimize(copy.Correct(record, "1234567"));
        }
        copy.Finish();
        benchmark::DoNotOptimize(written);
    }
}
BENCHMARK(BM_CorrectedBook)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velkoria
