#include "platform/desktop/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/LogText.h"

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

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

// Moves a damaged store and its journal files out of the way, keeping them for inspection. A stale
// write-ahead log must not stay beside the fresh file, or SQLite would replay it into the new store.
bool moveAside(const fs::path& file, fs::path& target, std::string& error) {
    std::error_code ec;
    std::string base = file.string() + ".corrupt-" + timestamp();
    target = base;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* journal : {"-wal", "-journal"}) {
        fs::path side = withSuffix(file, journal);
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, withSuffix(target, journal), ec);
        if (!ec) continue;
        fs::remove(side, ec);
        if (ec) {
            error = "cannot move or remove " + side.string() + ": " + ec.message();
            return false;
        }
    }
    fs::remove(withSuffix(file, "-shm"), ec);
    return true;
}

}  // namespace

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

SqliteStore::Failure SqliteStore::connect(const fs::path& file, bool writable, std::string& error) {
    file_ = file;
    // A reader opens read-write too (never creating): SQLite then tidies its log files away on close
    // instead of leaving them beside the store. It prepares no writing statement.
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE;
    int code = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return isBusy(code) ? Failure::Busy : Failure::Damaged;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 1000);
    // A file we may read but not write (permissions) opens read-only: keep its values for this run.
    if (writable && sqlite3_db_readonly(db_, "main") == 1) writable = false;

    std::vector<std::string> rows;
    // The full check, not quick_check: a damaged key index passes the quick one, and every later
    // write then fails while the player believes the game is saving. The store is a few pages.
    if (!pragmaRows(db_, "PRAGMA integrity_check", rows, code, error)) {
        return isBusy(code) ? Failure::Busy : Failure::Damaged;
    }
    if (rows.size() != 1 || rows[0] != "ok") {
        error = "integrity check: " + (rows.empty() ? std::string("no answer") : rows[0]);
        return Failure::Damaged;
    }

    if (writable) {
        rows.clear();
        if (!pragmaRows(db_, "PRAGMA journal_mode=WAL", rows, code, error)) {
            return isBusy(code) ? Failure::Busy : Failure::Damaged;
        }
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
            return isBusy(sqlite3_extended_errcode(db_)) ? Failure::Busy : Failure::Damaged;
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
                return Failure::Damaged;
            }
        }
        if (Failure probe = probeWrite(error); probe != Failure::None) return probe;
    }

    if (!load(error)) return isBusy(sqlite3_extended_errcode(db_)) ? Failure::Busy : Failure::Damaged;
    return Failure::None;
}

// A file can pass the integrity check and still refuse or undo writes (a table of another shape,
// a trigger): one write, read back and rolled back, finds that while the file can still be set
// aside, instead of every save of the run failing.
SqliteStore::Failure SqliteStore::probeWrite(std::string& error) {
    constexpr std::string_view key = "\x01pinfish-write-check";
    if (sqlite3_exec(db_, "SAVEPOINT write_check", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return isBusy(sqlite3_extended_errcode(db_)) ? Failure::Busy : Failure::Damaged;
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
    return isBusy(code) ? Failure::Busy : Failure::Damaged;
}

bool SqliteStore::load(std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    int code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (!keyText) continue;
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        const char* kindText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        std::string_view kind = kindText ? kindText : "";
        int type = sqlite3_column_type(statement, 2);
        if (kind == "int" && type == SQLITE_INTEGER) {
            sqlite3_int64 v = sqlite3_column_int64(statement, 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                cache_.set(key, static_cast<int>(v));
                continue;
            }
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            cache_.set(key, static_cast<float>(sqlite3_column_double(statement, 2)));
            continue;
        } else if (kind == "float" && type == SQLITE_NULL) {
            // SQLite stores a NaN as NULL.
            cache_.set(key, std::numeric_limits<float>::quiet_NaN());
            continue;
        } else if (kind == "string" && type == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            cache_.set(key, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 2))));
            continue;
        }
        engine::logWarning("Saved key '", key, "' has an unreadable value (kind '", kind, "'); ignored");
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

