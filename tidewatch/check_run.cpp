#include "tidewatch/check_run.h"

#include <memory>
#include <optional>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "platform/own_folder.h"
#include "platform/path_text.h"
#include "platform/program_start.h"
#include "platform/temporary_folder.h"
#include "tidewatch/check_failure.h"
#include "tidewatch/edition_install.h"
#include "tidewatch/failure_text.h"
#include "tidewatch/leftovers.h"
#include "tidewatch/release_signature.h"
#include "tidewatch/small_file.h"

namespace tidewatch {
namespace {

constexpr char kSeparator = platform::kPathSeparator;
constexpr std::size_t kMostKeyBytes = 4096;

void Report(const std::u16string& text) {
    platform::ShowMessageBox({nullptr, text, u"エラー", platform::MessageIcon::Error,
                              platform::MessageButtons::Ok, true});
}

void Inform(const std::u16string& text) {
    platform::ShowMessageBox({nullptr, text, u"情報", platform::MessageIcon::Information,
                              platform::MessageButtons::Ok, true});
}

std::optional<std::string> HandoverFolder() {
    const std::optional<std::string> temporary = platform::TemporaryFolder();
    if (!temporary) {
        return std::nullopt;
    }
    std::string folder = *temporary + kSeparator + "velkoria";
    return platform::IsOwnFolder(folder) ? std::optional(folder) : std::nullopt;
}

// Takes Velkoria's single-instance lock once it has ended, and holds it
// while the edition is installed, so that no copy starts meanwhile.
bool AwaitVelkoriasEnd(platform::InstanceLock& lock) {
    for (int i = 0; i < kMostEndWaits; ++i) {
        if (lock.Take("Velkoria") != platform::InstanceLock::Result::HeldElsewhere) {
            return true;
        }
        platform::Application::WaitForMessages(kEndWaitMilliseconds);
    }
    return false;
}

std::string ReleaseKey(const std::string& checkerFolder) {
    const std::string path = checkerFolder + kSeparator + kReleaseKeyFile;
    if (!platform::PathExists(path)) {
        throw CheckFailure(u"この「Velkoria」には新しい版の署名を確かめる鍵「" +
                           platform::PathText(path) + u"」がないため、更新できません。");
    }
    return ReadSmallFile(path, kMostKeyBytes);
}

struct Check {
    enum class Outcome { NoSource, UpToDate, Declined, Wanted } outcome;
    std::optional<Offer> offer;
};

// The edition the source offers when it is newer and the user wants it.
Check WantedOffer(const std::string& checkerFolder, const Edition& current,
                  const UpdateQuestion& ask) {
    const std::optional<std::string> source =
        ConfiguredSource(checkerFolder + kSeparator + kSettingsFile);
    if (!source) {
        return {Check::Outcome::NoSource, std::nullopt};
    }
    Offer offer = ReadOffer(*source, ReleaseKey(checkerFolder));
    if (offer.edition <= current) {
        return {Check::Outcome::UpToDate, std::nullopt};
    }
    if (!ask(current, offer)) {
        return {Check::Outcome::Declined, std::nullopt};
    }
    return {Check::Outcome::Wanted, std::move(offer)};
}

// Tells the user, when asked from the menu, why there is nothing to do.
void TellNothingToDo(Check::Outcome outcome, const std::string& checkerFolder) {
    if (outcome == Check::Outcome::NoSource) {
        Inform(
            u"更新元が設定されていないため、最新版を確認できません。\n"
            u"更新元のフォルダーを「" +
            platform::PathText(checkerFolder + kSeparator + kSettingsFile) +
            u"」の「source=」で指定してください。");
    } else if (outcome == Check::Outcome::UpToDate) {
        Inform(u"お使いの「Velkoria」は最新版です。");
    }
}

// Installs the edition once Velkoria has ended and hands it over to the
// launcher. Throws whatever it meets.
std::string InstallAndHandOver(UnpackedEdition& edition, const std::string& folder,
                               const std::string& programFolder) {
    const std::string installed = edition.Install();
    // The folder's name byte for byte: our own launcher reads it back.
    platform::WriteFileBytes(folder + kSeparator + "my_app_save_path.dat", installed + "\r\n");
    // The new edition, once it runs, moves the installed program's "current"
    // link from this edition to itself: until then the desktop and bin/
    // start this one.
    platform::WriteFileBytes(folder + kSeparator + "edition_switch.dat",
                             programFolder + "\n" + installed + "\n");
    edition.Finish();
    return installed;
}

// The check and the update once Velkoria has handed the check over through
// `folder`. Reports what fails in its steps; throws what it meets between
// them.
int CheckAndUpdate(const std::string& checkerFolder, const Edition& current,
                   const UpdateQuestion& ask, const std::string& folder) {
    const std::string programFolder = checkerFolder.substr(0, checkerFolder.rfind(kSeparator));
    std::unique_ptr<UnpackedEdition> edition;
    try {
        const bool fromMenu = platform::PathExists(folder + kSeparator + kAskedFromMenuFile);
        RemoveLeftovers(programFolder);
        const Check check = WantedOffer(checkerFolder, current, ask);
        if (!check.offer) {
            // Told while Velkoria still waits, so that no window of its own
            // takes the keyboard from the box.
            if (fromMenu) {
                TellNothingToDo(check.outcome, checkerFolder);
            }
            platform::RemoveOwnFolder(folder);
            return 0;
        }
        edition = UnpackedEdition::Unpack(*check.offer, programFolder);
    } catch (...) {
        edition.reset();
        Report(u"最新版の確認と更新ができませんでした。\n\n" +
               FailureText(std::current_exception()));
        platform::RemoveOwnFolder(folder);
        return 1;
    }

    platform::InstanceLock velkoria;
    const bool asked = platform::CreateOwnFolder(folder + kSeparator + "update");
    if (!asked || !AwaitVelkoriasEnd(velkoria)) {
        platform::RemoveOwnFolder(folder);
        Report(asked ? u"「Velkoria」が終了しないため、更新を中止しました。"
                     : u"「Velkoria」に終了を求められないため、更新を中止しました。");
        return 1;
    }
    std::string installed;
    try {
        installed = InstallAndHandOver(*edition, folder, programFolder);
    } catch (...) {
        edition.reset();
        platform::RemoveOwnFolder(folder);
        Report(u"「Velkoria」を更新できませんでした。これまでの版をもう一度起動してください。\n\n" +
               FailureText(std::current_exception()));
        return 1;
    }
    edition.reset();
    velkoria.Release();
    if (!platform::StartProgram(installed + kSeparator + "launcher")) {
        Report(u"新しい版を「" + platform::PathText(installed) +
               u"」にインストールしましたが、起動できませんでした。そのフォルダーの"
               u"「velkoria」を起動してください。");
        return 1;
    }
    return 0;
}

// Whatever failed outside the steps that report their own failures ends the
// same way: the user is told why, as far as memory allows, and the folder
// goes, so that Velkoria waits no longer.
int GiveUp(const std::optional<std::string>& folder, const std::exception_ptr& failure) noexcept {
    try {
        Report(u"最新版の確認と更新ができませんでした。\n\n" + FailureText(failure));
    } catch (...) {
    }
    try {
        if (folder) {
            platform::RemoveOwnFolder(*folder);
        }
    } catch (...) {
        // Velkoria sees the checker end all the same.
    }
    return 1;
}

}  // namespace

int RunCheck(const std::string& checkerFolder, const Edition& current, const UpdateQuestion& ask) {
    std::optional<std::string> folder;
    try {
        folder = HandoverFolder();
        return folder ? CheckAndUpdate(checkerFolder, current, ask, *folder) : 0;
    } catch (...) {
        return GiveUp(folder, std::current_exception());
    }
}

}  // namespace tidewatch
