// The address book's reading: decoding, normalising and splitting a file's
// bytes as LoadAddressBook does.
#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "input/address_book.h"
#include "input/comma_text.h"
#include "input/text_list.h"
#include "text/cp932.h"
#include "text/lines.h"
#include "text/text_encoding.h"

namespace velkoria::fuzz {
namespace {

bool IsControl(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 31;
}

// The fields a line without quotes and control characters means: the text
// between its commas, spaces included.
std::vector<std::string> CommaPieces(std::string_view line) {
    std::vector<std::string> pieces;
    for (std::string_view piece : Pieces(line, ',')) {
        pieces.emplace_back(piece);
    }
    return pieces;
}

bool HoldsMarkerText(std::string_view line) {
    return line.find("(c)_Tessaranvolk_2009") != std::string_view::npos ||
           line.find("(c)_2009_Tessaranvolk") != std::string_view::npos;
}

void CheckLine(std::string_view line) {
    FUZZ_CHECK(!line.empty());
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos);

    // Code page 932 bytes and UTF-16 text give the same fields.
    const std::vector<std::string> fields = SplitCommaText(line);
    const std::vector<std::u16string> wide = SplitCommaText(text::FromAnsi(line));
    FUZZ_CHECK(fields.size() == wide.size());
    for (std::size_t k = 0; k < fields.size(); ++k) {
        FUZZ_CHECK(text::FromAnsi(fields[k]) == wide[k]);
    }
    // The views and the count, which the run and the command use, agree
    // with the copies.
    std::vector<std::string_view> views;
    std::string unquoted;
    SplitCommaText(line, views, unquoted);
    FUZZ_CHECK(std::equal(views.begin(), views.end(), fields.begin(), fields.end()));
    FUZZ_CHECK(CountCommaFields(line) == fields.size());
}

}  // namespace
}  // namespace velkoria::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velkoria;
    using namespace velkoria::fuzz;
    const std::string text = text::DecodeToAnsi(std::string(AsText(data, size)));
    // The text the rest of the system sees is code page 932 that a round
    // trip through UTF-16 leaves as it is.
    FUZZ_CHECK(text::CanonicalAnsi(text) == text);

    const std::string normalised = NormaliseCsvText(text);
    FUZZ_CHECK(normalised.empty() || normalised.ends_with("\r\n"));
    std::size_t lines = 0;
    text::ForEachLine(std::string_view(normalised), [&](std::string_view line) {
        ++lines;
        CheckLine(line);
    });
    FUZZ_CHECK(lines <= text.size());

    // A line without quotes and control characters keeps every field it
    // means, spaces included.
    text::ForEachLine(std::string_view(text), [&](std::string_view line) {
        if (line.empty() || line.find('"') != std::string_view::npos ||
            std::any_of(line.begin(), line.end(), IsControl) || HoldsMarkerText(line)) {
            return;
        }
        const std::string rewritten = NormaliseRecordLine(line);
        FUZZ_CHECK(SplitCommaText(rewritten) == CommaPieces(line));
    });
    return 0;
}
