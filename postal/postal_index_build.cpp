#include "postal/postal_index_build.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "input/comma_text.h"
#include "input/list_item.h"
#include "input/text_list.h"
#include "platform/application.h"
#include "platform/exception_report.h"
#include "platform/files.h"
#include "platform/own_folder.h"
#include "platform/path_text.h"
#include "platform/system_error_text.h"
#include "postal/japan_post_file.h"
#include "postal/postal_index_cache.h"
#include "postal/range_table.h"
#include "text/cp932.h"
#include "text/file_name.h"

// The reference file is handled as code page 932 bytes throughout: read in
// the form a decode and encode would give (Japan Post's UTF-8 file brought to
// code page 932 block by block), and written as it is, so the nationwide
// file never has to be held as UTF-16.
namespace velkoria {
namespace {

constexpr size_t kCodeField = 2;
constexpr size_t kPrefectureField = 6;
constexpr size_t kCityField = 7;
constexpr size_t kTownField = 8;

// "（" minus "）", counted by character.
int ParenthesisBalance(std::string_view town) {
    int balance = 0;
    for (size_t i = 0; i < town.size(); ++i) {
        if (!text::IsAnsiLeadByte(static_cast<unsigned char>(town[i]))) {
            continue;
        }
        if (town.compare(i, 2, "\x81\x69") == 0) {
            ++balance;
        } else if (town.compare(i, 2, "\x81\x6A") == 0) {
            --balance;
        }
        ++i;
    }
    return balance;
}

// The lines of one prefecture group on their way to its work file. Japan
// Post cuts a long town text over consecutive rows of one code; such a row
// continues the line before it while that line's parentheses are still open.
class GroupLines {
  public:
    void Add(std::string_view code, std::string_view city, std::string_view town) {
        if (open_ > 0 && code == lastCode_ && city == lastCity_) {
            text_ += town;
            open_ += ParenthesisBalance(town);
            return;
        }
        EndLine();
        text_ += code;
        text_ += ',';
        text_ += city;
        text_ += ',';
        text_ += town;
        lastCode_.assign(code);
        lastCity_.assign(city);
        open_ = ParenthesisBalance(town);
        lineOpen_ = true;
    }

    // The whole group's text, every line ended by CR LF; empties the group.
    std::string Take() {
        EndLine();
        std::string text;
        text.swap(text_);
        open_ = 0;
        return text;
    }

  private:
    void EndLine() {
        if (lineOpen_) {
            text_ += "\r\n";
            lineOpen_ = false;
        }
    }

    std::string text_;
    std::string lastCode_;
    std::string lastCity_;
    int open_ = 0;
    bool lineOpen_ = false;
};

// Writes a group's lines to its prefecture's file. A prefecture that comes
// back in a later run of rows adds to the file its earlier run wrote in
// this build, so neither run is lost; a file left from an earlier build is
// replaced. Where the build is to be cached, each file's text is kept too.
class WorkFileWriter {
  public:
    WorkFileWriter(const std::string& workFolder, bool keep)
        : workFolder_(workFolder), keep_(keep) {}

    void Write(const std::string& prefecture, std::string lines) {
        const std::string path = WorkFilePath(workFolder_, prefecture);
        const auto [at, first] = fileOf_.try_emplace(prefecture, kept_.size());
        if (first) {
            platform::WriteFileBytes(path, lines);
        } else {
            platform::AppendFileBytes(path, lines);
        }
        if (!keep_) {
            return;
        }
        if (first) {
            kept_.push_back({prefecture, std::move(lines)});
        } else {
            kept_[at->second].second += lines;
        }
    }

    // The files as written, each once, in the order they were first written.
    std::vector<WorkFileText> Files() const {
        std::vector<WorkFileText> files;
        for (const auto& [prefecture, text] : kept_) {
            files.push_back({prefecture, text});
        }
        return files;
    }

