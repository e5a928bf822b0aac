/*
 * Completes an update by reading the checker's two-line record and moving the "current" link to
 * the edition now running. Any doubt about the record ends the work quietly, with the link
 * untouched.
 */
#include "shell/edition_switch.h"

#include <string_view>
#include <vector>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/own_link.h"
#include "text/lines.h"

namespace velkoria {

void FinishEditionSwitch(const std::string& handoverFolder, const std::string& programFolder) {
    std::string record;
    try {
        record =
            platform::ReadFileBytes(handoverFolder + platform::kPathSeparator + kEditionSwitchFile);
    } catch (const platform::Exception&) {
        return;
    }
    // These are views into record, so record must stay alive and unchanged while they are used.
    std::vector<std::string_view> lines;
    text::ForEachLine(std::string_view(record),
                      [&](std::string_view line) { lines.push_back(line); });
    if (lines.size() != 2 || lines[1] != programFolder) {
        return;
    }
    // Cuts the last path part: "/opt/velkoria-1.0.1" gives "/opt", where the link lies.
    const std::string editions =
        programFolder.substr(0, programFolder.rfind(platform::kPathSeparator));
    platform::RedirectOwnLink(editions + platform::kPathSeparator + kCurrentEditionLink,
                              std::string(lines[0]), programFolder);
}

}  // namespace velkoria
