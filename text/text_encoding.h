#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The encoding of a text file, as its first bytes tell it. `None` is the
// state of a list that has read no file; it is written as `Ansi`.
enum class TextEncoding { None, Ansi, Utf8, Utf16LE, Utf16BE };

struct DecodedText {
    std::u16string text;
    TextEncoding encoding;
};

// EF BB BF is UTF-8, FF FE UTF-16 LE, FE FF UTF-16 BE (tested in that order,
// the mark dropped); anything else is code page 932.
DecodedText DecodeText(std::string_view bytes);
TextEncoding DetectEncoding(std::string_view bytes);

// The decoded text in code page 932: ToAnsi(DecodeText(bytes).text), done
// without UTF-16 when the bytes have no byte-order mark.
std::string DecodeToAnsi(std::string bytes);

// Where the text after the last whole line break of `bytes` in `encoding`
// begins; 0 when there is none. A CR that ends the bytes may be the first
// half of a CR LF, so the break before it is the last whole one.
std::size_t AfterLastLineBreak(std::string_view bytes, TextEncoding encoding);

// DecodeToAnsi for a file that comes in pieces, so that a big file is never
// held whole. No encoding has a line break inside a longer character, so the
// text of whole lines, decoded piece by piece, is the text of the whole file;
// and a CR at the very end waits for what follows, so that no piece ends in
// the middle of a CR LF.
class AnsiLineDecoder {
  public:
    AnsiLineDecoder() = default;
    // For text whose encoding is known rather than told by its first bytes:
    // bytes that look like a byte-order mark are then text like any other.
    explicit AnsiLineDecoder(TextEncoding known) : encoding_(known) {}
    // For text whose byte-order mark, when it has one, tells its encoding,
    // and which is in `unmarked` when it has none.
    static AnsiLineDecoder WithoutMarkIn(TextEncoding unmarked);

    // The code page 932 text of the whole lines at the start of `bytes` (of
    // all of `bytes`, with `last`): a view of `bytes` itself when they need
    // no change, which is the rule, else of `converted`. `used` tells how
    // many bytes it took; the rest is to be given again, with what follows.
    std::string_view Decode(std::string_view bytes, bool last, std::string& converted,
                            std::size_t& used);

  private:
    std::optional<TextEncoding> encoding_;
    TextEncoding unmarked_ = TextEncoding::Ansi;
};

// The bytes of `text` in `encoding`, with its byte-order mark first when it has one.
std::string EncodeText(std::u16string_view text, TextEncoding encoding);

// The length of `encoding`'s byte-order mark; 0 for code page 932.
std::size_t ByteOrderMarkSize(TextEncoding encoding);

// A piece of text in `encoding` that carries no byte-order mark, both ways:
// a piece cut out of a file goes back into it with its bytes unchanged.
std::u16string DecodeUnmarked(std::string_view bytes, TextEncoding encoding);
std::string EncodeUnmarked(std::u16string_view text, TextEncoding encoding);

}  // namespace text