std::unique_ptr<SqliteStore> SqliteStore::open(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        engine::logError(LogText::cannotCreateDataFolder, folder.string(), ": ", ec.message());
        return nullptr;
    }
    fs::path file = folder / kFileName;
    bool existed = fs::exists(fs::symlink_status(file, ec));

    std::unique_ptr<SqliteStore> store(new SqliteStore());
    std::string error;
    Failure failure = store->connect(file, true, error);
    if (failure == Failure::None) {
        if (store->readOnly()) {
            engine::logError("Saved state ", file.string(),
                             " cannot be written; changes made in this run will not be kept");
        }
        return store;
    }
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

    fs::path target;
    std::string moveError;
    if (!moveAside(file, target, moveError)) {
        engine::logError("Saved state ", file.string(), " is unusable (", error,
                         ") and cannot be moved aside: ", moveError);
        return nullptr;
    }
    engine::logError("Saved state ", file.string(), " is unusable (", error, "); moved it to ",
                     target.string(), " and starting from defaults");

    store.reset(new SqliteStore());
    error.clear();
    if (store->connect(file, true, error) != Failure::None) {
        engine::logError("Cannot create saved state ", file.string(), ": ", error);
        return nullptr;
    }
    return store;
}

std::unique_ptr<KeyValueStore> SqliteStore::openOrMemory(const fs::path& folder) {
    if (auto store = open(folder)) return store;
    engine::logError(LogText::savedStateInMemory);
    return std::make_unique<MemoryStore>();
}

std::unique_ptr<SqliteStore> SqliteStore::openReadOnly(const fs::path& file, std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        error = "no saved state at " + file.string();
        return nullptr;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore());
    if (store->connect(file, false, error) != Failure::None) {
        error = file.string() + ": " + error;
        return nullptr;
    }
    return store;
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
    if (connect(file, true, error) != Failure::None) {
        engine::logError("Saved state ", file.string(), " is damaged; moved it to ", target.string(),
                         " but cannot make a fresh one: ", error);
        close();
        cache_ = std::move(values);
        return;
    }
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const StoredEntry& entry : values.keys()) {
        if (!ok) break;
        bindValue(entry.key, entry.value);
        ok = run(upsert_, "save", entry.key);
    }
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    cache_ = std::move(values);
    if (ok)
        engine::logError("Saved state ", file.string(), " was damaged; moved it to ", target.string(),
                         " and saved this run's ", cache_.keys().size(), " keys in a fresh one");
    else
        engine::logError("Saved state ", file.string(),
                         " was damaged; the fresh one refused the keys: ", sqlite3_errmsg(db_));
}

void SqliteStore::write(std::string_view key, StoredValue value) {
    if (upsert_) bindValue(key, value);
    run(upsert_, "save", key);
    // The value is this run's truth even when the disk refused it.
    cache_.set(key, std::move(value));
    rescueIfDamaged();
}

void SqliteStore::deleteKey(std::string_view key) {
    if (erase_) bindText(erase_, 1, key);
    run(erase_, "delete", key);
    cache_.deleteKey(key);
    rescueIfDamaged();
}

void SqliteStore::beginBatch() {
    if (batchDepth_++ > 0 || !upsert_) return;
    batchOpen_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!batchOpen_)
        engine::logError("Cannot begin a batch of saved keys: ", sqlite3_errmsg(db_),
                         "; its writes are saved one by one");
}

void SqliteStore::commitBatch() {
    if (batchDepth_ == 0 || --batchDepth_ > 0 || !batchOpen_) return;
    batchOpen_ = false;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return;
    // The values stay this run's truth in the cache, as for any refused write.
    engine::logError("Cannot save a batch of saved keys: ", sqlite3_errmsg(db_));
    const int code = sqlite3_extended_errcode(db_) & 0xff;
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) damaged_ = true;
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    rescueIfDamaged();
}

void SqliteStore::deleteAll() {
    run(eraseAll_, "delete", "*");
    cache_.deleteAll();
    rescueIfDamaged();
}

}  // namespace platform
