#include <iconv.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

#include "text/cp932_tables.h"

// glibc's "CP932" converter carries Windows' mapping ("SHIFT_JIS" does not),
// so the tables are read off it once instead of calling it per text.
namespace text {
namespace {

class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The output bytes of one complete input, or an empty result when the
    // input is not one convertible unit.
    size_t Convert(const char* in, size_t inLen, char* out, size_t outCap) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        char* outPtr = out;
        size_t inLeft = inLen;
        size_t outLeft = outCap;
        if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
            inLeft != 0) {
            return 0;
        }
        return outCap - outLeft;
    }

  private:
    iconv_t cd_;
};

char16_t DecodeOne(Converter& decoder, const char* bytes, size_t len) {
    char out[8];
    if (decoder.Convert(bytes, len, out, sizeof out) != 2) {
        return 0;
    }
    return static_cast<char16_t>(static_cast<unsigned char>(out[0]) |
                                 static_cast<unsigned char>(out[1]) << 8);
}

// Single bytes that Windows decodes to characters of their own and encodes
// back, where glibc's table has no entry: without them such bytes in a book
// would not come out of the export as they went in.
constexpr struct {
    unsigned char byte;
    char16_t character;
} kWindowsOnlyBytes[] = {
    {0x80, u'\u0080'}, {0xA0, u'\uF8F0'}, {0xFD, u'\uF8F1'}, {0xFE, u'\uF8F2'}, {0xFF, u'\uF8F3'},
};

}  // namespace

std::unique_ptr<Cp932Tables> BuildCp932Tables() {
    auto t = std::make_unique<Cp932Tables>();
    Converter decoder("UTF-16LE", "CP932");
    for (int b = 0; b < 0x80; ++b) {
        t->single[b] = static_cast<char16_t>(b);
    }
    for (int b = 0x80; b < 0x100; ++b) {
        const char byte = static_cast<char>(b);
        t->single[b] = DecodeOne(decoder, &byte, 1);
        for (int trail = 0; trail < 0x100; ++trail) {
            const char pair[2] = {byte, static_cast<char>(trail)};
            t->pair[(b - 0x80) << 8 | trail] = trail >= 0x40 ? DecodeOne(decoder, pair, 2) : 0;
        }
    }
    Converter encoder("CP932", "UTF-16LE");
    t->encode[0] = 0;
    for (int cp = 1; cp < 0x10000; ++cp) {
        t->encode[cp] = 0;
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            continue;
        }
        const char in[2] = {static_cast<char>(cp & 0xFF), static_cast<char>(cp >> 8)};
        char out[8];
        const size_t len = encoder.Convert(in, 2, out, sizeof out);
        if (len == 1) {
            t->encode[cp] = static_cast<unsigned char>(out[0]);
        } else if (len == 2) {
            t->encode[cp] = static_cast<std::uint16_t>(static_cast<unsigned char>(out[0]) << 8 |
                                                       static_cast<unsigned char>(out[1]));
        }
    }
    for (const auto& [byte, character] : kWindowsOnlyBytes) {
        t->single[byte] = character;
        t->encode[character] = byte;
    }
    return t;
}

}  // namespace text
