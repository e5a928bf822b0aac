/*
 * Decides whether an update check may start from the program folder, and words the refusal. The
 * place found by the first function is what the second one names to the user.
 */
#include "shell/program_folder_trust.h"

#include "platform/files.h"
#include "platform/others_may_change.h"
#include "platform/path_text.h"
#include "shell/handover_folder.h"

namespace velkoria {

std::optional<std::string> PlaceOthersMayChange(const std::string& programFolder) {
    const std::string inside = programFolder + platform::kPathSeparator;
    // With "/p" as the program folder the places are "/p", "/p/sub_program",
    // "/p/sub_program/tidewatch" and "/p/data", asked in that order. The strings live as long as
    // the loop, so the result is a copy.
    for (const std::string& place :
         {programFolder, inside + "sub_program", inside + kCheckerProgram, inside + "data"}) {
        if (platform::OthersMayChange(place)) {
            return place;
        }
    }
    return std::nullopt;
}

std::u16string UntrustedPlaceMessage(const std::string& place) {
    return u"「" + platform::PathText(place) +
           u"」はほかのユーザーも書き換えられるため、最新版の確認と更新を行いません。\n"
           u"プログラムのフォルダーとその中の「sub_program」「data」を、このユーザーだけが"
           u"書き込めるようにしてください。";
}

}  // namespace velkoria
