#pragma once

#include "cli/check_options.h"

namespace velkoria {

// Diagnoses the address book as the windows would and writes the export of
// the chosen rows; messages go to standard error. Returns the exit status:
// 0 when the run completed, 1 when the book, the reference data, the run or
// the output failed, 2 for a column the book does not have.
int RunCheckCommand(const CheckOptions& options);

}  // namespace velkoria
