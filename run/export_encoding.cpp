/*
 * Passes the export's pieces on as they are for code page 932, or converted for the two UTF-8
 * choices, and keeps the window's choice between two of the three encodings as a line of text in a
 * switch file. Plain UTF-8 is never stored there, since that file knows only the two lines below.
 */
#include "run/export_encoding.h"

#include <utility>

#include "options/options_file.h"
#include "options/switch_file.h"
#include "platform/exceptions.h"
#include "text/cp932_to_utf8.h"

namespace velkoria {
namespace {

constexpr std::u16string_view kUtf8WithBomLine = u"エクスポートの文字コード：UTF-8（BOM付き）";
constexpr std::u16string_view kCp932Line = u"エクスポートの文字コード：Shift-JIS";

}  // namespace

EncodedExport::EncodedExport(ExportEncoding encoding, std::function<void(std::string_view)> write)
    : encoding_(encoding), write_(std::move(write)) {}

void EncodedExport::Write(std::string_view piece) {
    if (encoding_ == ExportEncoding::Cp932) {
        write_(piece);
        return;
    }
    // The conversion appends to this buffer, so the last piece has to go first; as a member it
    // keeps its storage between pieces.
    converted_.clear();
    if (encoding_ == ExportEncoding::Utf8WithBom && !started_) {
        converted_ = "\xEF\xBB\xBF";
    }
    // Set by the first piece even when that is empty, so no later piece brings the mark again.
    started_ = true;
    text::AppendAnsiAsUtf8(piece, converted_);
    write_(converted_);
}

std::string ExportEncodingFilePath(const std::string& programFolder) {
    return DataFilePath(programFolder, "export_encoding.dat");
}

bool ReadWindowExportInUtf8WithBom(const std::string& programFolder, TextList& lines) {
    return ReadSwitchFile(ExportEncodingFilePath(programFolder), kUtf8WithBomLine, kCp932Line,
                          lines)
        .value_or(false);
}

void WriteWindowExportInUtf8WithBom(const std::string& programFolder, bool utf8WithBom,
                                    TextList& lines) {
    WriteSwitchFile(ExportEncodingFilePath(programFolder),
                    utf8WithBom ? kUtf8WithBomLine : kCp932Line, lines);
}

ExportEncoding StoredExportEncoding(const std::string& programFolder) {
    TextList lines;
    try {
        return ReadWindowExportInUtf8WithBom(programFolder, lines) ? ExportEncoding::Utf8WithBom
                                                                   : ExportEncoding::Cp932;
    } catch (const platform::Exception&) {
        return ExportEncoding::Cp932;
    }
}

}  // namespace velkoria
