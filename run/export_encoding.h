#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "input/text_list.h"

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

// The result window's choice (エクスポートの文字コード), kept in
// data/export_encoding.dat, apart from data/setup.dat: code page 932, or
// UTF-8 with a byte-order mark.

// The path of the setting's file under the program folder.
std::string ExportEncodingFilePath(const std::string& programFolder);

// True only when the file's first line is the line of UTF-8: a missing,
// empty or unrecognised file means code page 932, and is left as it is.
// `lines` is the reader's own copy of the file's lines; its remembered
// encoding decides the encoding of a later write. Throws EFOpenError when a
// file is there but cannot be read.
bool ReadWindowExportInUtf8WithBom(const std::string& programFolder, TextList& lines);

// Replaces the file, in one step, with the one line of the setting, in the
// encoding `lines` last read. Throws EFCreateError.
void WriteWindowExportInUtf8WithBom(const std::string& programFolder, bool utf8WithBom,
                                    TextList& lines);

// The result window's encoding as the file says when an export starts. A
// file that cannot be read counts as no file, so an export never fails for
// it.
ExportEncoding StoredExportEncoding(const std::string& programFolder);

}  // namespace velkoria
