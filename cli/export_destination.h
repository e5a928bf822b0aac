#pragma once

#include <memory>
#include <string_view>

#include "cli/check_options.h"
#include "platform/files.h"
#include "platform/held_output.h"
#include "platform/private_work_folder.h"
#include "run/export_encoding.h"

namespace velkoria {

// Where the export goes as it is made: a file created at the start, written
// as the rows come and removed again unless the run completes, or standard
// output, which gets nothing until then, because a failed run writes nothing;
// meanwhile the rows wait in the work folder once they outgrow a few
// megabytes of memory.
class ExportDestination {
  public:
    ExportDestination(const CheckOptions& options, platform::PrivateWorkFolder& workFolder);
    // A run that ends early gives its output file up.
    ~ExportDestination();
    ExportDestination(const ExportDestination&) = delete;
    ExportDestination& operator=(const ExportDestination&) = delete;

    // False when something took the output file's name first.
    bool Ready(const CheckOptions& options) const { return !options.outputPath || file_; }

    void Write(std::string_view piece) { encoded_.Write(piece); }

    // The export is complete: the file is kept, or standard output gets it.
    // False when standard output cannot take it.
    bool Complete();

  private:
    void WriteEncoded(std::string_view bytes);

    platform::PrivateWorkFolder& workFolder_;
    std::unique_ptr<platform::NewFile> file_;
    bool kept_ = false;
    platform::HeldOutput held_;
    EncodedExport encoded_;
};

}  // namespace velkoria
