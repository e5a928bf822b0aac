// The postal index built from small reference files, and the lookup of
// every code they hold.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_folder.h"
#include "input/comma_text.h"
#include "input/text_list.h"
#include "platform/application.h"
#include "platform/change_monitor.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/own_folder.h"
#include "postal/postal_index_build.h"
#include "postal/postal_lookup.h"
#include "text/cp932.h"
#include "text/lines.h"
#include "text/text_encoding.h"

namespace velkoria::fuzz {
namespace {

// A field that reaches a work file and comes back from it as it was.
bool Plain(std::string_view field) {
    if (field.empty()) {
        return false;
    }
    for (char c : field) {
        const auto code = static_cast<unsigned char>(c);
        if ((code >= 1 && code <= 32) || c == ',' || c == '"') {
            return false;
        }
    }
    return true;
}

std::set<std::filesystem::path> Entries(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        entries.insert(entry.path().lexically_relative(folder));
    }
    return entries;
}

}  // namespace
}  // namespace velkoria::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velkoria;
    using namespace velkoria::fuzz;
    const std::string program = RunFolder();
    const std::string dataFolder = program + "/data";
    const std::string work = program + "/work";
    std::filesystem::create_directories(dataFolder);
    platform::WriteFileBytes(dataFolder + "/KEN_ALL.CSV", std::string(AsText(data, size)));

    int reports = 0;
    // Every input is built, and none is kept in the user's cache.
    const platform::ScopedHooks quiet({.messageBox =
                                           [&](const platform::MessageBoxRequest&) {
                                               ++reports;
                                               return platform::MessageAnswer::Ok;
                                           },
                                       .cacheFolder = [] { return std::optional<std::string>(); }});
    platform::Application::ClearTerminated();
    {
        ReferenceReading reading;
        const TextList ranges = BuildPostalIndex(program, work, reading);
        const bool built = !platform::Application::Terminated();
        FUZZ_CHECK(built == (reports == 0));
        // Whatever the prefecture names, files are made only in the work folder.
        for (const std::filesystem::path& entry : Entries(program)) {
            const std::string first = entry.begin()->string();
            FUZZ_CHECK(first == "data" || first == "work");
        }
        if (built) {
            const std::string reference = text::DecodeToAnsi(std::string(AsText(data, size)));
            std::vector<std::vector<std::string>> rows;
            text::ForEachLine(std::string_view(reference), [&](std::string_view line) {
                rows.push_back(SplitCommaText(line));
                FUZZ_CHECK(rows.back().size() >= 9);
            });
            // One range entry for each run of rows of one prefecture.
            std::size_t runs = 0;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                runs += r == 0 || rows[r][6] != rows[r - 1][6] ? 1 : 0;
            }
            FUZZ_CHECK(ranges.lines.size() == std::max<std::size_t>(runs, 1));
            // Range entries and work lines are comma text again: with plain
            // codes, prefecture names, cities and towns, every code of the
            // reference is found with its prefecture and its city. A work
            // line joins code, city and town with commas as they are, so a
            // town holding a comma, a quote or a space reads back as other
            // fields, and the lookup then reports the short line as Japan
            // Post's file never makes it do.
            const bool plainEntries = std::all_of(rows.begin(), rows.end(), [](const auto& row) {
                return Plain(row[2]) && Plain(row[6]) && Plain(row[7]) &&
                       (row[8].empty() || Plain(row[8]));
            });
            platform::ChangeMonitor changes;
            PostalLookup lookup(ranges, work, changes);
            MatchLists matches;
            for (const std::vector<std::string>& row : rows) {
                if (!plainEntries) {
                    continue;
                }
                const std::string address = lookup.LookUp(row[2], matches);
                FUZZ_CHECK(address.find(row[6] + row[7]) != std::string::npos);
            }
        }
        platform::RemoveOwnFolder(work);
    }
    FUZZ_CHECK(!std::filesystem::exists(work));
    return 0;
}
