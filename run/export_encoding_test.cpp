/*
 * Checks both halves of the encoding choice: the bytes EncodedExport hands on, and what the
 * setting's file says before, between and after the window's writes. The second test is one run of
 * steps on one folder, each resting on the file the step before left, so their order matters.
 */
#include "run/export_encoding.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"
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
    // A narrow literal, so its bytes are UTF-8 as the source is, while the pieces above go through
    // ToAnsi to code page 932.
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
        // The pieces are joined before they are compared, so a mark that came again before the
        // second piece would show up in the middle.
        EncodedExport encoded(c.encoding, [&](std::string_view bytes) { written += bytes; });
        for (const std::string& piece : pieces) {
            encoded.Write(piece);
        }
        EXPECT_EQ(written, c.bytes);
    }
}

// The window's choice, as the options dialog writes it and an export reads it.
TEST(StoredExportEncoding, IsCodePage932UntilTheSettingSaysUtf8WithTheMark) {
    test_support::TempFolder program;
    platform::CreateFolder(program / "data");
    const std::string file = ExportEncodingFilePath(program.Path());
    EXPECT_EQ(StoredExportEncoding(program.Path()), ExportEncoding::Cp932);
    // Asking for the setting must not create the file.
    EXPECT_FALSE(platform::PathExists(file));

    TextList lines;
    WriteWindowExportInUtf8WithBom(program.Path(), true, lines);
    EXPECT_EQ(test_support::ReadBytes(file),
              ToAnsi(u"エクスポートの文字コード：UTF-8（BOM付き）\r\n"));
    EXPECT_EQ(StoredExportEncoding(program.Path()), ExportEncoding::Utf8WithBom);
    WriteWindowExportInUtf8WithBom(program.Path(), false, lines);
    EXPECT_EQ(test_support::ReadBytes(file), ToAnsi(u"エクスポートの文字コード：Shift-JIS\r\n"));
    EXPECT_EQ(StoredExportEncoding(program.Path()), ExportEncoding::Cp932);

    // Not the whole line of the setting, so it counts as unrecognised, although it names UTF-8,
    // and the read must leave these bytes alone.
    test_support::WriteBytes(file, "UTF-8\r\n");
    EXPECT_EQ(StoredExportEncoding(program.Path()), ExportEncoding::Cp932);
    EXPECT_EQ(test_support::ReadBytes(file), "UTF-8\r\n");

    // A folder in the file's place: the dialog hears of it, the export goes on.
    std::filesystem::remove(file);
    platform::CreateFolder(file);
    EXPECT_THROW(ReadWindowExportInUtf8WithBom(program.Path(), lines), platform::EFOpenError);
    EXPECT_EQ(StoredExportEncoding(program.Path()), ExportEncoding::Cp932);
}

}  // namespace
}  // namespace velkoria
