#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The desktop store: one SQLite file, prefs.sqlite, in the data folder. Every write is its own
// committed transaction and is on disk when the call returns; reads come from a cache filled at open,
// since game code reads keys every frame.
class SqliteStore : public KeyValueStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens FOLDER/prefs.sqlite, creating the folder and file when missing. A damaged file is moved
    // aside (prefs.sqlite.corrupt-<time>) and a fresh one is made with every row still readable. A
    // file that cannot be written now (disk full, read-only folder) is left untouched and read:
    // readOnly() is then true. Null when no file store can be had at all.
    static std::unique_ptr<SqliteStore> open(const std::filesystem::path& folder);
    // open(), else an in-memory store for this run: the game always gets a store.
    static std::unique_ptr<KeyValueStore> openOrMemory(const std::filesystem::path& folder);
    // Reads an existing store file without creating or repairing anything; writes reach only this
    // object's values (readOnly() is true).
    static std::unique_ptr<SqliteStore> openReadOnly(const std::filesystem::path& file, std::string& error);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // True when writes change only this run's values (the file could not be written).
    bool readOnly() const { return upsert_ == nullptr; }

    int getInt(std::string_view key, int def = 0) const override { return cache_.getInt(key, def); }
    void setInt(std::string_view key, int value) override { write(key, value); }
    float getFloat(std::string_view key, float def = 0.0f) const override {
        return cache_.getFloat(key, def);
    }
    void setFloat(std::string_view key, float value) override { write(key, value); }
    std::string getString(std::string_view key, std::string_view def = {}) const override {
        return cache_.getString(key, def);
    }
    void setString(std::string_view key, std::string_view value) override { write(key, std::string(value)); }

    bool hasKey(std::string_view key) const override { return cache_.hasKey(key); }
    void deleteKey(std::string_view key) override;
    void deleteAll() override;
    std::vector<StoredEntry> keys() const override { return cache_.keys(); }
    void beginBatch() override;
    void commitBatch() override;
    bool lastWriteKept() const override { return lastKept_; }

  private:
    // Damaged: the file itself is bad. Busy: another process holds it. Unavailable: it cannot be
    // opened as asked now (disk full, read-only folder, I/O error), which says nothing of the file.
    enum class Failure { None, Damaged, Busy, Unavailable };
    // Write: read and write, making the file. Read: an existing file, no writes (its side files are
    // tidied on close). ReadOnly: read-only, side files as SQLite needs. Immutable: no side files.
    enum class Access { Write, Read, ReadOnly, Immutable };

    SqliteStore() = default;
    static Failure classify(int sqliteCode);
    static std::unique_ptr<SqliteStore> openUnwritable(const std::filesystem::path& file,
                                                       const std::string& why);
    static std::unique_ptr<SqliteStore> replaceDamaged(const std::filesystem::path& file,
                                                       const std::string& why);
    Failure connect(const std::filesystem::path& file, Access access, std::string& error);
    bool writeAll(const std::vector<StoredEntry>& entries);
    bool load(std::string& error);
    Failure probeWrite(std::string& error);
    void write(std::string_view key, StoredValue value);
    bool run(sqlite3_stmt* statement, std::string_view what, std::string_view key);
    void bindValue(std::string_view key, const StoredValue& value);
    void rescueIfDamaged();
    void noteKept(bool ran);
    void close();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    MemoryStore cache_;
    bool warnedReadOnly_ = false;
    int batchDepth_ = 0;
    bool batchOpen_ = false;  // a transaction was begun for the outermost batch
    bool damaged_ = false;    // a write found the file corrupt; rescued once no batch is open
    bool lastKept_ = false;   // the latest write, delete or outermost commit reached the file
    bool batchKept_ = false;  // every write of the open batch reached the file (or its transaction)
};

}  // namespace platform
