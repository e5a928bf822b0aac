/*
 * Holds the steps of the fixture that do not depend on the system: it lays out the folders, runs a
 * command from Launch through Wait, and finds the command's work folders by their name. StopWhen
 * polls a condition and then suspends the command, and StopOnceIndexing builds on it.
 */
#include "tests/support/velkoria_check_fixture.h"

#include <filesystem>

#include "platform/files.h"
#include "platform/filesystem_path.h"
#include "tests/support/reference_fixture.h"
#include "text/cp932.h"

namespace velkoria::test_support {

void VelkoriaCheck::SetUp() {
    WriteReferenceFile(program.Path(),
                       {{u"1000001", u"東京都", u"千代田区", u"千代田"},
                        {u"1000005", u"東京都", u"千代田区", u"丸の内（次のビルを除く）"},
                        {u"0600000", u"北海道", u"札幌市中央区", u"以下に掲載がない場合"},
                        {u"5300001", u"大阪府", u"大阪市北区", u"梅田"}});
    // Until here `temp` is only a name below tempParent; WorkFolders would throw without the
    // folder.
    platform::CreateFolder(temp);
}

VelkoriaCheck::Result VelkoriaCheck::Run(std::vector<std::string> args, const ChildSetup& setup) {
    Result result = Wait(Launch(std::move(args), setup));
    EXPECT_EQ(WorkFolders(), std::vector<std::string>{}) << "the command left its work folder";
    return result;
}

std::string VelkoriaCheck::Book(const std::u16string& text) {
    const std::string path = work / "book.csv";
    WriteBytes(path, text::ToAnsi(text));
    return path;
}

std::vector<std::string> VelkoriaCheck::WorkFolders() const {
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(platform::FilesystemPath(temp))) {
        if (entry.path().filename().string().starts_with("velkoria-check-")) {
            folders.push_back(platform::NativePath(entry.path()));
        }
    }
    return folders;
}

bool VelkoriaCheck::StopWhen(ChildProcess child, const std::function<bool()>& reached) {
    // A run under the sanitizers on a busy machine takes its time.
    if (!WaitUntil([&] { return reached() || Ended(child); }, std::chrono::minutes(2)) ||
        !reached()) {
        return false;
    }
    return Stop(child);
}

bool VelkoriaCheck::StopOnceIndexing(ChildProcess child) {
    return StopWhen(child, [&] {
        for (const std::string& folder : WorkFolders()) {
            // The command works on these folders meanwhile, so a failed look counts as not there
            // yet instead of throwing.
            std::error_code ignored;
            if (!std::filesystem::is_empty(platform::FilesystemPath(folder) / "work", ignored) &&
                !ignored) {
                return true;
            }
        }
        return false;
    });
}

}  // namespace velkoria::test_support
