#pragma once

#include <filesystem>

namespace window_pictures {

// A home folder of nobody's with a desktop "デスクトップ" in it, made the home
// of this process together with a Japanese locale, so that the pictures
// show neither the build's folders nor the user's name nor English dates.
// Where the system lets a process have a view of the file system of its
// own, the home is /home/user on an empty /home that only this process
// sees; elsewhere it is "ホーム" in a new folder of the temporary folder.
// Made before the application object, which reads the locale once, and
// before any thread; what it made on disk goes with it.
class ScratchHome {
  public:
    ScratchHome();
    ~ScratchHome();
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    std::filesystem::path Desktop() const { return home_ / "デスクトップ"; }

  private:
    std::filesystem::path folder_;  // empty when nothing is to be removed
    std::filesystem::path home_;
};

}  // namespace window_pictures
