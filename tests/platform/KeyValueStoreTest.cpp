/*
 * Runs one set of tests against the in-memory store and the SQLite store, so both keep the same
 * contract. A test writes through store(), and most then read through reopen(), which for SQLite
 * proves that the values reached the file. The contract covers defaults for absent keys, strict
 * value kinds, sorted listing and exact round trips of unusual keys and values.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>

#include "StoreTestSupport.h"
#include "platform/MemoryStore.h"
#include "platform/desktop/SqliteStore.h"

using platform::KeyValueStore;
using platform::StoredEntry;
using platform::ValueKind;

namespace {

// Both store kinds behind one suite. reopen() gives what a later launch would see: the same object
// for the memory store, a fresh open of the same file for SQLite.
struct MemoryKind {
    std::unique_ptr<platform::MemoryStore> store = std::make_unique<platform::MemoryStore>();
    KeyValueStore& get() { return *store; }
    KeyValueStore& reopen() { return *store; }
};

struct SqliteKind {
    // Declared before the store so that it is destroyed after it, when the store has let go of its
    // file.
    storetest::ScratchFolder folder{"kv"};
    std::unique_ptr<platform::SqliteStore> store = platform::SqliteStore::open(folder.path());
    KeyValueStore& get() { return *store; }
    // The old store is closed before the file is opened again. A reference from an earlier get()
    // or reopen() dangles after this call, so tests must go on with the one returned here.
    KeyValueStore& reopen() {
        store.reset();
        store = platform::SqliteStore::open(folder.path());
        return *store;
    }
};

template <class Kind>
class KeyValueStoreTest : public ::testing::Test {
  protected:
    Kind kind;
    // Tests call this through this->, since the base class depends on the template parameter and
    // its members are not found by plain name.
    KeyValueStore& store() { return kind.get(); }
};

using StoreKinds = ::testing::Types<MemoryKind, SqliteKind>;
TYPED_TEST_SUITE(KeyValueStoreTest, StoreKinds);

TYPED_TEST(KeyValueStoreTest, AbsentKeysGiveTheCallersDefault) {
    KeyValueStore& s = this->store();
    EXPECT_FALSE(s.hasKey("missing"));
    EXPECT_EQ(s.getInt("missing", 7), 7);
    EXPECT_EQ(s.getInt("missing"), 0);
    EXPECT_EQ(s.getFloat("missing", 1.25f), 1.25f);
    EXPECT_EQ(s.getString("missing", "dflt"), "dflt");
    EXPECT_EQ(s.getString("missing"), "");
    EXPECT_TRUE(s.keys().empty());
}

TYPED_TEST(KeyValueStoreTest, TypedValuesReadBackAtOnceAndAfterReopen) {
    KeyValueStore& s = this->store();
    s.setInt("lives", 3);
    s.setFloat("volume", 0.35f);
    s.setString("name", "Nemo");
    // The fallbacks differ from the stored values, so a lost entry can't pass as a correct read.
    auto expectValues = [](KeyValueStore& view) {
        EXPECT_TRUE(view.hasKey("lives"));
        EXPECT_EQ(view.getInt("lives", -1), 3);
        EXPECT_EQ(view.getFloat("volume", -1.0f), 0.35f);
        EXPECT_EQ(view.getString("name", "x"), "Nemo");
    };
    expectValues(s);
    expectValues(this->kind.reopen());
}

TYPED_TEST(KeyValueStoreTest, ReadingAnotherKindGivesTheDefault) {
    KeyValueStore& s = this->store();
    s.setInt("i", 5);
    s.setFloat("f", 2.5f);
    s.setString("s", "12");
    // Nothing is converted between kinds: an int is not widened to a float, and the text "12" is
    // not parsed as a number.
    EXPECT_EQ(s.getFloat("i", -1.0f), -1.0f);
    EXPECT_EQ(s.getString("i", "d"), "d");
    EXPECT_EQ(s.getInt("f", -1), -1);
    EXPECT_EQ(s.getInt("s", -1), -1);
    EXPECT_EQ(s.getFloat("s", -1.0f), -1.0f);
}

TYPED_TEST(KeyValueStoreTest, OverwriteReplacesValueAndKind) {
    KeyValueStore& s = this->store();
    s.setInt("k", 1);
    s.setInt("k", 2);
    EXPECT_EQ(s.getInt("k"), 2);
    // Storing another kind replaces the entry. The int is gone, and the listing below shows one
    // entry for the key, not one per kind.
    s.setString("k", "now text");
    EXPECT_EQ(s.getInt("k", -9), -9);
    EXPECT_EQ(s.getString("k"), "now text");
    KeyValueStore& later = this->kind.reopen();
    EXPECT_EQ(later.keys(), (std::vector<StoredEntry>{{"k", std::string("now text")}}));
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyAndDeleteAllLastAcrossReopen) {
    KeyValueStore& s = this->store();
    s.setInt("a", 1);
    s.setInt("b", 2);
    s.setString("c", "3");
    s.deleteKey("b");
    // Deleting a key that does not exist is allowed and changes nothing.
    s.deleteKey("never-there");
    EXPECT_FALSE(s.hasKey("b"));
    EXPECT_EQ(s.getInt("b", 42), 42);
    KeyValueStore& later = this->kind.reopen();
    EXPECT_TRUE(later.hasKey("a"));
    EXPECT_FALSE(later.hasKey("b"));
    later.deleteAll();
    EXPECT_TRUE(later.keys().empty());
    // Opened once more because the deletion itself has to last; the listing before it just shows
    // the state of the open store.
    EXPECT_TRUE(this->kind.reopen().keys().empty());
}

TYPED_TEST(KeyValueStoreTest, KeysListsEveryEntrySortedWithItsKind) {
    KeyValueStore& s = this->store();
    // Written out of order so that the sorted result can't come from insertion order.
    s.setString("zeta", "z");
    s.setInt("alpha", 1);
    s.setFloat("mid", 0.5f);
    auto entries = this->kind.reopen().keys();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "alpha");
    EXPECT_EQ(entries[0].kind(), ValueKind::Int);
    EXPECT_EQ(entries[1].key, "mid");
    EXPECT_EQ(entries[1].kind(), ValueKind::Float);
    EXPECT_EQ(entries[2].key, "zeta");
    EXPECT_EQ(entries[2].kind(), ValueKind::String);
    EXPECT_STREQ(platform::kindName(entries[2].kind()), "string");
}

TYPED_TEST(KeyValueStoreTest, AwkwardKeysAndValuesSurviveExactly) {
    KeyValueStore& s = this->store();
    // The quote and the statement after it would break any SQL put together by joining strings,
    // both as a key and as a value.
    const std::string injection = "x'); DROP TABLE prefs; --";
    // The explicit length keeps the zero byte and the "b" after it; without it the string would
    // end at "a".
    const std::string withNul("a\0b", 3);
    s.setInt("", 11);
    s.setString(injection, injection);
    s.setString("nul", withNul);
    s.setInt(withNul, 12);
    s.setString("unicode \xF0\x9F\x90\x9F", "\xC3\xA9t\xC3\xA9");
    s.setString("empty", "");
    s.setInt("min", INT_MIN);
    s.setInt("max", INT_MAX);
    // The smallest positive float there is, lost if a conversion rounds such values to zero.
    s.setFloat("tiny", FLT_TRUE_MIN);
    s.setFloat("big", -FLT_MAX);
    s.setFloat("inf", INFINITY);
    s.setFloat("third", 1.0f / 3.0f);
    // SQLite turns a bound NaN into NULL, so a store that simply binds the number would lose this
    // one.
    s.setFloat("nan", NAN);

    KeyValueStore& later = this->kind.reopen();
    EXPECT_EQ(later.getInt("", -1), 11);
    EXPECT_EQ(later.getString(injection), injection);
    EXPECT_EQ(later.getString("nul"), withNul);
    EXPECT_EQ(later.getInt(withNul), 12);
    // A key cut off at its zero byte would show up here as "a".
    EXPECT_FALSE(later.hasKey("a"));
    EXPECT_EQ(later.getString("unicode \xF0\x9F\x90\x9F"), "\xC3\xA9t\xC3\xA9");
    EXPECT_TRUE(later.hasKey("empty"));
    EXPECT_EQ(later.getString("empty", "dflt"), "");
    EXPECT_EQ(later.getInt("min"), INT_MIN);
    EXPECT_EQ(later.getInt("max"), INT_MAX);
    EXPECT_EQ(later.getFloat("tiny"), FLT_TRUE_MIN);
    EXPECT_EQ(later.getFloat("big"), -FLT_MAX);
    EXPECT_EQ(later.getFloat("inf"), INFINITY);
    EXPECT_EQ(later.getFloat("third"), 1.0f / 3.0f);
    // NaN is not equal to itself, so a plain comparison would fail even for a correct value.
    EXPECT_TRUE(std::isnan(later.getFloat("nan")));
    // One entry for each of the 13 writes, so no two of the odd keys were merged.
    EXPECT_EQ(later.keys().size(), 13u);
}

}  // namespace
