#include "platform/desktop/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/desktop/MoveAside.h"
#include "platform/desktop/SqliteRows.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";

// Runs a pragma and collects its text rows; false (with the message) when it cannot run.
bool pragmaRows(sqlite3* db, const char* sql, std::vector<std::string>& rows, int& code, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        rows.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
        return false;
    }
    code = SQLITE_OK;
    return true;
}

// A default-constructed view has no data pointer, which SQLite would bind as NULL.
void bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data() ? text.data() : "", static_cast<int>(text.size()),
                      SQLITE_STATIC);
}

bool isBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Byte 18 of a database header is the format a writer needs: 1 (rollback journal) or 2 (WAL).
bool newerWriteFormat(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[20] = {};
    if (!in.read(header, sizeof header)) return false;
    return std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16) &&
           static_cast<unsigned char>(header[18]) > 2;
}

}  // namespace

// Only a file that is really damaged may be set aside. A full disk, an I/O error or a folder that
// cannot be written says nothing about the file, which must stay as it is.
SqliteStore::Failure SqliteStore::classify(int code) {
    if (isBusy(code)) return Failure::Busy;
    switch (code & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_NOLFS:
        case SQLITE_PROTOCOL:
            return Failure::Unavailable;
        default:
            return Failure::Damaged;  // corrupt, not a database, or a table of another shape
    }
}

SqliteStore::~SqliteStore() {
    close();
}

