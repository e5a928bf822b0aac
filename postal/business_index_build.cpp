#include "postal/business_index_build.h"

#include <vector>

#include "input/comma_text.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "postal/japan_post_file.h"

namespace velkoria {
namespace {

// The columns of JIGYOSYO.CSV that the diagnosis reads, counted from 0.
constexpr std::size_t kNameField = 2;
constexpr std::size_t kPrefectureField = 3;
constexpr std::size_t kCityField = 4;
constexpr std::size_t kTownField = 5;
constexpr std::size_t kRestField = 6;
constexpr std::size_t kCodeField = 7;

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
        std::vector<std::string_view> fields;
        std::string unquoted;
        ForEachJapanPostLine(
            path, platform::FileReader::OpenExisting(path), [&](std::string_view line) {
                SplitCommaText(line, fields, unquoted, kCodeField + 1);
                if (fields.size() <= kCodeField) {
                    return;
                }
                index.Add(fields[kCodeField],
                          {fields[kPrefectureField], fields[kCityField], fields[kTownField],
                           fields[kRestField], fields[kNameField]});
            });
    } catch (const platform::Exception& failure) {
        reading.failure = failure.Message();
        return {};
    }
    index.Finish();
    return index;
}

}  // namespace velkoria
