#include "input/record_line_normaliser.h"

#include <gtest/gtest.h>

#include <random>

#include "input/address_book.h"
#include "input/comma_text.h"

namespace velkoria {
namespace {

// The rewrite of a line without quotes, step by step as the markers do it:
// spaces become the space marker, the line is split, a field that holds the
// marker, a comma or a control character is quoted, and the markers come
// back as what they stand for.
std::string RewrittenWithMarkers(std::string_view line) {
    constexpr std::string_view kSpaceMarker = "(c)_Tessaranvolk_2009";
    constexpr std::string_view kQuoteMarker = "(c)_2009_Tessaranvolk";
    if (line.find(' ') == std::string_view::npos) {
        return std::string(line);
    }
    std::string marked;
    for (const char c : line) {
        if (c == ' ') {
            marked += kSpaceMarker;
        } else {
            marked += c;
        }
    }
    auto restore = [&](std::string text, std::string_view quote) {
        for (const std::string_view marker : {kSpaceMarker, kQuoteMarker}) {
            for (size_t at; (at = text.find(marker)) != std::string::npos;) {
                text.replace(at, marker.size(), marker == kSpaceMarker ? " " : quote);
            }
        }
        return text;
    };
    std::string rebuilt;
    const std::vector<std::string> fields = SplitCommaText(marked);
    for (size_t k = 0; k < fields.size(); ++k) {
        const std::string& field = fields[k];
        const bool quoted =
            field.find(kSpaceMarker) != std::string::npos || field.find(',') != std::string::npos ||
            std::any_of(field.begin(), field.end(), [](char c) {
                return static_cast<unsigned char>(c) >= 1 && static_cast<unsigned char>(c) <= 31;
            });
        rebuilt += quoted ? "\"" + restore(field, "\"\"") + "\"" : restore(field, "\"");
        rebuilt += k + 1 < fields.size() ? "," : "";
    }
    return rebuilt;
}

// Lines without quotes take a shorter way than the markers; it must come to
// the same lines, also where the text holds tabs or the markers' own text.
TEST(RecordLineNormaliser, LinesWithoutQuotesComeOutAsTheMarkersMakeThem) {
    const std::string pieces[] = {"a",        " ", ",", "\t", "(c)_", "Tessaranvolk_2009",
                                  "\x93\x8C", "_"};
    std::mt19937 random(14);
    for (int i = 0; i < 20000; ++i) {
        std::string line;
        const int length = static_cast<int>(random() % 9);
        for (int k = 0; k < length; ++k) {
            line += pieces[random() % std::size(pieces)];
        }
        ASSERT_EQ(NormaliseRecordLine(line), RewrittenWithMarkers(line))
            << ::testing::PrintToString(line);
    }
}

// The text may come in pieces cut anywhere, a CR LF or a quoted break
// included, and still gives the lines of the whole.
TEST(RecordLineNormaliser, PiecesCutAnywhereGiveTheLinesOfTheWhole) {
    const std::string text = "\r\nname,zip\r\n\r\n\"a\r\nb\",1\r\nc d\r\r\n\"e\nf\",g h\n\ri,\"j";
    RecordLineNormaliser whole;
    std::string expected;
    whole.Add(text, expected);
    whole.Finish(expected);
    EXPECT_EQ(expected, "name,zip\n\"ab\",1\n\"c d\"\nef,\"g h\"\ni,\"j\n");
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        RecordLineNormaliser pieces;
        std::string lines;
        pieces.Add(text.substr(0, cut), lines);
        pieces.Add("", lines);
        pieces.Add(text.substr(cut), lines);
        pieces.Finish(lines);
        EXPECT_EQ(lines, expected) << cut;
    }
}

}  // namespace
}  // namespace velkoria
