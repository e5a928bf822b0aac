#include <algorithm>

#include "diagnosis/verdict.h"
#include "input/comma_text.h"
#include "input/list_item.h"
#include "platform/cp932.h"
#include "platform/exception_report.h"
#include "platform/files.h"
#include "postal/check_program.h"
#include "postal/reference_address.h"

namespace velkoria {
std::string CheckProgram::LookUpPostalCode(platform::WindowHandle owner, const std::string& code) {
    MatchCount = 0;
    std::string result;
    try {
        std::vector<std::u16string> entry;
        std::vector<std::u16string> fields;
        // A prefecture that comes in two runs has two range entries over one
        // file; reading it once keeps each of its rows found once.
        std::vector<std::string> filesRead;
        for (const std::u16string& line : RangeIndex.lines) {
            SplitCommaText(line, entry);
            const std::string low = platform::ToAnsi(ListItem(entry, 0));
            const std::string high = platform::ToAnsi(ListItem(entry, 1));
            const std::string prefecture = platform::ToAnsi(ListItem(entry, 2));
            if (code < low || high < code) {
                continue;
            }
            if (std::find(filesRead.begin(), filesRead.end(), prefecture) != filesRead.end()) {
                continue;
            }
            filesRead.push_back(prefecture);
            TextList file;
            LoadLines(file, WorkFolder + platform::kPathSeparator + prefecture + ".dat");
            for (const std::u16string& rowLine : file.lines) {
                SplitCommaText(rowLine, fields);
                if (platform::ToAnsi(ListItem(fields, 0)) != code) {
                    continue;
                }
                const std::string city = platform::ToAnsi(ListItem(fields, 1));
                const std::string town = platform::ToAnsi(ListItem(fields, 2));
                const std::string part = prefecture + city + TownDisplayText(town);
                if (MatchCount == 0) {
                    result = part;
                    MatchPrefectures.assign(1, prefecture);
                    MatchCities.assign(1, city);
                    MatchTowns.assign(1, MatchTownText(town));
                } else {
                    result += RowSeparator();
                    result += part;
                    MatchPrefectures.push_back(prefecture);
                    MatchCities.push_back(city);
                    MatchTowns.push_back(MatchTownText(town));
                }
                ++MatchCount;
            }
        }
    } catch (const platform::Exception& failure) {
        platform::ReportException(owner, failure);
        return ExceptionMarker();
    }
    return MatchCount > 0 ? result : std::string();
}

}  // namespace velkoria
