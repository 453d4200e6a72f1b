/*
 * Checks how saved preferences are read and written through typed keys. Each key fixes a string, a
 * stored form and a default, and the tests compare what Prefs returns with what the memory store
 * holds under that string. The stored strings and forms matter because existing saves are read by
 * them. Damaged or out-of-range values are written straight into the store, to show that reading
 * turns them into something usable.
 */
#include <gtest/gtest.h>

#include <optional>

#include "Services.h"
#include "platform/MemoryStore.h"
#include "state/ChestKeys.h"
#include "state/GameEnums.h"
#include "state/Prefs.h"
#include "state/SavedKeys.h"

namespace {

using game::Prefs;
namespace keys = game::SavedKeys;

// Each test runs against its own empty store, as on a first launch.
class PrefsTest : public ::testing::Test {
  protected:
    // The store is declared before the services that point to it, so it is destroyed after them.
    platform::MemoryStore store;
    app::InstalledServices services{{.store = &store}};
};

TEST_F(PrefsTest, FirstLaunchReadsTheDefaults) {
    EXPECT_EQ(Prefs::get(keys::challengesDone), 1);
    EXPECT_EQ(game::ChestKeys::count(), 0);
    EXPECT_EQ(Prefs::get(keys::keysCollected), 0);
    EXPECT_TRUE(Prefs::get(keys::vibration));
    EXPECT_EQ(Prefs::get(keys::Music), 1);
    EXPECT_EQ(Prefs::get(keys::bestScore), 0);
    EXPECT_EQ(Prefs::get(keys::fishesAvail), 0);
    EXPECT_EQ(Prefs::get(keys::LastShownMGIndex), -1);
    EXPECT_FALSE(Prefs::get(keys::help(1)));
    EXPECT_FALSE(Prefs::get(keys::IsRated));
    EXPECT_FALSE(Prefs::has(keys::MenuEvent));
    EXPECT_EQ(Prefs::get(keys::gameVideoFileName(1)), "");
    // The caller gives the length, and with nothing stored every entry reads false.
    EXPECT_EQ(Prefs::get(keys::vehicleBought, 4), std::vector<bool>(4, false));
    // Reading never writes.
    EXPECT_EQ(store.size(), 0u);
}

TEST_F(PrefsTest, FlagReadsTrueOnlyForAStoredOne) {
    struct Case {
        std::optional<int> stored;
        bool def;
        bool expected;
    };
    // Only a stored 1 is true. A stored 2 or -1 reads false even when the default is true, because
    // the default is used only when nothing is stored.
    const Case cases[] = {
        {1, false, true}, {0, true, false},  {2, true, false},           {-1, true, false},
        {1, true, true},  {0, false, false}, {std::nullopt, true, true}, {std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        // Clearing the store first keeps one row's value from standing in for the rows that store
        // nothing.
        store.deleteAll();
        if (c.stored) store.setInt("flag", *c.stored);
        EXPECT_EQ(Prefs::getFlag("flag", c.def), c.expected)
            << "stored " << (c.stored ? std::to_string(*c.stored) : "nothing") << ", default " << c.def;
    }
    Prefs::setFlag("flag", true);
    // The fallback of -5 can't be mistaken for a stored flag, so a write that never happened would
    // show, also for the 0 below.
    EXPECT_EQ(store.getInt("flag", -5), 1);
    Prefs::setFlag("flag", false);
    EXPECT_EQ(store.getInt("flag", -5), 0);
}

TEST_F(PrefsTest, TextFlagIsTheTextTrueOrFalse) {
    EXPECT_TRUE(Prefs::getTextFlag("t", true));
    EXPECT_FALSE(Prefs::getTextFlag("t", false));
    Prefs::setTextFlag("t", true);
    EXPECT_EQ(store.getString("t"), "true");
    EXPECT_TRUE(Prefs::getTextFlag("t", false));
    Prefs::setTextFlag("t", false);
    EXPECT_EQ(store.getString("t"), "false");
    EXPECT_FALSE(Prefs::getTextFlag("t", true));
    // The default is true here, so a false result shows that other text counts as a stored false
    // and not as a missing value. The match is exact: "True" with a capital is not accepted.
    for (const char* text : {"True", "1", "yes", ""}) {
        store.setString("t", text);
        EXPECT_FALSE(Prefs::getTextFlag("t", true)) << text;
    }
}

TEST_F(PrefsTest, TypedKeysWriteTheirFormUnderTheirString) {
    // Flags come in two stored forms, the numbers 0 and 1 or the texts "true" and "false", and the
    // key decides which one is used.
    Prefs::set(keys::vibration, false);
    EXPECT_EQ(store.getInt("_vibration", -1), 0);
    EXPECT_FALSE(Prefs::get(keys::vibration));
    Prefs::set(keys::IsGotWelcomeGift, true);
    EXPECT_EQ(store.getString("IsGotWelcomeGift"), "true");
    // A key set without a value is a mark that something happened; it is stored as 1.
    Prefs::set(keys::MenuEvent);
    EXPECT_EQ(store.getInt("MenuEvent", -1), 1);
    // Some keys are built from an argument: level 4 gives "4_Start" and help 3 gives "help3".
    Prefs::set(keys::levelStartEvent(4));
    EXPECT_TRUE(store.hasKey("4_Start"));
    Prefs::set(keys::help(3), true);
    EXPECT_EQ(store.getInt("help3", -1), 1);
    Prefs::set(keys::admobNormal("Menu"));
    EXPECT_TRUE(store.hasKey("Admob_Normal_Menu"));
    Prefs::set(keys::miniGameVideoFileName(2), "clip.MP4");
    EXPECT_EQ(store.getString("MiniGameVideoFileName_2"), "clip.MP4");
    Prefs::set(keys::challengesDone, 7);
    // The typed key and the older constant must lead to the same saved entry, so the value is read
    // back through the constant.
    EXPECT_EQ(store.getInt(game::GameEnums::levelsCompleted), 7);
    // A caller-given default wins over the key's own.
    EXPECT_EQ(Prefs::get(keys::totalCoins, 250), 250);
    // Erasing brings back the key's own default of 1, not 0.
    Prefs::erase(keys::challengesDone);
    EXPECT_EQ(Prefs::get(keys::challengesDone), 1);
}

TEST_F(PrefsTest, BoolArrayRoundTripsAndReadsFalseWhereNothingValidIsStored) {
    const std::vector<bool> owned{true, false, false, true, true};
    Prefs::set(keys::vehicleBought, owned);
    EXPECT_EQ(Prefs::get(keys::vehicleBought, 5), owned);
    // More fish than were saved: the new ones are not owned.
    EXPECT_EQ(Prefs::get(keys::vehicleBought, 7),
              (std::vector<bool>{true, false, false, true, true, false, false}));
    // The requested length decides the size of the result: a shorter one cuts the saved list, and
    // 0 gives an empty one.
    EXPECT_EQ(Prefs::get(keys::vehicleBought, 2), (std::vector<bool>{true, false}));
    EXPECT_TRUE(Prefs::get(keys::vehicleBought, 0).empty());

    struct Case {
        const char* stored;
        std::vector<bool> expected;
    };
    // One character is read per entry, and reading stops at the first that is neither 0 nor 1. So
    // "1x11" keeps only its first entry although a 1 follows the x, and the fourth character of
    // "0110" is ignored because three were asked for.
    const Case garbage[] = {
        {"", {false, false, false}},
        {"1x11", {true, false, false}},
        {"junk", {false, false, false}},
        {"0110", {false, true, true}},
    };
    for (const Case& c : garbage) {
        store.setString("vehicleBought", c.stored);
        EXPECT_EQ(Prefs::get(keys::vehicleBought, 3), c.expected) << c.stored;
    }
    // A number under this key is not taken as the text "1", so nothing is owned.
    store.setInt("vehicleBought", 1);
    EXPECT_EQ(Prefs::get(keys::vehicleBought, 3), std::vector<bool>(3, false));
}

TEST_F(PrefsTest, KeysNeverGoPastThree) {
    std::vector<int> counts;
    // addKey() returns the new count, which stays at 3 from the third call on.
    for (int i = 0; i < 5; ++i) counts.push_back(game::ChestKeys::addKey());
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 3, 3}));
    EXPECT_EQ(store.getInt("_keysCollected"), 3);
    game::ChestKeys::removeKeys();
    EXPECT_EQ(store.getInt("_keysCollected", -1), 0);

    // Out-of-range saves read inside 0-3.
    store.setInt("_keysCollected", 9);
    EXPECT_EQ(game::ChestKeys::count(), 3);
    EXPECT_EQ(game::ChestKeys::addKey(), 3);
    // The saved value is brought into range before the key is added, so -4 counts as 0 and the
    // result is 1, not -3.
    store.setInt("_keysCollected", -4);
    EXPECT_EQ(game::ChestKeys::count(), 0);
    EXPECT_EQ(game::ChestKeys::addKey(), 1);
}

TEST(PrefsWithoutStore, UsesAMemoryStoreInsteadOfCrashing) {
    // With a null store, values still live in memory and can be read back.
    app::InstalledServices none{{.store = nullptr}};
    Prefs::setInt("early", 5);
    EXPECT_EQ(Prefs::getInt("early"), 5);
    platform::MemoryStore real;
    app::InstalledServices services{{.store = &real}};
    // Once a real store is installed, it is used instead, and what was set earlier is not carried
    // over into it.
    EXPECT_FALSE(Prefs::hasKey("early"));
    Prefs::setInt("late", 1);
    EXPECT_TRUE(real.hasKey("late"));
}

}  // namespace
