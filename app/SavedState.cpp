/*
 * Opens the log file before the store, so that messages from opening the store can reach it, and
 * closes them in the opposite order.
 */
#include "SavedState.h"

#include <unistd.h>

#include "SaveLog.h"
#include "engine/core/Log.h"
#include "platform/DataFolder.h"
#include "platform/desktop/SqliteStore.h"

namespace app {

SavedState::SavedState(const std::string& dataDirOption, bool logSaves)
    : folder_(platform::DataFolder::resolve(dataDirOption)) {
    if (!engine::Log::openFile(folder_))
        engine::logWarning("cannot write the log file in ", folder_.string(), "; logging to stderr only");
    store_ = platform::SqliteStore::openOrMemory(folder_);
    if (logSaves) saveLog_ = std::make_unique<SaveLog>(*store_, STDOUT_FILENO);
}

bool SavedState::keepsProgress() const {
    // The cast gives null for the memory store, which keeps nothing after the run.
    const auto* file = dynamic_cast<const platform::SqliteStore*>(store_.get());
    return file && !file->readOnly();
}

SavedState::~SavedState() {
    // The save log holds a reference to the store, so it goes first.
    saveLog_.reset();
    store_.reset();
    engine::Log::closeFile();
}

}  // namespace app
