/*
 * Checks the game's static state: its values at launch, the reset that restores them, and the
 * fixed numbers and names of its enums. One helper lists the launch values and runs twice, before
 * anything is changed and after resetStatics(), so both moments are held to the same list. The
 * statics live as long as the process, so a test that changes them has to reset them or later
 * tests will see its values.
 */
#include <gtest/gtest.h>

#include "state/GameState.h"

namespace {

using namespace game;

// A later class reaches the statics through its own name, as the game's code does.
struct FakeGameManager : LevelPlayState {};

// A new static should be added here and also changed in the test below, or its reset goes
// unchecked. Several launch values are not zero, such as bossLevel 4, chestToOpenLevels 3 and
// currentLevel 1, so clearing everything to zero would not pass.
void expectLaunchValues() {
    EXPECT_FALSE(LevelPlayState::isPause);
    EXPECT_FALSE(LevelPlayState::gameActive);
    EXPECT_EQ(LevelPlayState::_mode, GameMode::Classic);
    EXPECT_EQ(LevelPlayState::Score, 0);
    EXPECT_EQ(LevelPlayState::coinsCollected, 0);
    EXPECT_FALSE(LevelPlayState::alwaysResume);
    EXPECT_FALSE(LevelPlayState::isBonusLevel);
    EXPECT_EQ(LevelPlayState::bossLevel, 4);
    EXPECT_FALSE(LevelPlayState::isBossLevel);
    EXPECT_EQ(LevelPlayState::totalCompletes, 0);
    EXPECT_EQ(LevelPlayState::completesCount, 0);
    EXPECT_EQ(LevelPlayState::completesForChest, 0);
    EXPECT_EQ(LevelPlayState::completesForUpgrade, 0);
    EXPECT_EQ(LevelPlayState::chestToOpenLevels, 3);
    EXPECT_FALSE(LevelPlayState::levelFinished);
    EXPECT_TRUE(LevelPlayState::needIntro);
    EXPECT_EQ(LevelPlayState::selectedTheme, 0);
    EXPECT_EQ(LevelPlayState::bonusLevelIndex, 0);
    EXPECT_EQ(LevelPlayState::keysEarned, 0);
    EXPECT_EQ(LevelPlayState::remainingSeconds, 0.0f);

    EXPECT_EQ(LevelProgress::currentLevel, 1);
    EXPECT_EQ(LevelProgress::unlockedLevels, 0);

    EXPECT_EQ(ScreenState::StartPageIndex, 0);
    EXPECT_EQ(ScreenState::GameSceneName, "MainGame_New");
    EXPECT_EQ(ScreenState::starsCollected, 0);
    EXPECT_EQ(ScreenState::totalRetries, 0);
    EXPECT_FALSE(ScreenState::showFishUnlockOnLc);
    EXPECT_EQ(ScreenState::lcIndex, 2);
    EXPECT_EQ(ScreenState::lfIndex, 1);
    EXPECT_EQ(ScreenState::preLf, 3);
    EXPECT_EQ(ScreenState::skinIndex, 0);

    EXPECT_EQ(WalletState::totalCoins, 0);
    EXPECT_FALSE(WalletState::coinsUpdatedEvent.hasListeners());
}

TEST(GameState, StartsAtTheLaunchValuesAndResetRestoresEveryOne) {
    {
        // This part holds only if nothing earlier in the same process has changed the statics.
        SCOPED_TRACE("at process start");
        expectLaunchValues();
    }
    // Static members are shared with the base class, so writing through FakeGameManager changes
    // the very variables that the helper reads through LevelPlayState. Each value set from here on
    // differs from its launch value; an equal one would pass even if the reset missed it.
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
    LevelProgress::currentLevel = LevelProgress::unlockedLevels = 8;
    ScreenState::StartPageIndex = ScreenState::starsCollected = 3;
    ScreenState::totalRetries = ScreenState::lcIndex = ScreenState::lfIndex = 9;
    ScreenState::preLf = ScreenState::skinIndex = 9;
    ScreenState::GameSceneName = "Other";
    ScreenState::showFishUnlockOnLc = true;
    WalletState::totalCoins = 500;
    // The listener does nothing; it is there so that the reset has a subscription to remove, which
    // the helper checks with hasListeners().
    WalletState::coinsUpdatedEvent.subscribe([] {});

    resetStatics();
    SCOPED_TRACE("after reset");
    expectLaunchValues();
}

TEST(GameState, ModeAndWaterTypeAreThirtyTwoBitWithFixedNumbers) {
    // The size is checked at compile time, so a changed underlying type stops the build instead of
    // failing a run.
    static_assert(sizeof(GameMode) == 4 && sizeof(WaterType) == 4);
    EXPECT_EQ(static_cast<int>(GameMode::challenge), 1);
    EXPECT_EQ(static_cast<int>(GameMode::help), 3);
    EXPECT_EQ(static_cast<int>(WaterType::type2), 1);
    // A mode can be given by its exact name or its number, so "multiplay" and "2" mean the same.
    // The number 4 is past the last mode, "classic" has the wrong case, and both give no value, as
    // does empty text.
    EXPECT_EQ(parseGameMode("multiplay"), GameMode::multiplay);
    EXPECT_EQ(parseGameMode("2"), GameMode::multiplay);
    EXPECT_EQ(parseGameMode("4"), std::nullopt);
    EXPECT_EQ(parseGameMode("classic"), std::nullopt);
    EXPECT_EQ(parseGameMode(""), std::nullopt);
    EXPECT_EQ(parseWaterType("type2"), WaterType::type2);
    EXPECT_EQ(parseWaterType("0"), WaterType::type1);
    // The whole text must be a number; the valid 1 at the front does not save "1x".
    EXPECT_EQ(parseWaterType("1x"), std::nullopt);
    EXPECT_EQ(toString(GameMode::Classic), "Classic");
    EXPECT_EQ(toString(WaterType::type1), "type1");
}

}  // namespace