  private:
    const std::string& workFolder_;
    const bool keep_;
    std::unordered_map<std::string, std::size_t> fileOf_;
    std::vector<std::pair<std::string, std::string>> kept_;
};

// The work files go into a folder of the user's own: one that is a link, or
// anything else that is there, is never followed or written into.
void MakeWorkFolder(const std::string& workFolder) {
    if (platform::IsOwnFolder(workFolder) || platform::CreateOwnFolder(workFolder)) {
        return;
    }
    const int error = platform::LastSystemError();
    throw platform::EFCreateError(u"Cannot create the work folder \"" +
                                  platform::PathText(workFolder) + u"\". " +
                                  (platform::IsAlreadyThere(error)
                                       ? u"リンクか、このユーザーのフォルダーではないものがあります"
                                       : platform::SystemErrorText(error)));
}

// Puts the work files of a cached build into the work folder as the build
// would have written them; false when they could not all be written, for
// the build itself to meet and report the failure.
bool PutWorkFiles(const PostalIndexContent& content, const std::string& workFolder) {
    try {
        MakeWorkFolder(workFolder);
        for (const WorkFileText& file : content.workFiles) {
            platform::WriteFileBytes(WorkFilePath(workFolder, file.prefecture), file.text);
        }
        return true;
    } catch (const platform::Exception&) {
        return false;
    }
}

TextList RangeIndexOf(const std::vector<std::string_view>& ranges) {
    TextList rangeIndex;
    rangeIndex.lines.reserve(ranges.size());
    for (const std::string_view range : ranges) {
        rangeIndex.lines.push_back(text::FromAnsi(range));
    }
    return rangeIndex;
}

}  // namespace

std::string ReferenceFilePath(const std::string& appFolder) {
    return appFolder + platform::kPathSeparator + "data" + platform::kPathSeparator + "KEN_ALL.CSV";
}

TextList BuildPostalIndex(const std::string& appFolder, const std::string& workFolder,
                          ReferenceReading& reading) {
    const std::string referencePath = ReferenceFilePath(appFolder);
    const std::optional<PostalIndexCache> cache = PostalIndexCache::For(referencePath);
    if (cache) {
        std::string entry;
        const std::optional<PostalIndexContent> cached = cache->Load(entry);
        if (cached && PutWorkFiles(*cached, workFolder)) {
            reading = {.rows = cached->rows};
            return RangeIndexOf(cached->ranges);
        }
    }
    reading = {};
    std::vector<std::string> ranges;
    std::string current;
    std::string lowest;
    std::string highest;
    WorkFileWriter writer(workFolder, cache.has_value());
    bool whole = false;
    try {
        std::unique_ptr<platform::FileReader> reference =
            platform::FileReader::OpenExisting(referencePath);
        MakeWorkFolder(workFolder);
        GroupLines group;
        std::vector<std::string_view> fields;
        std::string unquoted;
        bool first = true;
        ForEachJapanPostLine(referencePath, std::move(reference), [&](std::string_view line) {
            reading.failedLine = reading.rows + 1;
            SplitCommaText(line, fields, unquoted, kTownField + 1);
            const std::string_view prefecture = ListItem(fields, kPrefectureField);
            if (first || prefecture != current) {
                if (!first) {
                    writer.Write(current, group.Take());
                    ranges.push_back(lowest + ',' + highest + ',' + current);
                    lowest.clear();
                    highest.clear();
                }
                // The prefecture becomes a file name; one that would name
                // another place must never reach the file system.
                const std::u16string name = text::FromAnsi(prefecture);
                if (!text::IsPlainFileName(name)) {
                    throw platform::EFCreateError(
                        u"Cannot create a work file for the prefecture \"" + name +
                        u"\": it is not a plain file name.");
                }
                current.assign(prefecture);
                first = false;
            }
            const std::string_view code = ListItem(fields, kCodeField);
            if (lowest.empty() && highest.empty()) {
                lowest.assign(code);
                highest.assign(code);
            } else if (code < lowest) {
                lowest.assign(code);
            } else if (highest < code) {
                highest.assign(code);
            }
            group.Add(code, ListItem(fields, kCityField), ListItem(fields, kTownField));
            ++reading.rows;
            reading.failedLine = 0;
        });
        writer.Write(current, group.Take());
        whole = true;
    } catch (const platform::Exception& failure) {
        platform::ReportException(nullptr, failure);
        platform::Application::Terminate();
    }
    ranges.push_back(lowest + ',' + highest + ',' + current);
    // A reference file without rows has nothing worth keeping.
    if (cache && whole && reading.rows > 0) {
        cache->Store({.rows = reading.rows,
                      .ranges = std::vector<std::string_view>(ranges.begin(), ranges.end()),
                      .workFiles = writer.Files()});
    }
    return RangeIndexOf(std::vector<std::string_view>(ranges.begin(), ranges.end()));
}

}  // namespace velkoria
