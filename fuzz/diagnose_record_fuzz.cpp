// DiagnoseRecord over a small reference: any record gets one of the
// verdicts, and an address written as the reference writes it passes.
#include <array>
#include <cstdint>
#include <memory>

#include "check/check_program.h"
#include "diagnosis/diagnosis.h"
#include "diagnosis/text_normalisation.h"
#include "diagnosis/verdict.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_folder.h"
#include "platform/hooks.h"
#include "tests/support/reference_fixture.h"
#include "text/cp932.h"

namespace velkoria::fuzz {
namespace {

// Rows with the shapes the matching treats apart: a plain town, a town with
// Japan Post's note, the rest of a municipality, two rows of one code, and
// a town that is the start of another.
const std::vector<test_support::ReferenceRow> kRows = {
    {u"1000001", u"東京都", u"千代田区", u"千代田"},
    {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）"},
    {u"0600000", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
    {u"0600001", u"北海道", u"札幌市中央区", u"北一条西（１～１９丁目）"},
    {u"5300001", u"大阪府", u"大阪市北区", u"梅田"},
    {u"5300001", u"大阪府", u"大阪市北区", u"梅田町"},
    {u"9071801", u"沖縄県", u"八重山郡与那国町", u"与那国"},
};

// One engine for each level, made when first needed.
CheckProgram& Engine(MatchLevel level) {
    static std::array<std::unique_ptr<CheckProgram>, 3> engines;
    std::unique_ptr<CheckProgram>& engine = engines[static_cast<std::size_t>(level)];
    if (!engine) {
        test_support::WriteReferenceFile(RunFolder(), kRows);
        engine = std::make_unique<CheckProgram>(CheckProgram::Options{
            .programFolder = RunFolder(),
            .workFolder = RunFolder() + "/work" + std::to_string(static_cast<int>(level)),
            .fixedMatchLevel = level});
    }
    return *engine;
}

}  // namespace
}  // namespace velkoria::fuzz

// The first byte chooses the level and the form of the record; the rest,
// cut at NUL bytes, gives the postal code and the four address parts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velkoria;
    using namespace velkoria::fuzz;
    if (size == 0) {
        return 0;
    }
    const platform::ScopedHooks noBoxes({.messageBox = [](const platform::MessageBoxRequest&) {
        Fail("a judgement failed", __FILE__, __LINE__);
        return platform::MessageAnswer::Ok;
    }});
    const MatchLevel level = static_cast<MatchLevel>(data[0] % 3);
    CheckProgram& engine = Engine(level);
    const bool asTheReferenceWrites = (data[0] & 0x80) != 0;
    const std::vector<std::string_view> pieces = Pieces(AsText(data + 1, size - 1), '\0');

    AddressRecord record;
    record.postalCode = pieces[0];
    for (std::size_t part = 0; part < 4 && part + 1 < pieces.size(); ++part) {
        record.addressParts[part] = pieces[part + 1];
    }
    const test_support::ReferenceRow& row = kRows[(data[0] >> 2) % kRows.size()];
    if (asTheReferenceWrites) {
        // The row's own code and address, with anything after the address.
        record.postalCode = text::ToAnsi(row.code);
        record.addressParts[0] =
            text::ToAnsi(row.prefecture + row.city + row.town) + record.addressParts[0];
    }

    const Diagnosis result = engine.DiagnoseRecord(nullptr, record);
    FUZZ_CHECK(!result.failed);
    const std::string code = PostalCodeDigits(record.postalCode);
    const CheckProgram::LookUpResult found = engine.LookUpPostalCode(nullptr, code);
    FUZZ_CHECK(!found.failed);
    if (!found.referenceAddress) {
        FUZZ_CHECK(result == Diagnosis{.verdict = Verdict::ConversionError});
        FUZZ_CHECK(!asTheReferenceWrites);
        return 0;
    }
    FUZZ_CHECK(result.referenceAddress == *found.referenceAddress);
    FUZZ_CHECK(result.verdict != Verdict::ConversionError);
    if (level == MatchLevel::NoMatching) {
        FUZZ_CHECK(result.verdict == Verdict::Ok);
    }
    if (asTheReferenceWrites && level != MatchLevel::NoMatching) {
        FUZZ_CHECK(result.verdict == Verdict::Ok || result.verdict == Verdict::OkExceptPart);
    }
    // The same record gives the same result again.
    FUZZ_CHECK(engine.DiagnoseRecord(nullptr, record) == result);
    return 0;
}
