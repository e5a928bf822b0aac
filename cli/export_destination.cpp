/*
 * Encodes the export and routes its bytes to a new output file or, without --output, into held_
 * until Complete writes them to standard output.
 */
#include "cli/export_destination.h"

#include <cstdio>
#include <utility>

namespace velkoria {

ExportDestination::ExportDestination(const CheckOptions& options,
                                     platform::PrivateWorkFolder& workFolder)
    : workFolder_(workFolder),
      held_(workFolder.Path()),
      encoded_(options.encoding, [this](std::string_view bytes) { WriteEncoded(bytes); }) {
    if (options.outputPath) {
        file_ = workFolder_.CreateOutputFile(*options.outputPath);
    }
}

ExportDestination::~ExportDestination() {
    // Only Complete sets kept_, so an early return or an exception in the run ends here with the
    // file discarded.
    if (file_ && !kept_) {
        workFolder_.DiscardOutputFile(std::move(file_));
    }
}

bool ExportDestination::Complete() {
    if (file_) {
        workFolder_.Finish([&] { file_->Keep(); });
        kept_ = true;
        return true;
    }
    return held_.WriteTo(stdout);
}

void ExportDestination::WriteEncoded(std::string_view bytes) {
    if (file_) {
        file_->Write(bytes);
    } else {
        held_.Add(bytes);
    }
}

}  // namespace velkoria
