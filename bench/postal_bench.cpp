#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "check/check_program.h"
#include "platform/own_folder.h"
#include "postal/business_index_build.h"
#include "postal/postal_index_build.h"
#include "tests/support/official_data.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria {
namespace {

// One program folder with the official data for the whole run; the index
// built once in it serves the lookup and diagnosis benchmarks.
struct OfficialProgram {
    OfficialProgram() {
        available = test_support::InstallOfficialData(folder.Path());
        if (available) {
            program = std::make_unique<CheckProgram>(
                CheckProgram::Options{.programFolder = folder.Path()});
        }
    }
    test_support::TempFolder folder;
    bool available = false;
    std::unique_ptr<CheckProgram> program;
};

OfficialProgram& Official() {
    static OfficialProgram official;
    return official;
}

void BM_IndexBuild(benchmark::State& state) {
    if (!Official().available) {
        state.SkipWithError("the official ken_all.zip is not beside the project");
        return;
    }
    for (auto _ : state) {
        CheckProgram program({.programFolder = Official().folder.Path(),
                              .workFolder = Official().folder / "bench-work"});
        benchmark::DoNotOptimize(program.ReferenceData().rows);
    }
}
BENCHMARK(BM_IndexBuild)->Unit(benchmark::kMillisecond);

// The business index alone, from Japan Post's JIGYOSYO.CSV.
void BM_BusinessIndexBuild(benchmark::State& state) {
    static test_support::TempFolder folder;
    static const bool available = test_support::InstallOfficialBusinessData(folder.Path());
    if (!available) {
        state.SkipWithError("the official jigyosyo.zip is not beside the project");
        return;
    }
    for (auto _ : state) {
        BusinessReading reading;
        benchmark::DoNotOptimize(BuildBusinessIndex(folder.Path(), reading).RowCount());
    }
}
BENCHMARK(BM_BusinessIndexBuild)->Unit(benchmark::kMillisecond);

struct Sample {
    const char* code;
    const char16_t* address;
};
// A Tokyo code (a large prefecture file) and a Hokkaido code (the largest).
const Sample kSamples[] = {{"1000001", u"東京都千代田区千代田１－１"},
                           {"0600042", u"北海道札幌市中央区大通西３丁目"}};

void BM_LookUpPostalCode(benchmark::State& state) {
    if (!Official().available) {
        state.SkipWithError("the official ken_all.zip is not beside the project");
        return;
    }
    const Sample& sample = kSamples[state.range(0)];
    state.SetLabel(sample.code);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Official().program->LookUpPostalCode(nullptr, sample.code));
    }
}
BENCHMARK(BM_LookUpPostalCode)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DiagnoseRecord(benchmark::State& state) {
    if (!Official().available) {
        state.SkipWithError("the official ken_all.zip is not beside the project");
        return;
    }
    const Sample& sample = kSamples[state.range(0)];
    state.SetLabel(sample.code);
    const AddressRecord record{sample.code, {text::ToAnsi(sample.address), "", "", ""}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Official().program->DiagnoseRecord(nullptr, record));
    }
}
BENCHMARK(BM_DiagnoseRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the first suggestion adds: the reverse index built in memory, and the
// work files read that no lookup has read yet (all of them here: "cold"), or
// none (after lookups in every prefecture, as after a big run: "warm").
void BM_FirstSuggestion(benchmark::State& state) {
    if (!Official().available) {
        state.SkipWithError("the official ken_all.zip is not beside the project");
        return;
    }
    const bool warm = state.range(0) == 1;
    state.SetLabel(warm ? "warm" : "cold");
    // The lowest code of each range entry: a lookup of each reads every work file.
    static const std::vector<std::string> codeInEachEntry = [] {
        ReferenceReading reading;
        const std::string work = Official().folder / "bench-ranges";
        std::vector<std::string> codes;
        for (const std::u16string& entry :
             BuildPostalIndex(Official().folder.Path(), work, reading).lines) {
            codes.push_back(text::ToAnsi(entry.substr(0, 7)));
        }
        platform::RemoveOwnFolder(work);
        return codes;
    }();
    for (auto _ : state) {
        state.PauseTiming();
        {
            CheckProgram program({.programFolder = Official().folder.Path(),
                                  .workFolder = Official().folder / "bench-work"});
            if (warm) {
                for (const std::string& code : codeInEachEntry) {
                    program.LookUpPostalCode(nullptr, code);
                }
            }
            state.ResumeTiming();
            benchmark::DoNotOptimize(program.SuggestPostalCodes({}));
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstSuggestion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the program answers for one of `addresses`, the benchmark's argument,
// once its index is built.
template <typename Answer>
void BM_AskOfAddress(benchmark::State& state, std::array<const char16_t*, 3> addresses,
                     Answer (CheckProgram::*ask)(const std::array<std::string, 4>&,
                                                 const std::array<std::string, 2>&)) {
    if (!Official().available) {
        state.SkipWithError("the official ken_all.zip is not beside the project");
        return;
    }
    const char16_t* address = addresses[static_cast<size_t>(state.range(0))];
    const std::array<std::string, 4> parts{text::ToAnsi(address), "", "", ""};
    state.SetLabel(text::Utf16ToUtf8(address));
    // The first answer builds what the later ones read.
    benchmark::DoNotOptimize((*Official().program.*ask)(parts, {}));
    for (auto _ : state) {
        benchmark::DoNotOptimize((*Official().program.*ask)(parts, {}));
    }
}

// Each of the three addresses, in microseconds.
void OnEachAddress(benchmark::internal::Benchmark* each) {
    each->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
}

// One suggestion: an address with its prefecture, one without, and one whose
// town the reference data does not list.
BENCHMARK_CAPTURE(BM_AskOfAddress, SuggestPostalCodes,
                  std::array<const char16_t*, 3>{u"北海道札幌市中央区北一条西2丁目",
                                                 u"札幌市中央区北一条西2丁目",
                                                 u"東京都千代田区未記載町1-2"},
                  &CheckProgram::SuggestPostalCodes)
    ->Apply(OnEachAddress);

// The sure code of an address, as the corrected copy and the result window
// ask for it, its folded town keys built too: a town that leaves no doubt, a
// town of two rows, and a town the reference data does not list, whose city's
// rest-of-city row is sure.
BENCHMARK_CAPTURE(BM_AskOfAddress, SureCandidate,
                  std::array<const char16_t*, 3>{u"東京都千代田区丸の内1-9-1",
                                                 u"北海道札幌市中央区北一条西2丁目",
                                                 u"東京都千代田区未記載町1-2"},
                  &CheckProgram::SureCandidate)
    ->Apply(OnEachAddress);

}  // namespace
}  // namespace velkoria
