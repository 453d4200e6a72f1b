#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/KeyValueStore.h"

namespace app {

// The data folder of one run: the log file in it and the saved keys (its SQLite store, or one in
// memory when the folder cannot hold a file), which the desktop platform installs as the game's
// store. With `logSaves` every write is reported on stdout once it is acknowledged (--log-saves).
class SavedState {
  public:
    SavedState(const std::string& dataDirOption, bool logSaves);
    ~SavedState();
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // The store Prefs writes to (through the save log when it is on).
    platform::KeyValueStore& store() { return saveLog_ ? *saveLog_ : *store_; }
    // False when this run's changes stay in memory (no file, or one that cannot be written now).
    bool keepsProgress() const;

  private:
    std::filesystem::path folder_;
    std::unique_ptr<platform::KeyValueStore> store_;
    std::unique_ptr<platform::KeyValueStore> saveLog_;
};

}  // namespace app
