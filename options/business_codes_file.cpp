/*
 * Keeps the business-number setting as a switch file: the two lines below are its wording on disk,
 * and the shared switch functions do the reading and writing.
 */
#include "options/business_codes_file.h"

#include <string_view>

#include "options/options_file.h"
#include "options/switch_file.h"

namespace velkoria {
namespace {

constexpr std::u16string_view kOnLine = u"住所照合チェック処理：事業所の個別番号も確かめる";
constexpr std::u16string_view kOffLine = u"住所照合チェック処理：事業所の個別番号は確かめない";

}  // namespace

std::string BusinessCodesFilePath(const std::string& programFolder) {
    return DataFilePath(programFolder, "business_codes.dat");
}

bool ReadBusinessCodes(const std::string& programFolder, TextList& lines) {
    // Just kOffLine gives false; no answer, as for a missing file, becomes on.
    return ReadSwitchFile(BusinessCodesFilePath(programFolder), kOnLine, kOffLine, lines)
        .value_or(true);
}

void WriteBusinessCodes(const std::string& programFolder, bool on, TextList& lines) {
    WriteSwitchFile(BusinessCodesFilePath(programFolder), on ? kOnLine : kOffLine, lines);
}

}  // namespace velkoria
