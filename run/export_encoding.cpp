#include "run/export_encoding.h"

#include <utility>

#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria {

EncodedExport::EncodedExport(ExportEncoding encoding, std::function<void(std::string_view)> write)
    : encoding_(encoding), write_(std::move(write)) {}

void EncodedExport::Write(std::string_view piece) {
    if (encoding_ == ExportEncoding::Cp932) {
        write_(piece);
        return;
    }
    converted_.clear();
    if (encoding_ == ExportEncoding::Utf8WithBom && !started_) {
        converted_ = "\xEF\xBB\xBF";
    }
    started_ = true;
    converted_ += text::Utf16ToUtf8(text::FromAnsi(piece));
    write_(converted_);
}

}  // namespace velkoria
