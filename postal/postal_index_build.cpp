#include <unordered_set>

#include "input/comma_text.h"
#include "input/list_item.h"
#include "platform/application.h"
#include "platform/exception_report.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "postal/check_program.h"
#include "postal/text_order.h"

namespace velkoria {
namespace {

constexpr size_t kCodeField = 2;
constexpr size_t kPrefectureField = 6;
constexpr size_t kCityField = 7;
constexpr size_t kTownField = 8;

// One reference row on its way to a work file. Japan Post cuts a long town
// text over consecutive rows of the same code; `openParentheses` tells
// whether the text gathered so far still waits for its continuation.
struct PendingRow {
    std::u16string code;
    std::u16string city;
    std::u16string town;
    int openParentheses = 0;
};

int ParenthesisBalance(std::u16string_view text) {
    int balance = 0;
    for (const char16_t c : text) {
        if (c == u'（') {
            ++balance;
        } else if (c == u'）') {
            --balance;
        }
    }
    return balance;
}

// Writes a group's rows to its prefecture's file. A prefecture that comes
// back in a later run of rows adds to the file its earlier run wrote in
// this build, so neither run is lost; a file left from an earlier build is
// replaced.
class WorkFileWriter {
  public:
    explicit WorkFileWriter(const std::string& workFolder) : workFolder_(workFolder) {}

    void Write(const std::u16string& prefecture, const std::vector<PendingRow>& rows) {
        std::u16string text;
        for (const PendingRow& row : rows) {
            text += row.code;
            text += u',';
            text += row.city;
            text += u',';
            text += row.town;
            text += u"\r\n";
        }
        const std::string bytes = platform::EncodeText(text, platform::TextEncoding::None);
        const std::string path = workFolder_ + platform::kPathSeparator +
                                 platform::EncodeText(prefecture, platform::TextEncoding::None) +
                                 ".dat";
        if (written_.insert(prefecture).second) {
            platform::WriteFileBytes(path, bytes);
        } else {
            platform::AppendFileBytes(path, bytes);
        }
    }

  private:
    const std::string& workFolder_;
    std::unordered_set<std::u16string> written_;
};

}  // namespace

void CheckProgram::BuildIndex() {
    std::u16string current;
    std::u16string lowest;
    std::u16string highest;
    try {
        TextList reference;
        LoadLines(reference, AppFolder + platform::kPathSeparator + "data" +
                                 platform::kPathSeparator + "KEN_ALL.CSV");
        platform::CreateFolder(WorkFolder);
        WorkFileWriter writer(WorkFolder);
        std::vector<PendingRow> pending;
        std::vector<std::u16string> fields;
        for (size_t i = 0; i < reference.lines.size(); ++i) {
            SplitCommaText(reference.lines[i], fields);
            const std::u16string& prefecture = ListItem(fields, kPrefectureField);
            if (i == 0 || prefecture != current) {
                if (i > 0) {
                    writer.Write(current, pending);
                    pending.clear();
                    RangeIndex.lines.push_back(lowest + u',' + highest + u',' + current);
                    lowest.clear();
                    highest.clear();
                }
                // The prefecture becomes a file name; one that would name
                // another place must never reach the file system.
                if (!platform::IsPlainFileName(prefecture)) {
                    throw platform::EFCreateError(
                        u"Cannot create a work file for the prefecture \"" + prefecture +
                        u"\": it is not a plain file name.");
                }
                current = prefecture;
            }
            const std::u16string& code = ListItem(fields, kCodeField);
            if (lowest.empty() && highest.empty()) {
                lowest = code;
                highest = code;
            } else if (AnsiLess(code, lowest)) {
                lowest = code;
            } else if (AnsiLess(highest, code)) {
                highest = code;
            }
            const std::u16string& city = ListItem(fields, kCityField);
            const std::u16string& town = ListItem(fields, kTownField);
            if (!pending.empty() && pending.back().openParentheses > 0 &&
                pending.back().code == code && pending.back().city == city) {
                pending.back().town += town;
                pending.back().openParentheses += ParenthesisBalance(town);
            } else {
                pending.push_back({code, city, town, ParenthesisBalance(town)});
            }
        }
        writer.Write(current, pending);
    } catch (const platform::Exception& failure) {
        platform::ReportException(nullptr, failure);
        platform::Application::Terminate();
    }
    RangeIndex.lines.push_back(lowest + u',' + highest + u',' + current);
}

}  // namespace velkoria
