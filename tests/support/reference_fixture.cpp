#include "tests/support/reference_fixture.h"

#include "platform/files.h"
#include "tests/support/temp_folder.h"
#include "text/cp932.h"

namespace velkoria::testing {

std::string ReferenceFileBytes(const std::vector<ReferenceRow>& rows) {
    std::u16string text;
    for (const ReferenceRow& row : rows) {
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

}  // namespace velkoria::testing
