// LoadLines' decoding: the byte-order marks, the three encodings and the
// cutting into lines.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "input/text_list.h"
#include "text/cp932.h"
#include "text/text_encoding.h"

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
    return 0;
}