void SqliteStore::close() {
    // A batch still open when the store goes is saved rather than dropped.
    if (batchOpen_) {
        batchDepth_ = 1;
        commitBatch();
    }
    for (sqlite3_stmt** statement : {&upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteStore::Failure SqliteStore::connect(const fs::path& file, Access access, std::string& error) {
    file_ = file;
    bool writable = access == Access::Write;
    int code;
    if (access == Access::Immutable) {
        code = openImmutable(file, &db_);
    } else {
        // A reader opens read-write too (never creating): SQLite then tidies its log files away on
        // close instead of leaving them beside the store. It prepares no writing statement.
        int flags = writable                 ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                    : access == Access::Read ? SQLITE_OPEN_READWRITE
                                             : SQLITE_OPEN_READONLY;
        code = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    }
    if (code != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return classify(code);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 1000);
    // A file we may read but not write (permissions) opens read-only: keep its values for this run.
    if (writable && sqlite3_db_readonly(db_, "main") == 1) writable = false;
    // A header claiming a newer file format than SQLite can write makes every write fail for good:
    // that file is not ours to keep, unlike one we only cannot write now.
    if (writable && newerWriteFormat(file)) {
        error = "the file says it is of a newer format than can be written";
        return Failure::Damaged;
    }

    std::vector<std::string> rows;
    // The full check, not quick_check: a damaged key index passes the quick one, and every later
    // write then fails while the player believes the game is saving. The store is a few pages.
    if (!pragmaRows(db_, "PRAGMA integrity_check", rows, code, error)) return classify(code);
    if (rows.size() != 1 || rows[0] != "ok") {
        error = "integrity check: " + (rows.empty() ? std::string("no answer") : rows[0]);
        return Failure::Damaged;
    }

    if (writable) {
        rows.clear();
        if (!pragmaRows(db_, "PRAGMA journal_mode=WAL", rows, code, error)) return classify(code);
        if (rows.empty() || rows[0] != "wal") {
            engine::logWarning("Saved state ", file.string(), " is not in WAL mode (",
                               rows.empty() ? "" : rows[0], ")");
        }
        // FULL syncs the log on every commit: a value the game was told is saved survives a crash
        // or a power cut.
        rows.clear();
        if (!pragmaRows(db_, "PRAGMA synchronous=FULL", rows, code, error) ||
            sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            if (error.empty()) error = sqlite3_errmsg(db_);
            return classify(sqlite3_extended_errcode(db_));
        }
        const char* statements[] = {
            // One statement over two lines.
            ("INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"),
            "DELETE FROM prefs WHERE key = ?1",
            "DELETE FROM prefs",
        };
        sqlite3_stmt** targets[] = {&upsert_, &erase_, &eraseAll_};
        for (int i = 0; i < 3; ++i) {
            if (sqlite3_prepare_v3(db_, statements[i], -1, SQLITE_PREPARE_PERSISTENT, targets[i], nullptr) !=
                SQLITE_OK) {
                error = sqlite3_errmsg(db_);
                return classify(sqlite3_extended_errcode(db_));
            }
        }
        if (Failure probe = probeWrite(error); probe != Failure::None) return probe;
    }

    if (!load(error)) return classify(sqlite3_extended_errcode(db_));
    return Failure::None;
}

// A file can pass the integrity check and still refuse or undo writes (a table of another shape,
// a trigger): one write, read back and rolled back, finds that while the file can still be set
// aside, instead of every save of the run failing.
SqliteStore::Failure SqliteStore::probeWrite(std::string& error) {
    constexpr std::string_view key = "\x01pinfish-write-check";
    if (sqlite3_exec(db_, "SAVEPOINT write_check", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return classify(sqlite3_extended_errcode(db_));
    }
    sqlite3_stmt* read = nullptr;
    int code =
        sqlite3_prepare_v2(db_, "SELECT kind, typeof(value) FROM prefs WHERE key = ?1", -1, &read, nullptr);
    bool ok = code == SQLITE_OK;
    // Each kind once, as the game writes all three.
    const struct {
        const char* kind;
        const char* type;
    } kinds[] = {{"int", "integer"}, {"float", "real"}, {"string", "text"}};
    for (const auto& k : kinds) {
        if (!ok) break;
        bindText(upsert_, 1, key);
        sqlite3_bind_text(upsert_, 2, k.kind, -1, SQLITE_STATIC);
        if (k.type == std::string_view("integer"))
            sqlite3_bind_int(upsert_, 3, 7);
        else if (k.type == std::string_view("real"))
            sqlite3_bind_double(upsert_, 3, 0.5);
        else
            sqlite3_bind_text(upsert_, 3, "check", -1, SQLITE_STATIC);
        code = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        ok = code == SQLITE_DONE;
        if (!ok) break;
        bindText(read, 1, key);
        code = sqlite3_step(read);
        auto text = [&](int column) {
            const unsigned char* t = code == SQLITE_ROW ? sqlite3_column_text(read, column) : nullptr;
            return std::string(t ? reinterpret_cast<const char*>(t) : "");
        };
        ok = text(0) == k.kind && text(1) == k.type;
        sqlite3_reset(read);
        if (!ok && code != SQLITE_ROW && code != SQLITE_DONE) break;
        if (!ok) code = SQLITE_OK;
    }
    sqlite3_finalize(read);
    if (!ok) {
        error = std::string("a test write does not read back");
        if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
            error += std::string(": ") + sqlite3_errmsg(db_);
    }
    sqlite3_exec(db_, "ROLLBACK TO write_check", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "RELEASE write_check", nullptr, nullptr, nullptr);
    if (ok) return Failure::None;
    // A write that ran but did not read back is a file of another shape; one that failed says why.
    return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE ? Failure::Damaged : classify(code);
}

bool SqliteStore::load(std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        if (auto row = storedRow(statement)) {
            cache_.set(row->key, std::move(row->value));
            continue;
        }
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const char* kind = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (key)
            engine::logWarning("Saved key '", key, "' has an unreadable value (kind '", kind ? kind : "",
                               "'); ignored");
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// Every entry in one transaction, into the file and the cache; false (nothing written) on refusal.
bool SqliteStore::writeAll(const std::vector<StoredEntry>& entries) {
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const StoredEntry& entry : entries) {
        if (!ok) break;
        bindValue(entry.key, entry.value);
        ok = run(upsert_, "save", entry.key);
    }
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    for (const StoredEntry& entry : entries) cache_.set(entry.key, entry.value);
    return true;
}

bool SqliteStore::run(sqlite3_stmt* statement, std::string_view what, std::string_view key) {
    if (!statement) {
        if (!warnedReadOnly_) {
            engine::logError("Saved state ", file_.string(), " is read-only; '", key,
                             "' is kept for this run only");
            warnedReadOnly_ = true;
        }
        return false;
    }
    int code = sqlite3_step(statement);
    bool ok = code == SQLITE_DONE;
    if (!ok) engine::logError("Cannot ", what, " saved key '", key, "': ", sqlite3_errmsg(db_));
    if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB) damaged_ = true;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

void SqliteStore::bindValue(std::string_view key, const StoredValue& value) {
    bindText(upsert_, 1, key);
    sqlite3_bind_text(upsert_, 2, kindName(kindOf(value)), -1, SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        bindText(upsert_, 3, std::get<std::string>(value));
    }
}

// A write found the file damaged in a way the checks at open did not see. Every value of this run
// is in the cache, so the file is set aside and a fresh one is written from it in one transaction:
// nothing the game was told is saved gets lost.
void SqliteStore::rescueIfDamaged() {
    if (!damaged_ || batchDepth_ > 0) return;
    damaged_ = false;
    const fs::path file = file_;
    close();
    fs::path target;
    std::string error;
    if (!moveAside(file, target, error)) {
        engine::logError("Saved state ", file.string(), " is damaged and cannot be moved aside (", error,
                         "); changes made in this run will not be kept");
        return;
    }
    MemoryStore values = std::move(cache_);
    cache_ = MemoryStore();
    if (connect(file, Access::Write, error) != Failure::None) {
        engine::logError("Saved state ", file.string(), " is damaged; moved it to ", target.string(),
                         " but cannot make a fresh one: ", error);
        close();
        cache_ = std::move(values);
        return;
    }
    const bool ok = writeAll(values.keys());
    cache_ = std::move(values);
    lastKept_ = ok;  // the write that found the damage is in the fresh file with the rest
    if (ok)
        engine::logError("Saved state ", file.string(), " was damaged; moved it to ", target.string(),
                         " and saved this run's ", cache_.keys().size(), " keys in a fresh one");
    else
        engine::logError("Saved state ", file.string(),
                         " was damaged; the fresh one refused the keys: ", sqlite3_errmsg(db_));
}

void SqliteStore::write(std::string_view key, StoredValue value) {
    if (upsert_) bindValue(key, value);
    noteKept(run(upsert_, "save", key));
    // The value is this run's truth even when the disk refused it.
    cache_.set(key, std::move(value));
    rescueIfDamaged();
}

void SqliteStore::deleteKey(std::string_view key) {
    if (erase_) bindText(erase_, 1, key);
    noteKept(run(erase_, "delete", key));
    cache_.deleteKey(key);
    rescueIfDamaged();
}

void SqliteStore::noteKept(bool ran) {
    lastKept_ = ran;
    if (batchDepth_ > 0) batchKept_ = batchKept_ && ran;
}

void SqliteStore::beginBatch() {
    if (batchDepth_ == 0) batchKept_ = upsert_ != nullptr;
    if (batchDepth_++ > 0 || !upsert_) return;
    batchOpen_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!batchOpen_)
        engine::logError("Cannot begin a batch of saved keys: ", sqlite3_errmsg(db_),
                         "; its writes are saved one by one");
}

void SqliteStore::commitBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    // Without a transaction the batch's writes went one by one; it is kept when each of them was.
    lastKept_ = batchKept_;
    if (!batchOpen_) return;
    batchOpen_ = false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    lastKept_ = false;
    // The values stay this run's truth in the cache, as for any refused write.
    engine::logError("Cannot save a batch of saved keys: ", sqlite3_errmsg(db_));
    const int code = sqlite3_extended_errcode(db_) & 0xff;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) damaged_ = true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    rescueIfDamaged();
}

void SqliteStore::deleteAll() {
    noteKept(run(eraseAll_, "delete", "*"));
    cache_.deleteAll();
    rescueIfDamaged();
}

}  // namespace platform
