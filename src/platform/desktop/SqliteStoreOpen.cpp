// How a store file is opened: made, read when it cannot be written, or replaced when damaged.
#include <sqlite3.h>

#include <system_error>

#include "engine/core/Log.h"
#include "platform/LogText.h"
#include "platform/desktop/MoveAside.h"
#include "platform/desktop/SqliteRows.h"
#include "platform/desktop/SqliteStore.h"

namespace fs = std::filesystem;

namespace platform {

// Returns a store that may be read-only, or null. The failures are told apart in a fixed order: a
// locked file first, then a file that never existed, and only then the two cases that need an old
// file to read or salvage.
std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        engine::logError(LogText::cannotCreateDataFolder, folder.string(), ": ", ec.message());
        return nullptr;
    }
    fs::path file = folder / kFileName;
    // Has to be read before connect(), which makes the file in Write mode. symlink_status looks at
    // the link itself, so a link with a missing target counts as existing.
    bool existed = fs::exists(fs::symlink_status(file, ec));

    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    std::string error;
    Failure failure = store->connect(file, Access::Write, error);
    if (failure == Failure::None) {
        if (store->readOnly()) {
            engine::logError("Saved state ", file.string(),
                             " cannot be written; changes made in this run will not be kept");
        }
        return store;
    }
    // Gives up the handle before another store opens the same path or the file is moved; this
    // object itself lives on until the function returns.
    store->close();
    if (failure == Failure::Busy) {
        // Another process holds the file; it is not ours to replace.
        engine::logError("Saved state ", file.string(), " is locked by another process: ", error);
        return nullptr;
    }
    if (!existed) {
        engine::logError("Cannot create saved state ", file.string(), ": ", error);
        return nullptr;
    }
    if (failure == Failure::Unavailable) return openUnwritable(file, error);
    return replaceDamaged(file, error);
}

// The file is there but cannot be written now (a full disk, a read-only folder, an I/O error):
// it stays untouched, and this run plays from what it holds.
std::unique_ptr<SqliteStore> SqliteStore::openUnwritable(const fs::path& file, const std::string& why) {
    std::string error;
    // ReadOnly comes first and may use side files; Immutable needs none, so it can still work
    // where the folder takes no new files.
    for (Access access : {Access::ReadOnly, Access::Immutable}) {
        std::unique_ptr<SqliteStore> store(new SqliteStore());
        error.clear();
        Failure failure = store->connect(file, access, error);
        if (failure == Failure::None) {
            engine::logError("Saved state ", file.string(), " cannot be written (", why,
                             "); playing from what it holds, and changes made in this run will not be kept");
            return store;
        }
        store->close();
        // Damage found while reading ends the attempts, since the other access mode would meet the
        // same bad file.
        if (failure == Failure::Damaged) return replaceDamaged(file, error);
    }
    engine::logError("Saved state ", file.string(), " cannot be read (", why, "; ", error,
                     "); it is left as it is");
    return nullptr;
}

// A damaged file goes aside, and a fresh one starts with every row that could still be read.
std::unique_ptr<SqliteStore> SqliteStore::replaceDamaged(const fs::path& file, const std::string& why) {
    // Salvage reads the file at its original path, so it must finish before the move; the rows
    // then wait in memory.
    const SalvagedRows salvaged = salvageRows(file);
    fs::path target;
    std::string moveError;
    if (!moveAside(file, target, moveError)) {
        engine::logError("Saved state ", file.string(), " is unusable (", why,
                         ") and cannot be moved aside: ", moveError);
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    std::string error;
    if (store->connect(file, Access::Write, error) != Failure::None) {
        engine::logError("Cannot create saved state ", file.string(), ": ", error);
        return nullptr;
    }
    if (salvaged.entries.empty()) {
        engine::logError("Saved state ", file.string(), " is unusable (", why, "); moved it to ",
                         target.string(), " and starting from defaults");
        return store;
    }
    // A refused write still returns the new store, without the old values; the message names where
    // the old file went.
    if (!store->writeAll(salvaged.entries)) {
        engine::logError("Saved state ", file.string(), " is unusable (", why, "); moved it to ",
                         target.string(), " but the fresh one refused its ", salvaged.entries.size(),
                         " readable values: ", sqlite3_errmsg(store->db_));
        return store;
    }
    // The "(all of them)" note needs both a complete scan and no unreadable row.
    engine::logError("Saved state ", file.string(), " is unusable (", why, "); moved it to ", target.string(),
                     " and saved the ", salvaged.entries.size(), " values still readable in a fresh one",
                     salvaged.complete && salvaged.unreadable == 0 ? " (all of them)" : "");
    return store;
}

// Never returns null, so callers need no check; values in the memory store end with the run.
std::unique_ptr<KeyValueStore> SqliteStore::openOrMemory(const fs::path& folder) {
    if (auto store = open(folder)) return store;
    engine::logError(LogText::savedStateInMemory);
    return std::make_unique<MemoryStore>();
}

std::unique_ptr<SqliteStore> SqliteStore::openReadOnly(const fs::path& file, std::string& error) {
    std::error_code ec;
    // Checked first so that a missing file gives a clear message; the error_code overload reports
    // a failed lookup as false instead of throwing.
    if (!fs::is_regular_file(file, ec)) {
        error = "no saved state at " + file.string();
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    if (store->connect(file, Access::Read, error) != Failure::None) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    return store;
}

}  // namespace platform
