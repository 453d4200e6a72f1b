/*
 * Checks the coin total itself: how adding and deducting clamp it to 0..INT_MAX, when the saved
 * value or the static cache answers, and that subscribers are told inside the call. Each test
 * reads results back through the store as well as through StoreManager, so a change that reached
 * only the cache would show.
 */
#include <gtest/gtest.h>

#include <climits>

#include "screens/ScreenTestSupport.h"
#include "state/LogText.h"
#include "state/SavedKeys.h"
#include "wallet/StoreManager.h"

namespace screens_test {
namespace {

using game::StoreManager;

class StoreManagerTest : public ScreenFixture {};

TEST_F(StoreManagerTest, AddingClampsToTheRangeSavesAtOnceAndLogs) {
    struct Case {
        int before;
        int add;
        int after;
    };
    // Sums may leave the int range before they are clamped: INT_MAX - 5 + 100 is 95 past the top
    // and gives INT_MAX, and 5 + INT_MIN gives 0.
    for (const Case& c :
         {Case{0, 100, 100}, Case{30, -50, 0}, Case{INT_MAX - 5, 100, INT_MAX},
          Case{INT_MAX, INT_MAX, INT_MAX}, Case{5, INT_MIN, 0}, Case{INT_MAX, -1, INT_MAX - 1}}) {
        SCOPED_TRACE(std::to_string(c.before) + " + " + std::to_string(c.add));
        // Only the key is set, not the cache, which still holds the result of the row before. The
        // second row shows that adding starts from the saved value: 30 - 50 clamps to 0, while the
        // cached 100 would give 50.
        game::Prefs::set(game::SavedKeys::totalCoins, c.before);
        StoreManager::AddCoins(c.add, 0);
        EXPECT_EQ(store.getInt("totalCoins", -1), c.after);
        EXPECT_EQ(StoreManager::totalCoins, c.after);
        // The log names the amount asked for, not the change made: -50 on 30 logs -50.
        EXPECT_TRUE(log.has(game::LogText::addCoins + std::to_string(c.add)));
    }
}

TEST_F(StoreManagerTest, SavedTotalIsTheTruthAndTheCacheIsTheDefaultWhenNothingIsSaved) {
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    StoreManager::totalCoins = 40;
    EXPECT_EQ(StoreManager::GetCoins(), 40) << "no key yet: the cache answers";
    // Once the key exists it wins, and reading it overwrites the cached 40.
    game::Prefs::set(game::SavedKeys::totalCoins, 7);
    EXPECT_EQ(StoreManager::GetCoins(), 7);
    EXPECT_EQ(StoreManager::totalCoins, 7);
}

TEST_F(StoreManagerTest, DeductingWorksFromTheCacheAndNeverGoesBelowZero) {
    game::Prefs::set(game::SavedKeys::totalCoins, 250);
    EXPECT_EQ(StoreManager::GetCoins(), 250);
    StoreManager::DeductCoins(100);
    EXPECT_EQ(store.getInt("totalCoins", -1), 150);
    StoreManager::DeductCoins(1000);
    EXPECT_EQ(StoreManager::GetCoins(), 0);
    // Taking away INT_MIN from 0 means adding 2147483648, one more than an int holds.
    StoreManager::DeductCoins(INT_MIN);
    EXPECT_EQ(StoreManager::GetCoins(), INT_MAX) << "a negative deduction past the top stays at the top";
}

TEST_F(StoreManagerTest, SubscribersHearEveryChangeBeforeTheCallReturns) {
    std::vector<int> heard;
    // Reading the total inside the handler shows that the new value is in place before the event
    // fires.
    auto handle =
        StoreManager::coinsUpdatedEvent.subscribe([&] { heard.push_back(StoreManager::GetCoins()); });
    StoreManager::AddCoins(100, 1);
    EXPECT_EQ(heard, (std::vector<int>{100}));
    StoreManager::DeductCoins(30);
    EXPECT_EQ(heard, (std::vector<int>{100, 70}));
    StoreManager::coinsUpdatedEvent.unsubscribe(handle);
    StoreManager::AddCoins(5, 0);
    EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
}  // namespace screens_test
