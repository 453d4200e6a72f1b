/*
 * Drives the SQLite-backed store through real files in scratch folders, good and bad. The usual
 * path is to plant a file or make a change through raw sqlite3, open the store while a LogLines
 * records, then check the values, the log and the files left in the folder. Whether a write lasted
 * is judged by opening the store again, because the same store can answer from memory. Raw handles
 * are closed before the store opens, except in the locking test, where the open handle is what is
 * being tested.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <random>

#include "StoreTestSupport.h"
#include "platform/LogText.h"
#include "platform/MemoryStore.h"
#include "platform/desktop/SqliteStore.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using platform::SqliteStore;
using storetest::filesStartingWith;
using storetest::readBytes;
using storetest::ScratchFolder;
using storetest::writeBytes;
using testing_support::LogLines;

namespace {

// Runs one statement on its own connection and returns the first column of the first row as text.
// A failed open, a failed prepare or no row gives an empty string, which then fails the caller's
// comparison.
std::string pragma(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    // Read-only without the create flag, so a missing file is an error here and looking at the
    // store cannot change it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        sqlite3_finalize(st);
    }
    // Needed after a failed open too: sqlite3_open_v2 normally hands back a handle even then, and
    // closing null does nothing.
    sqlite3_close(db);
    return out;
}

// A real store with enough rows to span many pages, closed cleanly (its log folded into the file).
std::string realStoreBytes(const ScratchFolder& folder) {
    {
        auto store = SqliteStore::open(folder.path());
        for (int i = 0; i < 400; ++i)
            store->setString("key" + std::to_string(i), std::string(60, char('a' + i % 26)));
    }
    std::string bytes = readBytes(folder / "prefs.sqlite");
    fs::remove(folder / "prefs.sqlite");
    return bytes;
}

TEST(SqliteStore, CreatesTheFolderAndAWalModeFile) {
    ScratchFolder folder("sqlite");
    fs::path nested = folder / "a/b";
    auto store = SqliteStore::open(nested);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->readOnly());
    store->setInt("x", 1);
    EXPECT_TRUE(fs::is_regular_file(nested / "prefs.sqlite"));
    // WAL mode is recorded in the database file itself, so this second connection sees the mode
    // the store chose.
    EXPECT_EQ(pragma(nested / "prefs.sqlite", "PRAGMA journal_mode"), "wal");
}

// One way to spoil a store file. The name labels the failing case in the test output.
struct Damage {
    const char* name;
    // Builds the bad file's bytes; given a real store's bytes to cut from.
    std::string (*make)(const std::string& real);
};

// The cuts assume 4096-byte pages: 60 bytes is less than SQLite's 100-byte file header, 4096 keeps
// exactly page one, and dropping 1000 bytes ends inside the last page. The last entry overwrites
// just the header and leaves the pages behind it intact.
const Damage kDamages[] = {
    {"random bytes",
     [](const std::string&) {
         // A fixed seed gives the same bytes on each run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         return bytes;
     }},
    {"a text file", [](const std::string&) { return std::string("not a database at all\n"); }},
    {"header only", [](const std::string& real) { return real.substr(0, 60); }},
    {"cut to the first page", [](const std::string& real) { return real.substr(0, 4096); }},
    {"cut in half", [](const std::string& real) { return real.substr(0, real.size() / 2); }},
    {"cut mid-page", [](const std::string& real) { return real.substr(0, real.size() - 1000); }},
    {"header smashed", [](const std::string& real) { return std::string(100, 'x') + real.substr(100); }},
};

TEST(SqliteStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    ScratchFolder source("sqlite-src");
    const std::string real = realStoreBytes(source);
    // More than 32768 bytes, so that each cut really loses pages and the subtraction of 1000
    // cannot wrap around.
    ASSERT_GT(real.size(), 8u * 4096u);

    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        ScratchFolder folder("sqlite-bad");
        const std::string bad = damage.make(real);
        writeBytes(folder / "prefs.sqlite", bad);
        // A leftover log of the damaged file must not be replayed into the fresh one.
        writeBytes(folder / "prefs.sqlite-wal", "stale log");

        LogLines log;
        auto store = SqliteStore::open(folder.path());
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->readOnly());
        EXPECT_TRUE(log.has(LogLevel::Error, "moved it to")) << log.all();
        // What is still readable of a cut file comes along, each value as it was.
        const auto salvaged = store->keys();
        // The key carries its row number, from which the value is rebuilt: "key37" gives 37, 37 %
        // 26 = 11, so sixty times 'l'. How many rows come back is left open, but a wrong value is
        // never accepted.
        for (const auto& entry : salvaged) {
            const int i = std::stoi(entry.key.substr(3));
            EXPECT_EQ(entry.value, platform::StoredValue(std::string(60, char('a' + i % 26)))) << entry.key;
        }
        // The count is demanded only when something was recovered; a file of random bytes may
        // yield nothing.
        if (!salvaged.empty()) {
            EXPECT_TRUE(log.has(LogLevel::Error, std::to_string(salvaged.size()) + " values still readable"))
                << log.all();
        }

        // SQLite itself drops a log with no valid frames; one that is left goes aside with its file.
        std::vector<fs::path> moved;
        for (const fs::path& file : filesStartingWith(folder.path(), "prefs.sqlite.corrupt-")) {
            if (file.string().ends_with("-wal")) {
                EXPECT_EQ(readBytes(file), "stale log");
            } else {
                moved.push_back(file);
            }
        }
        // Exactly one copy, with the very bytes that were planted: salvaging must not alter the
        // damaged file.
        ASSERT_EQ(moved.size(), 1u) << log.all();
        EXPECT_EQ(readBytes(moved[0]), bad);

        store->setInt("after", 5);
        // Closes the store first, so the next open has to read the salvaged rows and the new one
        // from the file.
        store.reset();
        auto again = SqliteStore::open(folder.path());
        auto expected = salvaged;
        expected.push_back({"after", 5});
        // keys() comes back ordered by key, so the entry appended last has to move: "after" sorts
        // before "key0".
        std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.key < b.key; });
        EXPECT_EQ(again->keys(), expected);
    }
}

// The two opens follow each other without a pause, so a name built from the time alone could
// repeat, and the second copy would replace the first.
TEST(SqliteStore, SecondDamageInTheSameSecondKeepsBothCopies) {
    ScratchFolder folder("sqlite-twice");
    LogLines log;
    writeBytes(folder / "prefs.sqlite", "first bad file, long enough to not be a header........");
    SqliteStore::open(folder.path()).reset();
    writeBytes(folder / "prefs.sqlite", "second bad file, long enough to not be a header.......");
    SqliteStore::open(folder.path()).reset();
    EXPECT_EQ(filesStartingWith(folder.path(), "prefs.sqlite.corrupt-").size(), 2u);
}

// SQLite takes a zero-byte file for a new, empty database, so nothing may be logged as an error or
// moved aside.
TEST(SqliteStore, AnEmptyFileIsAnEmptyStoreNotDamage) {
    ScratchFolder folder("sqlite-empty");
    writeBytes(folder / "prefs.sqlite", "");
    LogLines log;
    auto store = SqliteStore::open(folder.path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 0) << log.all();
    EXPECT_TRUE(filesStartingWith(folder.path(), "prefs.sqlite.corrupt-").empty());
}

TEST(SqliteStore, ForeignDatabaseWithoutOurTableGetsOne) {
    ScratchFolder folder("sqlite-foreign");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    // Gives the file real content, which sets this case apart from the empty file: a valid
    // database that only lacks the store's table.
    sqlite3_exec(db, "CREATE TABLE other (a); INSERT INTO other VALUES (1);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    auto store = SqliteStore::open(folder.path());
    ASSERT_NE(store, nullptr);
    store->setInt("k", 1);
    EXPECT_EQ(SqliteStore::open(folder.path())->getInt("k"), 1);
}

// The table has the right name but lacks the key and value columns, so the store cannot use it in
// place.
TEST(SqliteStore, TableOfAnotherShapeIsTreatedAsDamage) {
    ScratchFolder folder("sqlite-shape");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    LogLines log;
    auto store = SqliteStore::open(folder.path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "moved it to")) << log.all();
    store->setInt("k", 2);
    EXPECT_EQ(SqliteStore::open(folder.path())->getInt("k"), 2);
}

TEST(SqliteStore, RowsWithUnreadableValuesAreSkippedWithAWarning) {
    ScratchFolder folder("sqlite-rows");
    SqliteStore::open(folder.path())->setInt("good", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    // Each row breaks a different rule: 9999999999 is above the 32-bit maximum 2147483647, 'abc'
    // is no integer, 'blob' is not a known type, and the number 5 is not text. Four bad rows must
    // give four warnings while "good" stays.
    sqlite3_exec(db,
                 "INSERT INTO prefs VALUES ('huge', 'int', 9999999999), ('texty', 'int', 'abc'), "
                 "('odd', 'blob', 1), ('s', 'string', 5)",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    LogLines log;
    auto store = SqliteStore::open(folder.path());
    EXPECT_EQ(store->keys(), (std::vector<platform::StoredEntry>{{"good", 1}}));
    EXPECT_EQ(log.count(LogLevel::Warning), 4) << log.all();
    EXPECT_TRUE(log.has(LogLevel::Warning, "'huge'"));
}

// The folder path names a regular file, so no directory can be made there. open() reports this
// with null, while openOrMemory() returns a working store that keeps its values in memory.
TEST(SqliteStore, UnusableFolderFallsBackToMemory) {
    ScratchFolder folder("sqlite-nofolder");
    writeBytes(folder / "plainfile", "x");
    LogLines log;
    EXPECT_EQ(SqliteStore::open(folder / "plainfile"), nullptr);
    auto store = SqliteStore::openOrMemory(folder / "plainfile");
    ASSERT_NE(store, nullptr);
    EXPECT_NE(dynamic_cast<platform::MemoryStore*>(store.get()), nullptr);
    store->setInt("k", 4);
    EXPECT_EQ(store->getInt("k"), 4);
    EXPECT_TRUE(log.has(LogLevel::Error, platform::LogText::savedStateInMemory)) << log.all();
    EXPECT_EQ(readBytes(folder / "plainfile"), "x");
}

TEST(SqliteStore, FileLockedByAnotherProcessIsLeftAlone) {
    ScratchFolder folder("sqlite-locked");
    SqliteStore::open(folder.path())->setInt("k", 3);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite").c_str(), &holder), SQLITE_OK);
    // The holder keeps an uncommitted change from 3 to 4 under an exclusive lock. A lock says
    // nothing about damage, so the store must give up without moving the file aside.
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "UPDATE prefs SET value = 4 WHERE key = 'k';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogLines log;
        EXPECT_EQ(SqliteStore::open(folder.path()), nullptr);
        EXPECT_TRUE(log.has(LogLevel::Error, "locked")) << log.all();
    }
    EXPECT_TRUE(filesStartingWith(folder.path(), "prefs.sqlite.corrupt-").empty());
    // Undoes the pending 4 and frees the lock, which is why the final open reads 3 again.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(SqliteStore::open(folder.path())->getInt("k"), 3);
}

// openReadOnly() takes the path of the file, where open() takes its folder, and explains a null
// result through the error string.
TEST(SqliteStore, ReadOnlyOpenNeitherCreatesNorWrites) {
    ScratchFolder folder("sqlite-ro");
    std::string error;
    EXPECT_EQ(SqliteStore::openReadOnly(folder / "prefs.sqlite", error), nullptr);
    EXPECT_NE(error.find("no saved state"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(folder / "prefs.sqlite"));

    SqliteStore::open(folder.path())->setInt("k", 1);
    auto reader = SqliteStore::openReadOnly(folder / "prefs.sqlite", error);
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_TRUE(reader->readOnly());
    EXPECT_EQ(reader->getInt("k"), 1);
    LogLines log;
    reader->setInt("k", 2);
    reader->setInt("other", 2);
    EXPECT_EQ(reader->getInt("k"), 2);  // this run still sees its own change
    // Two writes were refused but only one error is logged, so a long read-only run does not flood
    // the log.
    EXPECT_EQ(log.count(LogLevel::Error), 1) << log.all();
    reader.reset();
    auto later = SqliteStore::open(folder.path());
    EXPECT_EQ(later->getInt("k"), 1);
    EXPECT_FALSE(later->hasKey("other"));
}

// Unlike open(), a read-only open must not repair: the damaged file keeps its name and its bytes,
// and the caller learns of it through the error string.
TEST(SqliteStore, ReadOnlyOpenOfDamagedFileReportsAndKeepsIt) {
    ScratchFolder folder("sqlite-ro-bad");
    writeBytes(folder / "prefs.sqlite", std::string(5000, 'q'));
    std::string error;
    EXPECT_EQ(SqliteStore::openReadOnly(folder / "prefs.sqlite", error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readBytes(folder / "prefs.sqlite"), std::string(5000, 'q'));
    EXPECT_TRUE(filesStartingWith(folder.path(), "prefs.sqlite.corrupt-").empty());
}

}  // namespace
