#pragma once

#include <functional>
#include <string>
#include <string_view>

// The export's encoding, chosen here for the command and the result window
// alike: the export's text (export_text.h) is made in code page 932 and
// changes encoding only here, on its way into the file (export_file.h) or to
// standard output.
namespace velkoria {

enum class ExportEncoding {
    Cp932,
    Utf8,
    // UTF-8 behind a byte-order mark, by which Excel reads it as Japanese.
    Utf8WithBom,
};

// Hands the export's pieces, code page 932 text that ends with whole lines,
// on to `write` in `encoding`; a byte-order mark goes before the first
// piece, once.
class EncodedExport {
  public:
    EncodedExport(ExportEncoding encoding, std::function<void(std::string_view)> write);

    void Write(std::string_view piece);

  private:
    ExportEncoding encoding_;
    std::function<void(std::string_view)> write_;
    bool started_ = false;
    std::string converted_;
};

}  // namespace velkoria
