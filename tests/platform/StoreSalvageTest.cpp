// A store with one damaged page keeps every row that can still be read.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "StoreTestSupport.h"
#include "platform/desktop/SqliteStore.h"
#include "support/LogLines.h"

namespace fs = std::filesystem;
using engine::LogLevel;
using platform::SqliteStore;
using storetest::filesStartingWith;
using LogCapture = testing_support::LogLines;
using storetest::readBytes;
using storetest::ScratchFolder;
using storetest::writeBytes;

namespace {

// Enough rows to spread both the table and its key index over several leaf pages, which the test
// asserts before it damages one.
constexpr int kRows = 400;

// The value follows from the row number, so a salvaged row can be checked without keeping a copy:
// row 27 gives sixty times 'b'.
std::string valueOf(int i) {
    return std::string(60, char('a' + i % 26));
}

// Page numbers of one b-tree of a closed store: "prefs" (the table) or its key index.
std::vector<int> pagesOf(const fs::path& file, const char* tree, const char* pageType) {
    sqlite3* db = nullptr;
    std::vector<int> pages;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    // dbstat is an optional SQLite virtual table. Where it is not built in, the prepare fails, the
    // list stays empty and the caller's size assertion stops the test.
    const std::string sql = std::string("SELECT pageno FROM dbstat WHERE name = '") + tree +
                            "' AND pagetype = '" + pageType + "' ORDER BY pageno";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) pages.push_back(sqlite3_column_int(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return pages;
}

// Overwrites one whole page and leaves the file's length and the other pages as they were. The
// store must be closed, since the file is rewritten behind SQLite's back.
void smashPage(const fs::path& file, int page) {
    std::string bytes = readBytes(file);
    // SQLite counts pages from 1: page 3 starts at 2 * 4096 = 8192.
    const std::size_t at = std::size_t(page - 1) * 4096;
    ASSERT_LE(at + 4096, bytes.size());
    // A fixed pattern, starting 0xA5, 0xBA. The first byte of a b-tree page gives its type, and
    // 0xA5 is not a valid one.
    for (std::size_t i = 0; i < 4096; ++i) bytes[at + i] = char(0xA5 ^ (i * 31));
    writeBytes(file, bytes);
}

struct PageDamage {
    const char* name;
    const char* tree;
    const char* pageType;
    // True when the damage hits only the key index: the table still holds each row, so nothing is
    // lost.
    bool everyRowBack;
};

class StoreSalvage : public ::testing::TestWithParam<PageDamage> {};

TEST_P(StoreSalvage, EveryReadableRowComesIntoTheFreshStore) {
    const PageDamage& damage = GetParam();
    ScratchFolder folder("sqlite-salvage");
    {
        auto store = SqliteStore::open(folder.path());
        for (int i = 0; i < kRows; ++i) store->setString("key" + std::to_string(i), valueOf(i));
    }
    const fs::path file = folder / SqliteStore::kFileName;
    const auto pages = pagesOf(file, damage.tree, damage.pageType);
    ASSERT_GE(pages.size(), 2u) << "the fixture must span several pages";
    // Taking the middle page leaves intact leaves on both sides; with 9 pages it is index 4, with
    // four before and four after.
    smashPage(file, pages[pages.size() / 2]);

    LogCapture log;
    auto store = SqliteStore::open(folder.path());
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->readOnly());
    EXPECT_EQ(filesStartingWith(folder.path(), "prefs.sqlite.corrupt-").size(), 1u)
        << "the damaged file is kept";
    const auto rows = store->keys();
    for (const auto& entry : rows)
        EXPECT_EQ(entry.value, platform::StoredValue(valueOf(std::stoi(entry.key.substr(3))))) << entry.key;
    if (damage.everyRowBack) {
        EXPECT_EQ(rows.size(), std::size_t(kRows));
    } else {
        // The rows of the one lost leaf (about fifty) are gone, those before and after it are not.
        EXPECT_LT(rows.size(), std::size_t(kRows));
        // At least 340 of 400 rows: salvage has to carry on past the bad leaf instead of stopping
        // at it.
        EXPECT_GE(rows.size(), std::size_t(kRows - 60));
        EXPECT_TRUE(store->hasKey("key0"));
        EXPECT_TRUE(store->hasKey("key" + std::to_string(kRows - 1)));
    }
    EXPECT_TRUE(log.has(LogLevel::Error, std::to_string(rows.size()) + " values still readable"))
        << log.all();

    // They are in the file, not only in this run's memory.
    store.reset();
    // The same rows in the same order from a new open, with the first store already closed.
    EXPECT_EQ(SqliteStore::open(folder.path())->keys(), rows);
}

INSTANTIATE_TEST_SUITE_P(Pages, StoreSalvage,
                         ::testing::Values(PageDamage{"keyIndexLeaf", "sqlite_autoindex_prefs_1", "leaf",
                                                      true},
                                           PageDamage{"tableLeaf", "prefs", "leaf", false}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
