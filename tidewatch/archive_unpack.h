#pragma once

#include <string>

namespace tidewatch {

// Unpacks an archive (tar, optionally compressed, or zip) into an existing
// empty folder. Only folders and plain files are taken, with no more access
// than read, write and execute for their owner and read and execute for
// others; an entry with an absolute path, a ".." part, or of any other kind
// (a link, a device) refuses the whole archive, so that nothing lands
// outside the folder. Throws CheckFailure that tells why.
void UnpackArchive(const std::string& archivePath, const std::string& folder);

}  // namespace tidewatch
