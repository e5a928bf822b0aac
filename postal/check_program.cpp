/*
 * Ties the work folder to the life of the object: the constructor calls BuildIndex, the destructor
 * removes the folder, by default "work" inside the program folder.
 */
#include "postal/check_program.h"

#include <utility>

#include "platform/files.h"

namespace velkoria {

CheckProgram::CheckProgram(std::string appFolder)
    : CheckProgram(appFolder, appFolder + platform::kPathSeparator + "work") {}

CheckProgram::CheckProgram(std::string appFolder, std::string workFolder)
    : AppFolder(std::move(appFolder)), WorkFolder(std::move(workFolder)) {
    BuildIndex();
}

CheckProgram::~CheckProgram() { platform::RemoveFolder(WorkFolder); }

}  // namespace velkoria
