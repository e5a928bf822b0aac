#pragma once

#include <string>
#include <string_view>

namespace velkoria::test_support {

// A fresh folder under the system's temporary folder, removed with its
// content when the object goes.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path, without a trailing separator.
    const std::string& Path() const { return path_; }
    // Path() + separator + relative ('/' in `relative` separates folders).
    std::string operator/(std::string_view relative) const;

  private:
    std::string path_;
};

// Creates the file (and its folders) with exactly these bytes.
void WriteBytes(const std::string& path, std::string_view bytes);
std::string ReadBytes(const std::string& path);

}  // namespace velkoria::test_support
