/*
 * Runs the tolerance setting's reader and writer against temporary program folders and compares
 * the bytes on disk. The reads must give on for the exact on line alone and leave the file as it
 * was. The writes must follow the encoding that their TextList last read, and file errors must
 * come out as the matching exception.
 */
#include <gtest/gtest.h>

#include <optional>

#include "options/tolerance_file.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/text_encoding.h"

namespace velkoria {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using text::EncodeText;
using text::TextEncoding;

constexpr char16_t kOnLine[] = u"住所照合チェック処理：表記ゆれを許容する";
constexpr char16_t kOffLine[] = u"住所照合チェック処理：表記ゆれを許容しない";

std::string Ansi(std::u16string_view text) { return text::ToAnsi(text); }

struct Program {
    // The writer does not make the data folder, so it is made here; `folder` is already built when
    // this body runs.
    Program() { platform::CreateFolder(folder / "data"); }
    std::string File() const { return folder / "data/tolerance.dat"; }
    TempFolder folder;
};

TEST(ReadTolerance, IsOnOnlyForTheOnLineAndNeverWrites) {
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // no file when empty
        bool tolerant;
    };
    // One space after the on line is enough to read as off, while lines after the first do not
    // matter.
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"on", Ansi(kOnLine) + "\r\n", true},
        {"on, no line break, further lines", Ansi(kOnLine) + "\nx", true},
        {"off", Ansi(kOffLine) + "\r\n", false},
        {"on with a trailing space", Ansi(kOnLine) + " \r\n", false},
        {"empty", "", false},
        {"garbage", "\x81\x40?\r\n", false},
        {"UTF-8 with its mark", EncodeText(std::u16string(kOnLine) + u"\r\n", TextEncoding::Utf8),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Program program;
        if (c.bytes) {
            WriteBytes(program.File(), *c.bytes);
        }
        TextList lines;
        EXPECT_EQ(ReadTolerance(program.folder.Path(), lines), c.tolerant);
        EXPECT_EQ(platform::PathExists(program.File()), c.bytes.has_value());
        if (c.bytes) {
            EXPECT_EQ(ReadBytes(program.File()), *c.bytes);
        }
    }
}

TEST(WriteTolerance, WritesOneLineInTheEncodingOfTheLastRead) {
    Program program;
    TextList lines;
    WriteTolerance(program.folder.Path(), true, lines);
    EXPECT_EQ(ReadBytes(program.File()), Ansi(kOnLine) + "\r\n");
    EXPECT_TRUE(ReadTolerance(program.folder.Path(), lines));
    WriteTolerance(program.folder.Path(), false, lines);
    EXPECT_EQ(ReadBytes(program.File()), Ansi(kOffLine) + "\r\n");

    // The stored text has no line break, yet the file written next ends in CR LF: the writer adds
    // it, in the UTF-16 that the read remembered.
    WriteBytes(program.File(), EncodeText(std::u16string(kOffLine), TextEncoding::Utf16LE));
    EXPECT_FALSE(ReadTolerance(program.folder.Path(), lines));
    WriteTolerance(program.folder.Path(), true, lines);
    EXPECT_EQ(ReadBytes(program.File()),
              EncodeText(std::u16string(kOnLine) + u"\r\n", TextEncoding::Utf16LE));
}

TEST(ToleranceFileFailures, AreTheFileFailures) {
    TempFolder noDataFolder;
    TextList lines;
    // A missing data folder is just a missing file to the reader, so it answers off; the writer
    // has nowhere to put the file.
    EXPECT_FALSE(ReadTolerance(noDataFolder.Path(), lines));
    EXPECT_THROW(WriteTolerance(noDataFolder.Path(), true, lines), platform::EFCreateError);

    Program program;
    // A folder with the file's name exists, so the reader tries to load it instead of answering
    // off.
    platform::CreateFolder(program.File());
    EXPECT_THROW(ReadTolerance(program.folder.Path(), lines), platform::EFOpenError);
    EXPECT_THROW(WriteTolerance(program.folder.Path(), true, lines), platform::EFCreateError);
}

}  // namespace
}  // namespace velkoria
