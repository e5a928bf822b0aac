#include "tidewatch/check_run.h"

#include <optional>

#include "platform/application.h"
#include "platform/files.h"
#include "platform/instance_lock.h"
#include "platform/message_box.h"
#include "platform/own_folder.h"
#include "platform/path_text.h"
#include "platform/program_start.h"
#include "platform/temporary_folder.h"
#include "tidewatch/edition_install.h"
#include "tidewatch/update_source.h"

namespace tidewatch {
namespace {

constexpr char kSeparator = platform::kPathSeparator;

void Report(const std::u16string& text) {
    platform::ShowMessageBox({nullptr, text, u"エラー", platform::MessageIcon::Error,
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

// The edition the source offers when it is newer and the user wants it.
std::optional<Offer> WantedOffer(const std::string& checkerFolder, const Edition& current,
                                 const UpdateQuestion& ask) {
    const std::optional<std::string> source =
        ConfiguredSource(checkerFolder + kSeparator + kSettingsFile);
    if (!source) {
        return std::nullopt;
    }
    Offer offer = ReadOffer(*source);
    if (offer.edition <= current || !ask(current, offer.edition)) {
        return std::nullopt;
    }
    return offer;
}

}  // namespace

int RunCheck(const std::string& checkerFolder, const Edition& current, const UpdateQuestion& ask) {
    const std::optional<std::string> folder = HandoverFolder();
    if (!folder) {
        return 0;
    }
    const std::string programFolder = checkerFolder.substr(0, checkerFolder.rfind(kSeparator));
    std::unique_ptr<UnpackedEdition> edition;
    try {
        const std::optional<Offer> offer = WantedOffer(checkerFolder, current, ask);
        if (!offer) {
            platform::RemoveOwnFolder(*folder);
            return 0;
        }
        edition = UnpackedEdition::Unpack(*offer, programFolder);
    } catch (const platform::Exception& failure) {
        // Velkoria goes on before the user reads why.
        platform::RemoveOwnFolder(*folder);
        Report(u"最新版の確認と更新ができませんでした。\n\n" + failure.Message());
        return 1;
    }

    platform::InstanceLock velkoria;
    const bool asked = platform::CreateOwnFolder(*folder + kSeparator + "update");
    if (!asked || !AwaitVelkoriasEnd(velkoria)) {
        platform::RemoveOwnFolder(*folder);
        Report(asked ? u"「Velkoria」が終了しないため、更新を中止しました。"
                     : u"「Velkoria」に終了を求められないため、更新を中止しました。");
        return 1;
    }
    std::string installed;
    try {
        installed = edition->Install();
        // The folder's name byte for byte: our own launcher reads it back.
        platform::WriteFileBytes(*folder + kSeparator + "my_app_save_path.dat", installed + "\r\n");
        // The new edition, once it runs, moves the installed program's
        // "current" link from this edition to itself: until then the desktop
        // and bin/ start this one.
        platform::WriteFileBytes(*folder + kSeparator + "edition_switch.dat",
                                 programFolder + "\n" + installed + "\n");
    } catch (const platform::Exception& failure) {
        platform::RemoveOwnFolder(*folder);
        Report(u"「Velkoria」を更新できませんでした。これまでの版をもう一度起動してください。\n\n" +
               failure.Message());
        return 1;
    }
    velkoria.Release();
    if (!platform::StartProgram(installed + kSeparator + "launcher")) {
        Report(u"新しい版を「" + platform::PathText(installed) +
               u"」にインストールしましたが、起動できませんでした。そのフォルダーの"
               u"「velkoria」を起動してください。");
        return 1;
    }
    return 0;
}

}  // namespace tidewatch
