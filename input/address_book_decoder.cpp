#include "input/address_book_decoder.h"

#include <string>
#include <string_view>

#include "text/utf8_check.h"

namespace velkoria {
namespace {

constexpr std::size_t kPieceSize = 1 << 20;

}  // namespace

text::TextEncoding AddressBookEncoding(platform::FileReader& file) {
    std::string buffer(kPieceSize, '\0');
    std::size_t got = file.Read(buffer.data(), buffer.size());
    text::TextEncoding encoding = text::DetectEncoding(std::string_view(buffer.data(), got));
    if (encoding == text::TextEncoding::Ansi) {
        text::Utf8Check check;
        // A regular file gives all that was asked for until its end.
        while (check.Add(std::string_view(buffer.data(), got)) && got == buffer.size()) {
            got = file.Read(buffer.data(), buffer.size());
        }
        if (check.UsesUtf8()) {
            encoding = text::TextEncoding::Utf8;
        }
    }
    file.Rewind();
    return encoding;
}

// A marked book's decoder finds the mark again and never looks at the
// encoding it is given for a book without one.
text::AnsiLineDecoder AddressBookDecoder(platform::FileReader& file) {
    return text::AnsiLineDecoder::WithoutMarkIn(AddressBookEncoding(file));
}

}  // namespace velkoria
