/*
 * Guards the record of the output file with one mutex, which whoever acts on an interrupt takes
 * too, so that making, giving up or finishing a file never overlaps with the removal.
 */
#include "platform/private_work_folder.h"

#include "platform/files.h"
#include "platform/work_folder_state.h"

namespace platform {

WorkFolderState& SharedWorkFolderState() {
    static WorkFolderState state;
    return state;
}

const std::string& PrivateWorkFolder::Path() const { return SharedWorkFolderState().folder; }

std::unique_ptr<NewFile> PrivateWorkFolder::CreateOutputFile(const std::string& path) {
    WorkFolderState& state = SharedWorkFolderState();
    std::lock_guard<std::mutex> lock(state.writing);
    std::unique_ptr<NewFile> file = NewFile::Create(path);
    // A failed creation leaves the recorded name as it was.
    if (file) {
        state.output = path;
    }
    return file;
}

void PrivateWorkFolder::DiscardOutputFile(std::unique_ptr<NewFile> file) {
    WorkFolderState& state = SharedWorkFolderState();
    std::lock_guard<std::mutex> lock(state.writing);
    file.reset();
    state.output.clear();
}

void PrivateWorkFolder::Finish(const std::function<void()>& finish) {
    // `finish` must not call CreateOutputFile or DiscardOutputFile: the mutex is not recursive.
    std::lock_guard<std::mutex> lock(SharedWorkFolderState().writing);
    finish();
}

}  // namespace platform
