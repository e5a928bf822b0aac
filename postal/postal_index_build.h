#pragma once

#include <string>

#include "input/text_list.h"

namespace velkoria {

// Builds the postal index from `appFolder`/data/KEN_ALL.CSV: one work file
// per prefecture in `workFolder`, and the range entry of each prefecture
// group ("lowest,highest,prefecture") in reference order. A failed build is
// reported, asks the application to end, and still gives the entries made
// so far, the group in progress last.
TextList BuildPostalIndex(const std::string& appFolder, const std::string& workFolder);

}  // namespace velkoria
