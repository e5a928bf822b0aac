#include "postal/business_index_build.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "input/comma_text.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "postal/japan_post_file.h"
#include "text/text_encoding.h"

// The business index is built at every start, so the file is read a block
// at a time into one buffer and cut where it lies, and only the fields the
// index keeps are copied: a row of the plain shape that Japan Post writes is
// split here, any other by SplitCommaText. The text is brought to the form
// LoadLines gives where a row is used (BusinessIndex::Fields), not here.
namespace velkoria {
namespace {

// The columns of JIGYOSYO.CSV that the diagnosis reads, counted from 0.
constexpr std::size_t kNameField = 2;
constexpr std::size_t kPrefectureField = 3;
constexpr std::size_t kCityField = 4;
constexpr std::size_t kTownField = 5;
constexpr std::size_t kRestField = 6;
constexpr std::size_t kCodeField = 7;
constexpr std::size_t kFieldsRead = kCodeField + 1;

// Calls `visit` with each line of the text, as text::ForEachLine cuts it:
// a line ends at CR LF, a lone CR or a lone LF.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        const std::string_view line = text.substr(0, lf);
        const std::size_t cr = line.find('\r');
        if (cr != std::string_view::npos) {
            visit(line.substr(0, cr));
            text.remove_prefix(cr + (cr + 1 == lf ? 2 : 1));
        } else {
            visit(line);
            text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        }
    }
}

constexpr std::size_t kBlockSize = 1 << 16;

// Calls `visit` with each line of the file in code page 932, reading a
// block at a time; a file in UTF-8, or with a byte-order mark, is read whole
// and converted first.
template <typename Visit>
void ForEachFileLine(platform::FileReader& file, Visit visit) {
    std::string buffer(kBlockSize, '\0');
    std::size_t filled = 0;
    bool ended = false;
    const auto readMore = [&] {
        if (filled == buffer.size()) {
            buffer.resize(buffer.size() * 2);  // a line longer than a block
        }
        const std::size_t asked = buffer.size() - filled;
        const std::size_t got = file.Read(buffer.data() + filled, asked);
        filled += got;
        ended = got < asked;
    };
    readMore();
    if (!IsCodePage932As(std::string_view(buffer.data(), filled))) {
        while (!ended) {
            readMore();
        }
        buffer.resize(filled);
        ForEachLine(JapanPostTextInCodePage932(std::move(buffer)), visit);
        return;
    }
    for (;;) {
        const std::string_view bytes(buffer.data(), filled);
        const std::size_t cut =
            ended ? filled : text::AfterLastLineBreak(bytes, text::TextEncoding::Ansi);
        ForEachLine(bytes.substr(0, cut), visit);
        if (ended) {
            return;
        }
        std::memmove(buffer.data(), buffer.data() + cut, filled - cut);
        filled -= cut;
        readMore();
    }
}

// The first `count` fields of a line in which every field is either quoted
// without quotes inside or unquoted without blanks or quotes, which
// SplitCommaText would cut the same; false for a line of another shape.
bool SplitPlainLine(std::string_view line, std::size_t count,
                    std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t i = 0;
    while (i < line.size() && fields.size() < count) {
        std::size_t next;  // where the comma after the field stands, or the end
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                return false;
            }
            fields.push_back(line.substr(i + 1, close - i - 1));
            next = close + 1;
            if (next < line.size() && line[next] != ',') {
                return false;
            }
        } else {
            next = std::min(line.find(',', i), line.size());
            for (std::size_t k = i; k < next; ++k) {
                if (static_cast<unsigned char>(line[k]) <= 32 || line[k] == '"') {
                    return false;
                }
            }
            fields.push_back(line.substr(i, next - i));
        }
        i = next + 1;
        if (i == line.size() && fields.size() < count) {
            fields.emplace_back();  // a comma at the very end
        }
    }
    return true;
}

}  // namespace

std::string BusinessFilePath(const std::string& appFolder) {
    return appFolder + platform::kPathSeparator + "data" + platform::kPathSeparator +
           "JIGYOSYO.CSV";
}

BusinessIndex BuildBusinessIndex(const std::string& appFolder, BusinessReading& reading) {
    reading = {};
    const std::string path = BusinessFilePath(appFolder);
    if (!platform::PathExists(path)) {
        return {};
    }
    reading.present = true;
    BusinessIndex index;
    try {
        const std::unique_ptr<platform::FileReader> file = platform::FileReader::OpenExisting(path);
        // Room for rows of the shortest plausible lines, and for all of the
        // file's bytes: untouched room costs no memory, and spares the
        // copies of a growing list.
        const auto size = static_cast<std::size_t>(file->Size());
        index.Reserve(size / 64 + 1, size);
        std::vector<std::string_view> fields;
        std::string unquoted;
        ForEachFileLine(*file, [&](std::string_view line) {
            if (!SplitPlainLine(line, kFieldsRead, fields)) {
                SplitCommaText(line, fields, unquoted, kFieldsRead);
            }
            if (fields.size() >= kFieldsRead) {
                index.Add(fields[kCodeField],
                          {fields[kPrefectureField], fields[kCityField], fields[kTownField],
                           fields[kRestField], fields[kNameField]});
            }
        });
    } catch (const platform::Exception& failure) {
        reading.failure = failure.Message();
        return {};
    }
    index.Finish();
    return index;
}

}  // namespace velkoria
