#include "input/address_book_decoder.h"

#include <string>
#include <string_view>

#include "text/utf8_check.h"

namespace velkoria {
namespace {

constexpr std::size_t kPieceSize = 1 << 20;

}  // namespace

text::AnsiLineDecoder AddressBookDecoder(platform::FileReader& file) {
    std::string buffer(kPieceSize, '\0');
    std::size_t got = file.Read(buffer.data(), buffer.size());
    text::TextEncoding unmarked = text::TextEncoding::Ansi;
    if (text::DetectEncoding(std::string_view(buffer.data(), got)) == text::TextEncoding::Ansi) {
        text::Utf8Check check;
        // A regular file gives all that was asked for until its end.
        while (check.Add(std::string_view(buffer.data(), got)) && got == buffer.size()) {
            got = file.Read(buffer.data(), buffer.size());
        }
        if (check.UsesUtf8()) {
            unmarked = text::TextEncoding::Utf8;
        }
    }
    file.Rewind();
    return text::AnsiLineDecoder::WithoutMarkIn(unmarked);
}

}  // namespace velkoria
