#pragma once

#include <memory>
#include <string>

#include "tidewatch/update_source.h"

namespace tidewatch {

// A new edition unpacked beside the program folder, not yet in its place.
// Until it is installed nothing of the running edition changes, and when
// the object goes, whatever it unpacked goes with it.
class UnpackedEdition {
  public:
    // Copies the offered archive, checks its SHA-256, and unpacks it into a
    // fresh folder beside `programFolder` (ANSI, without a trailing
    // separator). Throws CheckFailure when the checksum differs, the archive
    // cannot be unpacked safely, or it holds no edition of Velkoria (its
    // programs "velkoria" and "launcher").
    static std::unique_ptr<UnpackedEdition> Unpack(const Offer& offer,
                                                   const std::string& programFolder);
    ~UnpackedEdition();
    UnpackedEdition(const UnpackedEdition&) = delete;
    UnpackedEdition& operator=(const UnpackedEdition&) = delete;

    // Puts the edition into a folder of its own beside the program folder,
    // "velkoria-<edition>" (numbered on when that is taken), and carries the
    // user's files over from the program folder: the options, the checker's
    // settings, and the postal data when the edition brings none. Returns
    // the new folder's path. Throws CheckFailure.
    std::string Install();

  private:
    UnpackedEdition(std::string programFolder, std::string staging, std::string edition)
        : programFolder_(std::move(programFolder)),
          staging_(std::move(staging)),
          edition_(std::move(edition)) {}

    std::string programFolder_;
    // The folder of the unpacking, native; the edition is its "edition".
    std::string staging_;
    std::string edition_;
};

}  // namespace tidewatch
