#include "run/export_encoding.h"

#include <gtest/gtest.h>

#include "text/cp932.h"

namespace velkoria {
namespace {

using text::ToAnsi;

TEST(EncodedExport, WritesEachEncodingWithTheMarkOnceAtTheStart) {
    // Two pieces, as the export hands them over: each ends with a whole line.
    const std::string pieces[] = {
        ToAnsi(u"氏名,変換後住所\r\n"),
        ToAnsi(u"\"山田,一郎\",北海道札幌市中央区北一条西（１～１９丁目）\r\n"),
    };
    const std::string utf8 =
        "氏名,変換後住所\r\n"
        "\"山田,一郎\",北海道札幌市中央区北一条西（１～１９丁目）\r\n";
    struct Case {
        ExportEncoding encoding;
        std::string bytes;
    };
    for (const Case& c : {
             Case{ExportEncoding::Cp932, pieces[0] + pieces[1]},
             Case{ExportEncoding::Utf8, utf8},
             Case{ExportEncoding::Utf8WithBom, "\xEF\xBB\xBF" + utf8},
         }) {
        SCOPED_TRACE(static_cast<int>(c.encoding));
        std::string written;
        EncodedExport encoded(c.encoding, [&](std::string_view bytes) { written += bytes; });
        for (const std::string& piece : pieces) {
            encoded.Write(piece);
        }
        EXPECT_EQ(written, c.bytes);
    }
}

}  // namespace
}  // namespace velkoria
