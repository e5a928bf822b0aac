// LoadLines' decoding: the byte-order marks, the three encodings and the
// cutting into lines; and the check by which an address book without a mark
// is read as UTF-8.
#include <algorithm>
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "input/text_list.h"
#include "text/cp932.h"
#include "text/text_encoding.h"
#include "text/unicode.h"
#include "text/utf8_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velkoria;
    using namespace velkoria::fuzz;
    const std::string bytes(AsText(data, size));
    const text::DecodedText decoded = text::DecodeText(bytes);
    FUZZ_CHECK(decoded.encoding == text::DetectEncoding(bytes));
    FUZZ_CHECK(decoded.encoding != text::TextEncoding::None);

    // The fast path to code page 932 is the decoding followed by the encoding.
    FUZZ_CHECK(text::DecodeToAnsi(bytes) == text::ToAnsi(decoded.text));

    // What was decoded encodes back to the same text.
    switch (decoded.encoding) {
        case text::TextEncoding::Utf8:
        case text::TextEncoding::Utf16LE:
        case text::TextEncoding::Utf16BE:
            FUZZ_CHECK(text::DecodeText(text::EncodeText(decoded.text, decoded.encoding)).text ==
                       decoded.text);
            break;
        case text::TextEncoding::Ansi:
        case text::TextEncoding::None:
            FUZZ_CHECK(text::EncodeText(decoded.text, decoded.encoding) ==
                       text::CanonicalAnsi(bytes));
            break;
    }

    // Lines hold no break, and the lines written back with CR LF read as the
    // same lines.
    const std::vector<std::u16string> lines = SplitLines(decoded.text);
    std::u16string joined;
    for (const std::u16string& line : lines) {
        FUZZ_CHECK(line.find_first_of(u"\r\n") == std::u16string::npos);
        joined += line;
        joined += u"\r\n";
    }
    FUZZ_CHECK(SplitLines(joined) == lines);
    FUZZ_CHECK(lines.size() <= decoded.text.size());

    // The check passes exactly the bytes that UTF-8 decodes without a loss,
    // when one of them is beyond ASCII; given whole or in two pieces.
    const bool lossless = text::Utf16ToUtf8(text::Utf8ToUtf16(bytes)) == bytes;
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return c < 0; });
    text::Utf8Check whole;
    whole.Add(bytes);
    FUZZ_CHECK(whole.UsesUtf8() == (lossless && beyondAscii));
    text::Utf8Check halves;
    halves.Add(std::string_view(bytes).substr(0, size / 2));
    halves.Add(std::string_view(bytes).substr(size / 2));
    FUZZ_CHECK(halves.UsesUtf8() == whole.UsesUtf8());
    return 0;
}
