/*
 * Checks that the game's shared static state starts at fixed values and that resetStatics() brings
 * those values back. One helper holds the expected values, and the first test calls it twice: on
 * the untouched statics, then after overwriting each of them and resetting. The first call only
 * holds if nothing earlier in the same process has changed a static. The second test fixes the
 * numbers and texts of the two enums, including the inputs their parsers refuse.
 */
#include <gtest/gtest.h>

#include "state/GameState.h"

namespace {

using namespace game;

// A later class reaches the statics through its own name, as the game's code does.
struct FakeGameManager : GameManagerStatics {};

// Uses EXPECT rather than ASSERT, so one run reports each wrong value; the caller's SCOPED_TRACE
// tells which of the two passes failed. A static added here also needs an overwrite in the test
// below, or its reset goes unproved.
void expectLaunchValues() {
    EXPECT_FALSE(GameManagerStatics::isPause);
    EXPECT_FALSE(GameManagerStatics::gameActive);
    EXPECT_EQ(GameManagerStatics::_mode, GameMode::Classic);
    EXPECT_EQ(GameManagerStatics::Score, 0);
    EXPECT_EQ(GameManagerStatics::coinsCollected, 0);
    EXPECT_FALSE(GameManagerStatics::alwaysResume);
    EXPECT_FALSE(GameManagerStatics::isBonusLevel);
    // Not every launch value is zero or false (4 here, 3 for chestToOpenLevels, true for
    // needIntro), so a reset that merely cleared memory would fail.
    EXPECT_EQ(GameManagerStatics::bossLevel, 4);
    EXPECT_FALSE(GameManagerStatics::isBossLevel);
    EXPECT_EQ(GameManagerStatics::totalCompletes, 0);
    EXPECT_EQ(GameManagerStatics::completesCount, 0);
    EXPECT_EQ(GameManagerStatics::completesForChest, 0);
    EXPECT_EQ(GameManagerStatics::completesForUpgrade, 0);
    EXPECT_EQ(GameManagerStatics::chestToOpenLevels, 3);
    EXPECT_FALSE(GameManagerStatics::levelFinished);
    EXPECT_TRUE(GameManagerStatics::needIntro);
    EXPECT_EQ(GameManagerStatics::selectedTheme, 0);
    EXPECT_EQ(GameManagerStatics::bonusLevelIndex, 0);
    EXPECT_EQ(GameManagerStatics::keysEarned, 0);
    EXPECT_EQ(GameManagerStatics::remainingSeconds, 0.0f);

    EXPECT_EQ(LevelSelectionHandlerStatics::currentLevel, 1);
    EXPECT_EQ(LevelSelectionHandlerStatics::unlockedLevels, 0);

    EXPECT_EQ(UIHandlerBaseStatics::StartPageIndex, 0);
    EXPECT_EQ(UIHandlerBaseStatics::GameSceneName, "MainGame_New");
    EXPECT_EQ(UIHandlerBaseStatics::starsCollected, 0);
    EXPECT_EQ(UIHandlerBaseStatics::totalRetrys, 0);
    EXPECT_FALSE(UIHandlerBaseStatics::showFishUnlockOnLc);
    EXPECT_EQ(UIHandlerBaseStatics::lcIndex, 2);
    EXPECT_EQ(UIHandlerBaseStatics::lfIndex, 1);
    EXPECT_EQ(UIHandlerBaseStatics::preLf, 3);
    EXPECT_EQ(UIHandlerBaseStatics::skinIndex, 0);

    EXPECT_EQ(StoreManagerStatics::totalCoins, 0);
    // Listeners count as state too: one left subscribed would still be called after the reset.
    EXPECT_FALSE(StoreManagerStatics::coinsUpdatedEvent.hasListeners());
}

TEST(GameState, StartsAtTheLaunchValuesAndResetRestoresEveryOne) {
    {
        SCOPED_TRACE("at process start");
        expectLaunchValues();
    }
    // Each value written from here on differs from its launch value, for example lcIndex becomes 9
    // where 2 is expected. An equal value would let a reset that skips it pass unnoticed.
    // Inherited statics are single variables, so writing through the derived name changes what the
    // helper reads.
    FakeGameManager::isPause = FakeGameManager::gameActive = FakeGameManager::alwaysResume = true;
    FakeGameManager::isBonusLevel = FakeGameManager::isBossLevel = FakeGameManager::levelFinished = true;
    FakeGameManager::needIntro = false;
    FakeGameManager::_mode = GameMode::help;
    FakeGameManager::Score = FakeGameManager::coinsCollected = FakeGameManager::bossLevel = 99;
    FakeGameManager::totalCompletes = FakeGameManager::completesCount = FakeGameManager::completesForChest =
        5;
    FakeGameManager::completesForUpgrade = FakeGameManager::chestToOpenLevels =
        FakeGameManager::selectedTheme = 5;
    FakeGameManager::bonusLevelIndex = FakeGameManager::keysEarned = 5;
    FakeGameManager::remainingSeconds = 12.5f;
    LevelSelectionHandlerStatics::currentLevel = LevelSelectionHandlerStatics::unlockedLevels = 8;
    UIHandlerBaseStatics::StartPageIndex = UIHandlerBaseStatics::starsCollected = 3;
    UIHandlerBaseStatics::totalRetrys = UIHandlerBaseStatics::lcIndex = UIHandlerBaseStatics::lfIndex = 9;
    UIHandlerBaseStatics::preLf = UIHandlerBaseStatics::skinIndex = 9;
    UIHandlerBaseStatics::GameSceneName = "Other";
    UIHandlerBaseStatics::showFishUnlockOnLc = true;
    StoreManagerStatics::totalCoins = 500;
    StoreManagerStatics::coinsUpdatedEvent.subscribe([] {});

    resetStatics();
    // The first trace ended with its block, so failures from here on carry only this label.
    SCOPED_TRACE("after reset");
    expectLaunchValues();
}

TEST(GameState, ModeAndWaterTypeAreThirtyTwoBitWithFixedNumbers) {
    static_assert(sizeof(GameMode) == 4 && sizeof(WaterType) == 4);
    EXPECT_EQ(static_cast<int>(GameMode::challenge), 1);
    EXPECT_EQ(static_cast<int>(GameMode::help), 3);
    EXPECT_EQ(static_cast<int>(WaterType::type2), 1);
    EXPECT_EQ(parseGameMode("multiplay"), GameMode::multiplay);
    EXPECT_EQ(parseGameMode("2"), GameMode::multiplay);
    // help is 3 and the highest number used here; 4 is refused rather than cast to an unnamed
    // mode.
    EXPECT_EQ(parseGameMode("4"), std::nullopt);
    // Names must match in case: toString gives "Classic", and the lower-case form is no mode.
    EXPECT_EQ(parseGameMode("classic"), std::nullopt);
    EXPECT_EQ(parseGameMode(""), std::nullopt);
    EXPECT_EQ(parseWaterType("type2"), WaterType::type2);
    EXPECT_EQ(parseWaterType("0"), WaterType::type1);
    // The whole text must be a number; a valid leading digit is not enough.
    EXPECT_EQ(parseWaterType("1x"), std::nullopt);
    EXPECT_EQ(toString(GameMode::Classic), "Classic");
    EXPECT_EQ(toString(WaterType::type1), "type1");
}

}  // namespace
