#pragma once

#include <string>

namespace velkoria {

// Opens one document with the program the desktop associates with it.
class VariousFilesOpen {
  public:
    // The document: a path, or an address that begins "http://". Any
    // length the system takes is held.
    void SetPath(std::string path) { path_ = std::move(path); }

    // Hands the document to the desktop, with its folder as the working
    // folder; an address goes as it is. An empty path, and one with fewer
    // than two parts, fail without asking. False when the desktop refused.
    bool Open() const;

  private:
    std::string path_;
};

}  // namespace velkoria
