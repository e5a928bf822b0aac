/*
 * Builds the two kinds of data file as UTF-16 text, converts the whole to code page 932 and writes
 * it below the program folder. CsvRows goes the other way, from bytes to fields. No heading line
 * is written, so an empty list of rows gives an empty file.
 */
#include "tests/support/reference_fixture.h"

#include <gtest/gtest.h>

#include "input/comma_text.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"
#include "text/unicode.h"

namespace velkoria::test_support {

std::string ReferenceFileBytes(const std::vector<ReferenceRow>& rows) {
    std::u16string text;
    for (const ReferenceRow& row : rows) {
        // The second column is the code's first three digits padded with two blanks: "0600000"
        // gives "060  ". Values go between the quotes as they are, so they must hold no quote
        // themselves.
        text += u"01101,\"" + row.code.substr(0, 3) + u"  \",\"" + row.code +
                u"\",\"ｶﾅ\",\"ｶﾅ\",\"ｶﾅ\",\"" + row.prefecture + u"\",\"" + row.city + u"\",\"" +
                row.town + u"\",0,0,0,0,0,0\r\n";
    }
    return text::ToAnsi(text);
}

void WriteReferenceFile(const std::string& programFolder, const std::vector<ReferenceRow>& rows) {
    const char separator = platform::kPathSeparator;
    WriteBytes(programFolder + separator + "data" + separator + "KEN_ALL.CSV",
               ReferenceFileBytes(rows));
}

std::string BusinessFileBytes(const std::vector<BusinessRow>& rows) {
    std::u16string text;
    for (const BusinessRow& row : rows) {
        // Unlike the other layout, the full code follows the address, as column 8, and its padded
        // short form comes after it, as column 9.
        text += u"01101,\"ｶﾅ\",\"" + row.name + u"\",\"" + row.prefecture + u"\",\"" + row.city +
                u"\",\"" + row.town + u"\",\"" + row.rest + u"\",\"" + row.code + u"\",\"" +
                row.code.substr(0, 3) + u"  \",\"中央\",0,0,0\r\n";
    }
    return text::ToAnsi(text);
}

void WriteBusinessFile(const std::string& programFolder, const std::vector<BusinessRow>& rows) {
    const char separator = platform::kPathSeparator;
    WriteBytes(programFolder + separator + "data" + separator + "JIGYOSYO.CSV",
               BusinessFileBytes(rows));
}

std::vector<std::vector<std::string>> CsvRows(std::string_view csv, std::size_t columns) {
    std::vector<std::vector<std::string>> rows;
    while (!csv.empty()) {
        const size_t end = csv.find("\r\n");
        EXPECT_NE(end, std::string_view::npos) << "every row ends with CR LF";
        const std::string_view line = csv.substr(0, end);
        // Without a line end the rest is taken whole, which ends the loop; npos + 2 would wrap
        // round to 1 and cut a single character.
        csv.remove_prefix(end == std::string_view::npos ? csv.size() : end + 2);
        std::vector<std::string> fields = SplitCommaText(line);
        if (fields.size() != columns) {
            // Records the failure without stopping, so that one call reports every row of a wrong
            // width.
            ADD_FAILURE() << "a row of " << fields.size()
                          << " columns: " << text::Utf16ToUtf8(text::FromAnsi(line));
            continue;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

}  // namespace velkoria::test_support
