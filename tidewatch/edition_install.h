#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/folder_lock.h"
#include "tidewatch/update_source.h"

namespace tidewatch {

// Names in the folder of the editions that the checker makes and so may
// clean up (leftovers.h).
inline constexpr char kStagingPrefix[] = ".velkoria-update-";
inline constexpr char kEditionPrefix[] = "velkoria-";
// In a staging folder once its checker holds the lock on it.
inline constexpr char kStagingMark[] = "owned";
// In an installed edition until the hand-off names it: an edition that still
// has it, and whose lock is free, lost its checker on the way.
inline constexpr char kUnfinishedMark[] = ".velkoria-unfinished";

// A new edition unpacked beside the program folder, not yet in its place.
// Until it is installed nothing of the running edition changes, and when
// the object goes, whatever it unpacked goes with it. Its checker holds a
// lock on the folders it makes for as long as it lives.
class UnpackedEdition {
  public:
    // Copies the offered archive, checks its SHA-256, and unpacks it into a
    // fresh folder beside `programFolder` (without a trailing separator).
    // Everything that the install could later meet is tried here, before
    // Velkoria is asked to end: the edition must hold Velkoria's programs
    // ("velkoria" and "launcher"), and in place of the user's files nothing
    // but regular files; the user's files are carried over to it once, which
    // proves that they can be read and that there is room; and a folder for
    // it must be free. Throws CheckFailure telling why.
    static std::unique_ptr<UnpackedEdition> Unpack(const Offer& offer,
                                                   const std::string& programFolder);
    ~UnpackedEdition();
    UnpackedEdition(const UnpackedEdition&) = delete;
    UnpackedEdition& operator=(const UnpackedEdition&) = delete;

    // Carries the user's files over again, as they are now: the options, the
    // checker's settings, and the postal data when the user put it there
    // (it was not put there by an install) or the edition brings none. Then
    // puts the edition into a folder of its own beside the program folder,
    // "velkoria-<edition>" (numbered on when that is taken), and returns
    // that folder's path. It stays marked unfinished. Throws CheckFailure.
    std::string Install();

    // The hand-off names the installed edition: it is finished, and no later
    // check takes it for a leftover. Throws CheckFailure.
    void Finish();

  private:
    struct Carried {
        std::string path;  // under the program folder
        bool data;         // the postal data or the business codes
    };

    UnpackedEdition(std::string programFolder, std::string staging, std::string edition)
        : programFolder_(std::move(programFolder)),
          staging_(std::move(staging)),
          edition_(std::move(edition)) {}

    void CheckUsersPlaces() const;
    void DecideCarriedFiles();
    void CarryOver() const;
    void CheckRoom() const;
    std::string FreeFolder(int& number) const;

    std::string programFolder_;
    // The folder of the unpacking; the edition is its "edition".
    std::string staging_;
    std::unique_ptr<platform::FolderLock> stagingLock_;
    std::string edition_;
    std::string archivePath_;
    std::vector<Carried> carried_;
    // The postal data and the business codes the edition installs: whose
    // stamp each gets, if any, in the order of the program's data files.
    std::vector<std::string> dataStamps_;
    // Held from the install until the hand-off names the edition.
    std::unique_ptr<platform::FolderLock> editionLock_;
    std::string installed_;
};

}  // namespace tidewatch
